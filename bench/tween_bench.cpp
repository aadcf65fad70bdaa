// Tween system cost in a steady state: 2,000 tweens (1,600 on their own, 400 inside 200
// sequences) looping forever, plus churn of plain tweens and of eased travel sequences.
// Reports the update time per active tween and the heap allocations per frame, counted by the
// replaced global operator new (support/CountingNew.h).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenSystem.h"
#include "support/CountingNew.h"

namespace {

using engine::tween::LoopType;
using engine::tween::TweenSystem;

constexpr int kSoloTweens = 1600;
constexpr int kSequences = 200;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    engine::World world;
    std::shared_ptr<TweenSystem> tweens = TweenSystem::Install(world);
    std::vector<engine::SceneObject*> objects;
    std::vector<float> values = std::vector<float>(kSoloTweens, 0.0f);

    Scene() {
        tweens->SetCapacity(512, 128);  // the game's reservation; the pools grow past it here
        for (int i = 0; i < kSoloTweens / 2; ++i) {
            engine::SceneObject& o = world.CreateObject("glass");
            objects.push_back(&o);
            tweens->Move(o, {1.0f, 2.0f, float(i % 7)}, 0.5f + float(i % 5) * 0.25f).SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < kSoloTweens / 2; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            tweens->To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.75f)
                .SetLoops(-1, LoopType::Restart)
                .SetEase(engine::Ease::InOutSine)
                .OnUpdate([v] { *v += 0.0f; });
        }
        for (int i = 0; i < kSequences; ++i) {
            engine::SceneObject& o = world.CreateObject("tray");
            auto seq = tweens->NewSequence();
            seq.Append(tweens->LocalMove(o, {0, 1, 0}, 0.4f))
                .Join(tweens->RotateAddLocalY(o, 90.0f, 0.6f))
                .AppendCallback([] {})
                .SetLoops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < 10; ++i) tweens->Update(kFrame, kFrame);  // everything started
    }
};

void BM_TweenUpdate(benchmark::State& state) {
    engine::Log::Stderr().SetMinimum(engine::LogLevel::Error);
    Scene scene;
    const size_t active = scene.tweens->ActiveTweenCount() + scene.tweens->ActiveSequenceCount();
    const size_t before = bench_support::Allocations();
    size_t frames = 0;
    for (auto _ : state) {
        scene.tweens->Update(kFrame, kFrame);
        ++frames;
    }
    const size_t allocations = bench_support::Allocations() - before;
    state.SetItemsProcessed(static_cast<int64_t>(frames * active));
    state.counters["active"] = static_cast<double>(active);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(frames * active),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// Churn: each frame kills the oldest 20 tweens and makes 20 new ones, slots coming from the pool.
void BM_TweenChurn(benchmark::State& state) {
    engine::Log::Stderr().SetMinimum(engine::LogLevel::Error);
    Scene scene;
    std::vector<engine::tween::Tween> ring;
    for (int i = 0; i < 200; ++i) ring.push_back(scene.tweens->Move(*scene.objects[size_t(i)], {0, 0, 1}, 1.0f));
    scene.tweens->Update(kFrame, kFrame);
    size_t next = 0, frames = 0;
    const size_t before = bench_support::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i, next = (next + 1) % ring.size()) {
            ring[next].Kill();
            ring[next] = scene.tweens->Move(*scene.objects[next], {0, 0, 1}, 1.0f).SetLoops(-1);
        }
        scene.tweens->Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

// Travels as the stacks build them: each frame kills the oldest 10 of 200 eased sequences (a
// local move joined with a local turn) and builds 10 new ones, half eased by a curve.
void BM_EasedSequenceChurn(benchmark::State& state) {
    engine::Log::Stderr().SetMinimum(engine::LogLevel::Error);
    Scene scene;
    const engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {0.5f, 0.8f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    auto travel = [&](size_t i) {
        engine::SceneObject& o = *scene.objects[i];
        auto seq = scene.tweens->NewSequence();
        seq.Append(scene.tweens->LocalMove(o, {0, 1, 0}, 0.5f).SetEase(engine::Ease::Linear))
            .Join(scene.tweens->LocalRotate(o, {0, 90, 0}, 0.5f).SetEase(engine::Ease::Linear))
            .SetLoops(-1, LoopType::Yoyo);
        if (i % 2 == 0) {
            seq.SetEase(curve);
        } else {
            seq.SetEase(engine::Ease::InQuad);
        }
        return engine::tween::Sequence(seq);
    };
    std::vector<engine::tween::Sequence> ring;
    for (size_t i = 0; i < 200; ++i) ring.push_back(travel(i));
    for (int i = 0; i < 30; ++i) {  // one pass round the ring, so every reused slot has held a curve
        for (int k = 0; k < 10; ++k) {
            const size_t next = static_cast<size_t>(i * 10 + k) % ring.size();
            ring[next].Kill();
            ring[next] = travel(next);
        }
        scene.tweens->Update(kFrame, kFrame);
    }
    size_t next = 0, frames = 0;
    const size_t before = bench_support::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i, next = (next + 1) % ring.size()) {
            ring[next].Kill();
            ring[next] = travel(next);
        }
        scene.tweens->Update(kFrame, kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_EasedSequenceChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
