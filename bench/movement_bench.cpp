// Cost of a busy bar frame's movement work: one fixed physics step and one crowd update with 60
// customers walking on the navigation mesh (moved by the game's destination controller, each
// carrying a capsule collider) through 40 trigger volumes. Customers that arrive are sent to a
// new random point from their arrival callback, as the game does.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/physics/TriggerListener.h"
#include "game/framework/movement/DestinationControllers.h"

namespace {

using namespace engine;
using engine::nav::NavMesh;
using engine::nav::NavMeshAgent;
using engine::nav::NavMeshSource;

struct ZoneCounter : Component, ITriggerListener {
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

NavMeshSource Room(std::mt19937& rng) {
    NavMeshSource s;
    s.floorRects.push_back({{-15, -15}, {15, 15}, 0});
    std::uniform_real_distribution<float> pos(-12.0f, 12.0f), size(0.6f, 2.5f), yaw(0.0f, 90.0f);
    for (int i = 0; i < 10; ++i) s.obstacles.push_back({{pos(rng), 0.5f, pos(rng)}, {size(rng), 1.0f, size(rng)}, yaw(rng)});
    return s;
}

glm::vec3 RandomPoint(const NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-14.0f, 14.0f);
    for (;;)
        if (auto p = mesh.SamplePosition({pos(rng), 0, pos(rng)}, 0.5f)) return *p;
}

struct Bar {
    World world;
    std::shared_ptr<const NavMesh> mesh;
    std::shared_ptr<nav::NavigationSystem> nav;
    std::mt19937 rng{11};
    int replans = 0;

    void SendOn(barkeep::CharacterControllerDestination& walker) {
        ++replans;
        walker.SetDestination(RandomPoint(*mesh, rng), [this, &walker] { SendOn(walker); });
    }

    Bar() {
        std::mt19937 layout(7);
        mesh = NavMesh::Build(Room(layout));
        nav = nav::NavigationSystem::Install(world, mesh);
        PhysicsWorld::Of(world);
        for (int i = 0; i < 40; ++i) {
            SceneObject& zone = world.CreateObject("Zone");
            zone.GetTransform().SetPosition({-12.0f + (i % 8) * 3.4f, 0.5f, -10.0f + (i / 8) * 4.5f});
            auto& box = zone.AddComponent<BoxCollider>();
            box.SetSize({1.5f, 1.0f, 1.5f});
            box.SetTrigger(true);
            zone.AddComponent<ZoneCounter>();
        }
        for (int i = 0; i < 60; ++i) {
            SceneObject& o = world.CreateObject("Customer");
            o.GetTransform().SetPosition(RandomPoint(*mesh, rng));
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            auto& agent = o.AddComponent<NavMeshAgent>();
            agent.SetRadius(0.4f);
            auto& walker = o.AddComponent<barkeep::CharacterControllerDestination>();
            walker.SetAgent(&agent);
            walker.BaseMoveSpeedReference().SetValue(2.5f);
        }
        world.Step(0.02f);  // starts
        std::vector<barkeep::CharacterControllerDestination*> walkers;
        world.FindAll(walkers);
        for (auto* w : walkers) SendOn(*w);
        for (int i = 0; i < 50; ++i) world.Step(0.02f);  // past the first plans and trigger pairs
        replans = 0;
    }
};

// One frame holding exactly one physics step: the step (trigger pairs), the controllers' frame
// code and the crowd update.
void BM_MovementFrame60Agents40Triggers(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    Bar bar;
    for (auto _ : state) bar.world.Step(0.02f);
    state.counters["replans/frame"] =
        benchmark::Counter(static_cast<double>(bar.replans), benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Of(bar.world).ColliderCount());
}
BENCHMARK(BM_MovementFrame60Agents40Triggers)->Unit(benchmark::kMicrosecond);

// The two parts alone, in the same scene.
void BM_PhysicsStepOnly(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    Bar bar;
    PhysicsWorld& physics = PhysicsWorld::Of(bar.world);
    for (auto _ : state) physics.OnPhysicsStep(0.02f);
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdateOnly(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    Bar bar;
    for (auto _ : state) bar.nav->Update(0.02f);
}
BENCHMARK(BM_CrowdUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
