// Cost of one fixed physics step in a busy bar: 60 characters walking with character
// controllers through 40 trigger volumes, plus a few walls, with the heap allocations per step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/physics/TriggerListener.h"
#include "support/CountingNew.h"

namespace {

using namespace engine;

// Counts what is inside, like the game's zones do.
struct ZoneCounter : Component, ITriggerListener {
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

// Walks round a circle, with gravity, every physics step.
struct Walker : Component {
    CharacterController* controller = nullptr;
    float phase = 0.0f;
    void OnStart() override { controller = GetComponent<CharacterController>(); }
    void OnPhysicsStep() override {
        phase += 0.02f;
        controller->Move({std::cos(phase) * 0.08f, -1.0f, std::sin(phase) * 0.08f});
    }
};

void BuildBar(World& world) {
    for (int i = 0; i < 40; ++i) {
        SceneObject& zone = world.CreateObject("Zone");
        zone.GetTransform().SetPosition({(i % 8) * 3.0f, 0.5f, (i / 8) * 3.0f});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({1.5f, 1.0f, 1.5f});
        box.SetTrigger(true);
        zone.AddComponent<ZoneCounter>();
    }
    for (int i = 0; i < 4; ++i) {
        SceneObject& wall = world.CreateObject("Wall");
        wall.GetTransform().SetPosition({i < 2 ? -2.0f : 23.0f, 1.0f, 6.0f});
        if (i % 2) wall.GetTransform().SetPosition({10.5f, 1.0f, i < 2 ? -2.0f : 14.0f});
        wall.AddComponent<BoxCollider>().SetSize(i % 2 ? glm::vec3{26, 2, 0.2f} : glm::vec3{0.2f, 2, 17});
    }
    for (int i = 0; i < 60; ++i) {
        SceneObject& character = world.CreateObject("Character");
        character.GetTransform().SetPosition({(i % 10) * 2.2f, 0.0f, (i / 10) * 2.2f});
        auto& controller = character.AddComponent<CharacterController>();
        controller.SetRadius(0.3f);
        character.AddComponent<Walker>().phase = static_cast<float>(i);
    }
}

void BM_PhysicsStep60Characters40Triggers(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    World world;
    BuildBar(world);
    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // settle: starts done, pairs found, buffers grown
    const size_t before = bench_support::Allocations();
    for (auto _ : state) world.Step(0.02f);  // one frame of exactly one physics step
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Of(world).ColliderCount());
}
BENCHMARK(BM_PhysicsStep60Characters40Triggers)->Unit(benchmark::kMicrosecond);

// The simulation step alone, characters standing still inside and around the volumes.
void BM_PhysicsSystemStepOnly(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    World world;
    BuildBar(world);
    world.Step(0.02f);
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    for (auto _ : state) physics.OnPhysicsStep(0.02f);
}
BENCHMARK(BM_PhysicsSystemStepOnly)->Unit(benchmark::kMicrosecond);

// Destroying many colliders in one frame, as unloading a big scene does: `range(0)` objects
// with a solid box each, half of them inside one large trigger volume that survives (each of
// those pairs ends with an exit to the volume). Destroying the objects also measures the
// world's own bookkeeping of its root objects; destroying just the collider components
// measures the physics world alone.
enum class DestroyWhat { Objects, Colliders };

void DestroyMany(benchmark::State& state, DestroyWhat what) {
    ScopedLogCapture quiet{true};
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        SceneObject& volume = world.CreateObject("Volume");
        volume.GetTransform().SetPosition({450.0f, 0.5f, 100.0f});
        auto& zone = volume.AddComponent<BoxCollider>();
        zone.SetSize({1000.0f, 2.0f, 1000.0f});
        zone.SetTrigger(true);
        auto& counter = volume.AddComponent<ZoneCounter>();
        std::vector<BoxCollider*> crates;
        crates.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SceneObject& crate = world.CreateObject("Crate");
            const bool inside = i % 2 == 0;
            const float x = static_cast<float>(i % 300) * 3.0f + (inside ? 0.0f : 2000.0f);
            crate.GetTransform().SetPosition({x, 0.5f, static_cast<float>(i / 300) * 3.0f - 400.0f});
            auto& box = crate.AddComponent<BoxCollider>();
            box.SetSize({1.0f, 1.0f, 1.0f});
            crates.push_back(&box);
        }
        world.Step(0.02f);  // pairs found and entered
        state.counters["inside_before"] = counter.inside;
        state.ResumeTiming();
        for (BoxCollider* box : crates) {
            if (what == DestroyWhat::Objects) world.Destroy(box->GetObject());
            else world.Destroy(*box);
        }
        world.Step(0.02f);
        state.PauseTiming();
        state.counters["inside_after"] = counter.inside;
        state.counters["colliders_after"] = static_cast<double>(PhysicsWorld::Of(world).ColliderCount());
        crates.clear();
        world.DestroyAllObjects();
        state.ResumeTiming();
    }
}
void BM_DestroyManyColliderObjects(benchmark::State& state) { DestroyMany(state, DestroyWhat::Objects); }
void BM_DestroyManyColliderComponents(benchmark::State& state) { DestroyMany(state, DestroyWhat::Colliders); }
BENCHMARK(BM_DestroyManyColliderObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyManyColliderComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
