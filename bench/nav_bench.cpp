// Navigation cost: one crowd update with 60 agents walking between random points of a
// 30 x 30 m room with 10 obstacles, and building that room's navigation mesh.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace {

using namespace engine;
using namespace engine::nav;

NavMeshSource Room(std::mt19937& rng) {
    NavMeshSource s;
    s.floorRects.push_back({{-15, -15}, {15, 15}, 0});
    std::uniform_real_distribution<float> pos(-12.0f, 12.0f), size(0.6f, 2.5f), yaw(0.0f, 90.0f);
    for (int i = 0; i < 10; ++i) s.obstacles.push_back({{pos(rng), 0.5f, pos(rng)}, {size(rng), 1.0f, size(rng)}, yaw(rng)});
    return s;
}

glm::vec3 RandomPoint(const NavMesh& mesh, std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-14.0f, 14.0f);
    for (;;) {
        if (auto p = mesh.SamplePosition({pos(rng), 0, pos(rng)}, 0.5f)) return *p;
    }
}

void BM_NavMeshBuild30x30(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    std::mt19937 rng(7);
    NavMeshSource source = Room(rng);
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(source));
}
BENCHMARK(BM_NavMeshBuild30x30)->Unit(benchmark::kMillisecond);

// One crowd update (Update with a 60 fps step). Agents that arrive get a new random point, as
// customers do; that re-planning is part of the measured frames.
void BM_CrowdUpdate60Agents(benchmark::State& state) {
    ScopedLogCapture quiet{true};
    std::mt19937 rng(11);
    World world;
    auto mesh = NavMesh::Build(Room(rng));
    auto nav = NavigationSystem::Install(world, mesh);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 60; ++i) {
        SceneObject& o = world.CreateObject("Customer");
        o.GetTransform().SetPosition(RandomPoint(*mesh, rng));
        auto& a = o.AddComponent<NavMeshAgent>();
        a.SetRadius(0.4f);
        a.SetDestination(RandomPoint(*mesh, rng));
        agents.push_back(&a);
    }
    // Past the first plans, so the measured frames are the steady walking state.
    for (int i = 0; i < 30; ++i) nav->Update(1.0f / 60.0f);
    int replans = 0;
    for (auto _ : state) {
        nav->Update(1.0f / 60.0f);
        for (NavMeshAgent* a : agents) {
            if (!a->PathPending() && a->RemainingDistance() <= a->StoppingDistance() + 0.05f) {
                a->SetDestination(RandomPoint(*mesh, rng));
                ++replans;
            }
        }
    }
    state.counters["replans/update"] = benchmark::Counter(static_cast<double>(replans), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CrowdUpdate60Agents)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
