// The default balance report of level 1 as scripts/balance.sh runs it: 8 seeds of 45 game minutes
// each, side by side in child processes (one per core, at most one per seed), plus the page.
// Reported: wall time of the whole report and game seconds played per wall second over all seeds.
// Target: under 30 s of wall time on the build machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "BalanceReport.h"
#include "support/TempFolder.h"

namespace {

void DefaultReport(benchmark::State& state) {
    const bench_support::ScopedTempFolder folder("barkeep-balance-bench");
    if (!bench_support::Ready(folder, state)) return;
    balance::ReportOptions options;
    options.out = folder.Path() + "/report.html";
    double wall = 0.0;
    for (auto _ : state) {
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        const int code = balance::RunReport(options, out, err);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) state.SkipWithError(("the report failed: " + err.str()).c_str());
    }
    state.counters["wall_s"] = wall;
    state.counters["seeds"] = options.seeds;
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? options.seeds * 2700.0 / wall : 0.0;
}

}  // namespace

BENCHMARK(DefaultReport)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
