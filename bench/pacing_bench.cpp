// Frame pacing of the windowed game: level 1 in a real window (run it under Xvfb) for a few
// seconds with the frame-rate cap off (30 fps) and on (60 fps), reporting the mean and longest
// period between frames. Target: the mean within 10% of 33.3 ms and 16.7 ms. Each iteration is
// one whole run from an empty data folder with the chosen setting saved up front. Skipped
// without a display.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CommandLine.h"
#include "Display.h"
#include "WindowRun.h"
#include "support/TempFolder.h"

namespace {

void BM_WindowedFramePeriod(benchmark::State& state) {
    const bool capOn = state.range(0) != 0;
    if (!app::CheckDisplay().usable) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    app::FramePacing pacing;
    for (auto _ : state) {
        const std::string dir = bench_support::MakeTempFolder("barkeep-pacing");
        if (dir.empty()) {
            state.SkipWithError("no temporary folder");
            return;
        }
        // A saved game of the current save format whose only setting is the cap.
        std::ofstream(dir + "/prefs.json") << R"({"f_dbVersionCode": "1"})" << "\n";
        std::ofstream(dir + "/shared.json") << R"({"settings": {"fpsCap": )" << (capOn ? "true" : "false") << "}}\n";
        app::Options options;
        options.dataDir = dir;
        options.seconds = 4.0;
        options.autoplay = true;
        options.logLevel = engine::LogLevel::Error;
        std::ostringstream out, err;
        pacing = {};
        app::RunWindowed(options, out, err, &pacing);
        std::filesystem::remove_all(dir);
    }
    state.counters["target_fps"] = pacing.lastTargetFps;
    state.counters["mean_period_ms"] = pacing.meanSeconds * 1000.0;
    state.counters["longest_period_ms"] = pacing.longestSeconds * 1000.0;
    state.counters["frames"] = pacing.frames;
}
BENCHMARK(BM_WindowedFramePeriod)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
