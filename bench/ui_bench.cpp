// Building the UI draw list of a full HUD every frame: cost and heap allocations per frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "support/CountingNew.h"
#include "support/WorldCanvases.h"

namespace {

using namespace engine;

// Warms up, then steps a frame and builds every draw list per iteration; counts the heap
// allocations per frame.
void StepAndBuild(benchmark::State& state, World& world, ui::UiDrawList& list) {
    for (int i = 0; i < 5; ++i) {
        world.Step(1.0f / 60.0f);
        ui::Canvas::BuildAllDrawLists(world, list);
    }
    const size_t before = bench_support::Allocations();
    size_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ui::Canvas::BuildAllDrawLists(world, list);
        benchmark::DoNotOptimize(&list);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames);
}

void BM_HudDrawList(benchmark::State& state) {
    World world;
    ui::Screen::SetSize({1280, 720});
    SceneObject& root = world.CreateObject("Canvas");
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>();
    for (int i = 0; i < 40; ++i) {
        SceneObject& panel = world.CreateObject("Panel " + std::to_string(i), &root.GetTransform());
        auto& rect = panel.AddComponent<ui::RectTransform>();
        rect.SetAnchoredPosition({float(i % 8) * 120.0f, float(i / 8) * 60.0f});
        rect.SetSizeDelta({110, 50});
        auto& image = panel.AddComponent<ui::Image>();
        image.SetFillMethod(ui::FillMethod::Horizontal);
        image.SetFillAmount(0.5f);
        SceneObject& label = world.CreateObject("Label", &panel.GetTransform());
        label.AddComponent<ui::RectTransform>().SetSizeDelta({100, 40});
        label.AddComponent<ui::Text>().SetText("Beer " + std::to_string(i * 10));
    }
    ui::UiDrawList list;
    StepAndBuild(state, world, list);
    state.counters["quads"] = static_cast<double>(list.indices.size() / 6);
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

// The world canvases of a full level (40 bubbles: text and a radial fill each) built every frame.
void BM_WorldCanvasDrawList(benchmark::State& state) {
    World world;
    ui::Screen::SetSize({1280, 720});
    bench_support::AddWorldCanvases(world, 40);
    ui::UiDrawList list;
    StepAndBuild(state, world, list);
    state.counters["canvases"] = static_cast<double>(list.world.canvases.size());
    state.counters["quads"] = static_cast<double>(list.world.indices.size() / 6);
}
BENCHMARK(BM_WorldCanvasDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
