// The publisher SDK's cost on the main thread, against the backend stand-in on the loopback:
//   BM_PostEvent: one analytics event through the facade to the backend client (body built,
//     request queued; the transfer runs on the HTTP client's thread). Target: under 20 us.
//   BM_Boot / BM_BootWithBackend: boot to level 1 without a backend and with one on the
//     loopback (session and remote configuration requests); the difference is what the backend
//     adds to a boot.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "BackendStub.h"
#include "TestAuthority.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/boot/StartGame.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvo/TarvoConfigObject.h"
#include "sdk/tarvo/TarvoRunSettings.h"
#include "sdk/tarvometrics/TarvoTarvometrics.h"
#include "sdk/tarvometrics/network/TarvometricsApi.h"
#include "support/BootToLevelOne.h"
#include "support/TempFolder.h"

namespace {

namespace tarvo = Olvar::TarvoSDK::Runtime::Tarvo_;
using Olvar::TarvoSDK::Runtime::Tarvometrics_::Network::TarvometricsApi;

// The stand-in with its CA written next to the data folder.
struct Backend {
    explicit Backend(const std::string& folder)
        : authority("bench CA"), caFile(folder + "/ca.pem"), server(authority.Issue("127.0.0.1", "IP:127.0.0.1")) {
        authority.WriteCertificate(caFile);
    }
    backend_stub::TestAuthority authority;
    std::string caFile;
    backend_stub::BackendStub server;
};

template <class Done>
bool StepUntil(engine::World& world, Done done, double seconds = 10.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.StepFrames(1);
    }
    return true;
}

void BM_PostEvent(benchmark::State& state) {
    engine::Log::Stderr().SetMinimum(engine::LogLevel::Error);
    const bench_support::ScopedTempFolder scoped("barkeep-sdk-bench");
    if (!bench_support::Ready(scoped, state)) return;
    const std::string& folder = scoped.Path();
    engine::platform::SetPersistentDataPath(folder);
    Backend backend(folder);
    tarvo::TarvoRunSettings run;
    run.backendUrl = backend.server.Url();
    run.backendCaFile = backend.caFile;
    tarvo::SetTarvoRunSettings(run);
    {
        engine::World world;
        tarvo::Tarvo::ClearRegistrations();
        tarvo::TarvoConfigObject config;
        config.set_tarvometrics_isEnabled(true);
        config.set_tarvometrics_gameId("bench");
        tarvo::Tarvo::TarvoConfigObject = engine::Handle<tarvo::TarvoConfigObject>(&config);
        world.CreateObject("TarvoTarvometrics").AddComponent<Olvar::TarvoSDK::Runtime::Tarvometrics_::TarvoTarvometrics>();
        tarvo::Tarvo& facade = tarvo::Tarvo::Instance();
        facade.StartSdk();
        if (!StepUntil(world, [&] { return facade.SdkInitializationEnded(); })) state.SkipWithError("the SDK did not start");
        int batch = 0;
        for (auto _ : state) {
            facade.ANALYTICS_CustomEvent("bench_event", 1.5f);
            if (++batch == 64) {  // let the requests finish between batches, untimed
                state.PauseTiming();
                StepUntil(world, [] { return TarvometricsApi::Pending() == 0; });
                world.StepFrames(1);
                batch = 0;
                state.ResumeTiming();
            }
        }
        StepUntil(world, [] { return TarvometricsApi::Pending() == 0; });
        world.StepFrames(1);
        world.DestroyAllObjects();
        tarvo::Tarvo::ClearRegistrations();
        tarvo::Tarvo::TarvoConfigObject = {};
    }
    tarvo::SetTarvoRunSettings({});
    engine::platform::SetPersistentDataPath("");
}

void Boot(benchmark::State& state, bool withBackend) {
    engine::Log::Stderr().SetMinimum(engine::LogLevel::Error);
    const bench_support::ScopedTempFolder scoped("barkeep-sdk-boot");
    if (!bench_support::Ready(scoped, state)) return;
    const std::string& folder = scoped.Path();
    engine::platform::SetPersistentDataPath(folder);
    Backend backend(folder);
    tarvo::TarvoRunSettings run;
    if (withBackend) {
        run.backendUrl = backend.server.Url();
        run.backendCaFile = backend.caFile;
    }
    tarvo::SetTarvoRunSettings(run);
    bench_support::BootToLevelOne();  // saves exist from here on, as on every start but the first
    for (auto _ : state)
        if (!bench_support::BootToLevelOne()) state.SkipWithError("level 1 was not reached");
    state.counters["requests"] = static_cast<double>(backend.server.Requests().size()) / static_cast<double>(state.iterations() + 1);
    tarvo::SetTarvoRunSettings({});
    engine::platform::SetPersistentDataPath("");
}

void BM_Boot(benchmark::State& state) { Boot(state, false); }
void BM_BootWithBackend(benchmark::State& state) { Boot(state, true); }

// A fixed count: every batch waits for its requests, and each is a TLS round trip on the stand-in.
BENCHMARK(BM_PostEvent)->Unit(benchmark::kMicrosecond)->Iterations(2048);
BENCHMARK(BM_Boot)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BootWithBackend)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
