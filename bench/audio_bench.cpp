// Audio costs. Mixing: one second of 48 kHz stereo rendered by OpenAL Soft's loopback output
// with 16 sounds playing at once (pitched and positioned differently); the mixer thread of a real
// device does the same work. Target: under 1% of one core, so under 10 ms per second of audio
// (reported as "percent_of_core"). Playing: the main-thread cost of one AudioManager::Play call
// (lookup, source set-up, rising pitch, voice start, haptic request).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/framework/audio/AudioManager.h"

namespace {

engine::audio::AudioOptions Loopback() {
    engine::audio::AudioOptions o;
    o.output = engine::audio::OutputKind::Loopback;
    o.loopbackRate = 48000;
    o.contentRoot = BARKEEP_CONTENT_DIR;
    return o;
}

void BM_MixOneSecondWith16Sounds(benchmark::State& state) {
    engine::World world;
    auto system = engine::audio::AudioSystem::Install(world, Loopback());
    const auto clip = system->Clip("audio/clips/music_loop.wav");
    if (!clip || !system->HasOutput()) {
        state.SkipWithError("no loopback output");
        return;
    }
    for (int i = 0; i < 16; ++i) {
        engine::audio::VoiceParams p;
        p.volume = 0.05f;
        p.pitch = 0.8f + 0.03f * static_cast<float>(i);
        p.spatial = i % 2 == 1;
        p.position = {std::cos(static_cast<float>(i)) * 8.0f, 0.0f, std::sin(static_cast<float>(i)) * 8.0f};
        system->Play(clip, "SFX", p, true);
    }
    std::vector<float> second(48000 * 2);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        system->Render(second);
        benchmark::DoNotOptimize(second.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["voices"] = system->PlayingVoices();
    // Wall time per second of audio, as a percentage of one core.
    state.counters["percent_of_core"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecondWith16Sounds)->Unit(benchmark::kMillisecond);

void BM_PlayCall(benchmark::State& state) {
    engine::World world;
    auto system = engine::audio::AudioSystem::Install(world, Loopback());
    barkeep::AudioClipDatabase clips;
    clips.SetEntries({{.Key = "money_pick", .Clip = "audio/clips/money_pick.wav", .DefaultVolume = 0.8f,
                       .DefaultPitch = 1.0f, .HapticType = barkeep::HapticsManager::HapticType::LightImpact,
                       .ModifyPitchOnPlay = true}});
    engine::SceneObject& o = world.CreateObject("Audio");
    o.SetActive(false);
    auto& source = world.CreateObject("Source").AddComponent<engine::audio::AudioSource>();
    o.AddComponent<barkeep::AudioManager>().Setup(&clips, &source, &source, nullptr);
    o.SetActive(true);
    std::vector<float> slice(64 * 2);
    for (auto _ : state) {
        barkeep::AudioManager::Play("money_pick");
        state.PauseTiming();
        system->Render(slice);  // keeps voices finishing and being reused, as in a game
        state.ResumeTiming();
    }
    state.counters["voices"] = system->PlayingVoices();
}
BENCHMARK(BM_PlayCall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
