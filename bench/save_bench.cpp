// A save pass of one database with 200 keys of mixed payloads: the main-thread part (making the
// text and queueing the background write), and the bytes written. Target: under 1 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AsyncWrite.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/save/Payload.h"
#include "support/TempFolder.h"

namespace bench_payload {

struct Upgrade {
    int Level = 0;
    float Progress = 0.0f;
    bool Maxed = false;
};
BARKEEP_PAYLOAD_FIELDS(Upgrade, Level, Progress, Maxed)

struct Quest {
    int CurrentQuestIndex = 0;
    std::string Name;
    std::vector<int> Done;
    barkeep::OrderedMap<Upgrade> Upgrades;
};
BARKEEP_PAYLOAD_FIELDS(Quest, CurrentQuestIndex, Name, Done, Upgrades)

}  // namespace bench_payload

namespace {

using namespace bench_payload;

// 200 keys: ints, floats, bools, strings, byte arrays, maps and nested records.
void Fill(barkeep::DbConnection& db) {
    for (int i = 0; i < 200; ++i) {
        const std::string key = "key_" + std::to_string(i);
        switch (i % 6) {
            case 0: db.Upload(key, i * 1000); break;
            case 1: db.Upload(key, 0.25f * static_cast<float>(i)); break;
            case 2: db.Upload(key, i % 4 == 0); break;
            case 3: db.Upload(key, std::string("resource_") + std::to_string(i)); break;
            case 4: db.Upload(key, std::vector<std::uint8_t>(64, static_cast<std::uint8_t>(i))); break;
            default: {
                Quest q;
                q.CurrentQuestIndex = i;
                q.Name = "quest " + std::to_string(i);
                q.Done = {1, 2, 3, 4, 5};
                for (int u = 0; u < 4; ++u) q.Upgrades.Set("upgrade_" + std::to_string(u), {u, 0.5f, u == 3});
                db.Upload(key, q);
            }
        }
    }
}

void BM_SaveText(benchmark::State& state) {
    auto db = barkeep::DbConnection::Create("/nonexistent-barkeep-bench/db.json");
    Fill(db);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = db.ToText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes_written"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);

// The whole main-thread part of an asynchronous save pass: upload of one changed key, text,
// folder check and queueing; the background write is waited for outside the timing.
void BM_SaveAsyncMainThread(benchmark::State& state) {
    const bench_support::ScopedTempFolder scoped("barkeep-save-bench");
    if (!bench_support::Ready(scoped, state)) return;
    const std::string& folder = scoped.Path();
    auto db = barkeep::DbConnection::Create(folder + "/db.json");
    Fill(db);
    int round = 0;
    for (auto _ : state) {
        db.Upload("key_0", ++round);
        engine::platform::AsyncWriteTask task = db.SaveToStorageAsync();
        state.PauseTiming();
        task.Wait();
        db.CollectFinishedWrite();
        state.ResumeTiming();
    }
    state.counters["bytes_written"] = static_cast<double>(std::filesystem::file_size(folder + "/db.json"));
}
BENCHMARK(BM_SaveAsyncMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
