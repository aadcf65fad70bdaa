// Frame cost of the object model: per-frame handlers, events, routines, and the heap
// allocations of a steady-state frame (counted by the replaced global operator new).

#include <benchmark/benchmark.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "support/CountingNew.h"

namespace {

using namespace engine;

// The smallest useful handler: DoNotOptimize keeps the increment from being removed, so the cost
// measured is mostly that of the call.
struct Ticker : Component {
    int ticks = 0;
    void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
};

// Hosts routines without an OnUpdate of its own, so no handler work is mixed into the routine
// figures.
struct Idle : Component {};

// Never finishes, so the number of live routines stays constant; each resumption adds one to the
// shared counter.
Routine FrameLoop(int& counter) {
    while (true) {
        co_await NextFrame{};
        ++counter;
    }
}

// Spreads the components over objects: 10000 at 4 each makes 2500 objects. The division drops a
// remainder, so the total should be a multiple of perObject.
void Populate(World& world, int components, int perObject) {
    for (int i = 0; i < components / perObject; ++i) {
        SceneObject& o = world.CreateObject("o");
        for (int k = 0; k < perObject; ++k) o.AddComponent<Ticker>();
    }
}

void BM_Frame10kUpdateHandlers(benchmark::State& state) {
    World world;
    Populate(world, 10000, 4);
    // One frame runs before timing, so first-frame work stays out of the result.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // An inverted rate is time per item: a 50 microsecond frame over 10000 components shows as 5
    // ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000, benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame10kUpdateHandlers)->Unit(benchmark::kMicrosecond);

struct Subscriber {
    int hits = 0;
    void On(int v) { hits += v; }
};

// One iteration is a single raise reaching all ten subscribers, so divide by ten for the cost per
// subscriber.
void BM_EventRaise10Subscribers(benchmark::State& state) {
    Event<int> e;
    Subscriber subs[10];
    for (auto& s : subs) e.Subscribe(&s, &Subscriber::On);
    for (auto _ : state) e.Raise(1);
    benchmark::DoNotOptimize(subs[0].hits);
}
BENCHMARK(BM_EventRaise10Subscribers);

void BM_Resume1000FrameRoutines(benchmark::State& state) {
    World world;
    int counter = 0;
    SceneObject& o = world.CreateObject("host");
    Idle& host = o.AddComponent<Idle>();
    // All the routines share one counter, so it shows the total number of resumptions.
    for (int i = 0; i < 1000; ++i) host.StartRoutine(FrameLoop(counter));
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Resume1000FrameRoutines)->Unit(benchmark::kMicrosecond);

// Combines 1000 update handlers on 500 objects with 1000 routines, and counts heap allocations
// over the timed frames only.
void BM_SteadyStateFrameAllocations(benchmark::State& state) {
    World world;
    Populate(world, 1000, 2);
    int counter = 0;
    SceneObject& o = world.CreateObject("host");
    Idle& host = o.AddComponent<Idle>();
    for (int i = 0; i < 1000; ++i) host.StartRoutine(FrameLoop(counter));
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);  // warm up: lists and buffers at size
    // Must be read after the warm-up, or the growth of lists and buffers would count as
    // steady-state allocations.
    size_t before = bench_support::Allocations();
    size_t frames = 0;
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        ++frames;
    }
    size_t allocations = bench_support::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Tests the total, not the average, so even one allocation in the whole run marks the
    // benchmark as failed.
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_SteadyStateFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
