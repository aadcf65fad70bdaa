// Boot to the first frame of level 1, headless, in-process: boot scene, first game scene with
// the persistent managers, then level 1 with its own database. From an empty data folder (first
// start: defaults saved, databases created) and from a populated one (a previous run's saves).
// Reported: wall time per boot and the process's peak resident memory (getrusage ru_maxrss).
// Target: under 200 ms and under 40 MB.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/boot/StartGame.h"
#include "support/BootToLevelOne.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void Boot(benchmark::State& state, bool populated) {
    engine::Log::Stderr().SetMinimum(engine::LogLevel::Error);
    const bench_support::ScopedTempFolder seedFolder("barkeep-boot-bench");
    if (!bench_support::Ready(seedFolder, state)) return;
    const std::string& seed = seedFolder.Path();
    if (populated) {
        engine::platform::SetPersistentDataPath(seed);
        bench_support::BootToLevelOne();  // a previous run's saves and preferences
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = bench_support::MakeTempFolder("barkeep-boot-bench");
        if (dir.empty()) {
            state.SkipWithError("no temporary folder");
            break;
        }
        if (populated) fs::copy(seed, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        engine::platform::SetPersistentDataPath(dir);
        state.ResumeTiming();

        if (!bench_support::BootToLevelOne()) state.SkipWithError("level 1 was not reached");

        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
    engine::platform::SetPersistentDataPath("");
    state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_BootFromEmptyDataFolder(benchmark::State& state) { Boot(state, false); }
void BM_BootFromPopulatedDataFolder(benchmark::State& state) { Boot(state, true); }

BENCHMARK(BM_BootFromEmptyDataFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootFromPopulatedDataFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
