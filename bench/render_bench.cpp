// Cost of one rendered frame of a busy bar: 60 primitive characters (4 parts each), 200 small
// props, a floor and a UI draw list of 200 quads. Reports draw calls per frame and the CPU time
// the renderer spends building and submitting the frame. The second case adds the 40 world
// canvases of a full level (text and a filled image each), rebuilt from the UI tree every frame,
// and reports the draw calls they take, the CPU to build their draw list and the heap
// allocations of a whole frame. Needs a display (run under Xvfb);
// without one the benchmark is skipped with a message.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "support/CountingNew.h"
#include "support/WorldCanvases.h"

namespace {

using namespace engine;
using namespace engine::render;

// Measures frames of a fixed scene. RenderBar opens a hidden window, makes a World and a Renderer,
// lets BuildBar fill the scene, then times world.Step in the benchmark loop. The renderer reads
// one UiDrawList through a pointer: BuildUi fills it once, or UiListSystem rebuilds it from the UI
// tree on each draw. Systems, list and world refer to one another, so the teardown at the end
// follows a set order.
void BuildBar(World& world) {
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 14, -14});
    cam.GetTransform().LookAt({0, 0, 0});
    cam.AddComponent<Camera>();

    auto floor = std::make_shared<Material>("Floor", Color(0.55f, 0.45f, 0.35f));
    world.CreateObject("Floor").AddComponent<MeshRenderer>(PrimitiveType::Plane, floor);

    std::shared_ptr<Material> skins[3] = {std::make_shared<Material>("SkinA", Color(0.9f, 0.7f, 0.6f)),
                                          std::make_shared<Material>("SkinB", Color(0.6f, 0.45f, 0.3f)),
                                          std::make_shared<Material>("SkinC", Color(0.4f, 0.6f, 0.9f))};
    // Ten columns by six rows. Character 37 stands at x 2.5, z 0, with SkinB, speed 1 and
    // angriness 0.5.
    for (int i = 0; i < 60; ++i) {
        SceneObject& o = world.CreateObject("Customer");
        o.GetTransform().SetPosition({float(i % 10) - 4.5f, 0, float(i / 10) - 3.0f});
        auto& c = o.AddComponent<PrimitiveCharacter>(skins[i % 3]);
        c.SetSpeed(float(i % 4));
        c.SetAngriness(float(i % 5) * 0.25f);
        c.SetCastShadow(true);
    }
    const PrimitiveType props[4] = {PrimitiveType::Box, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                    PrimitiveType::Cone};
    std::shared_ptr<Material> propMaterials[4] = {
        std::make_shared<Material>("Wood", Color(0.5f, 0.3f, 0.1f)), std::make_shared<Material>("Glass", Color(0.7f, 0.9f, 1.0f, 0.6f)),
        std::make_shared<Material>("Metal", Color(0.6f, 0.6f, 0.65f)), std::make_shared<Material>("Cloth", Color(0.8f, 0.1f, 0.2f))};
    // Twenty columns by ten rows, starting at z 4, beyond the last character row at z 2. Prop 45
    // lands at x -2.5, z 5.2.
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = world.CreateObject("Prop");
        o.GetTransform().SetPosition({float(i % 20) * 0.5f - 5.0f, 0.15f, float(i / 20) * 0.6f + 4.0f});
        o.GetTransform().SetLocalScale(glm::vec3(0.3f));
        // Dividing by four before the second modulo pairs each shape with each material over 16
        // props; a plain i % 4 would tie every shape to one material. Prop 6 is a Sphere in Glass.
        // Even indices cast shadows, which means the boxes and spheres do and the cylinders and
        // cones do not.
        o.AddComponent<MeshRenderer>(props[i % 4], propMaterials[(i / 4) % 4]).SetCastShadow(i % 2 == 0);
    }
}

void BuildUi(ui::UiDrawList& list) {
    list.screenSize = {1280, 720};
    for (int i = 0; i < 200; ++i) {
        // Quad 0 opens the first command, so commands.back() below is valid. A new one follows
        // every 20 quads, ten in all; the second starts at index 120, after 20 quads of 6 indices.
        if (i % 20 == 0) {
            ui::UiDrawCommand cmd;
            cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
            list.commands.push_back(cmd);
        }
        float x = float(i % 20) * 60.0f + 20.0f, y = float(i / 20) * 60.0f + 20.0f;
        // Taken before the four corners are pushed, so the indices point at this quad's own
        // vertices: quad 3 has base 12 and uses 12, 13, 14 and 12, 14, 15.
        auto base = static_cast<uint32_t>(list.vertices.size());
        glm::vec4 colour(0.2f, 0.2f, 0.2f, 0.7f);
        list.vertices.push_back({{x, y}, {0, 0}, colour});
        list.vertices.push_back({{x + 50, y}, {1, 0}, colour});
        list.vertices.push_back({{x + 50, y + 50}, {1, 1}, colour});
        list.vertices.push_back({{x, y + 50}, {0, 1}, colour});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.back().indexCount += 6;
    }
}

// Draws the UI tree's draw list each frame, after the frame's updates (as the game does).
class UiListSystem final : public EngineSystem {
public:
    UiListSystem(World& world, ui::UiDrawList& list) : world_(world), list_(list) {}
    void OnDraw() override {
        auto started = std::chrono::steady_clock::now();
        ui::Canvas::BuildAllDrawLists(world_, list_);
        microseconds += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    }
    // A running sum over draws, not the last one; RenderBar resets it after the warm-up and
    // divides it by the iterations.
    double microseconds = 0.0;

private:
    // Held by reference, so both must outlive the system's last draw.
    World& world_;
    ui::UiDrawList& list_;
};

// The benchmark library may call this several times while it settles on an iteration count, and
// each call builds the window and scene anew.
void RenderBar(benchmark::State& state, int worldCanvases) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under Xvfb (e.g. xvfb-run) to measure rendering");
        // SkipWithError only marks the run as skipped, so the return is what stops the setup.
        return;
    }
    Log::Stderr().SetMinimum(LogLevel::Error);
    WindowOptions windowOptions;
    windowOptions.hidden = true;
    auto window = Window::Open(windowOptions);
    if (!window) {
        state.SkipWithError("no GL window could be opened");
        return;
    }
    {
        // What this block makes is destroyed before the window, which is declared outside it.
        World world;
        RendererOptions options;
        options.width = 1280;
        options.height = 720;
        options.present = false;
        auto renderer = Renderer::Create(world, window, options);
        if (!renderer) {
            state.SkipWithError("the renderer could not start");
            return;
        }
        BuildBar(world);
        ui::UiDrawList list;
        std::shared_ptr<UiListSystem> uiList;
        if (worldCanvases > 0) {
            ui::Screen::SetSize({1280, 720});
            bench_support::AddWorldCanvases(world, worldCanvases);
            uiList = std::make_shared<UiListSystem>(world, list);
            world.AddSystem(uiList);
        } else {
            BuildUi(list);
        }
        world.AddSystem(renderer);
        renderer->SetUiDrawList(&list);
        // Three frames run before the baselines are taken, keeping first-frame work out of the
        // figures.
        world.StepFrames(3);

        double cpu = 0.0, build = 0.0;
        if (uiList) uiList->microseconds = 0.0;
        size_t allocations = bench_support::Allocations();
        for (auto _ : state) {
            world.Step(1.0f / 60.0f);
            cpu += renderer->LastFrame().cpuMicroseconds;
            build += renderer->LastFrame().buildMicroseconds;
        }
        auto iterations = static_cast<double>(state.iterations());
        // Read before the other counters are stored, since adding those may allocate too. The
        // count covers operator new on every thread, not direct malloc calls.
        state.counters["allocs_per_frame"] = static_cast<double>(bench_support::Allocations() - allocations) / iterations;
        if (uiList) {
            state.counters["world_canvases"] = renderer->LastFrame().worldCanvases;
            state.counters["world_canvas_draws"] = renderer->LastFrame().worldCanvasDraws;
            state.counters["ui_build_us"] = uiList->microseconds / iterations;
        }
        // Draw calls and instances are those of the final frame, while the two CPU figures below
        // are averages over the loop.
        state.counters["draw_calls"] = renderer->DrawCallsLastFrame();
        state.counters["instances"] = renderer->LastFrame().meshInstances;
        state.counters["render_cpu_us"] = cpu / static_cast<double>(state.iterations());
        state.counters["build_cpu_us"] = build / static_cast<double>(state.iterations());
        // The list is declared after the world and the renderer, so it is destroyed first; the
        // pointer is cleared and the systems removed while it still exists.
        renderer->SetUiDrawList(nullptr);
        world.RemoveSystem(renderer);
        if (uiList) world.RemoveSystem(uiList);
    }
}

void BM_RenderBarFrame(benchmark::State& state) { RenderBar(state, 0); }
BENCHMARK(BM_RenderBarFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderBarWithWorldCanvases(benchmark::State& state) { RenderBar(state, 40); }
BENCHMARK(BM_RenderBarWithWorldCanvases)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
