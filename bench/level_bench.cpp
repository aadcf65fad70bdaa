// Level 1 played by the autoplay player, headless on the virtual clock, as the game runs it: the
// real boot, every engine system, customers coming and going. The warm-up plays the whole
// progression, from the first table until the autoplay player has bought every payment zone
// (reported as game seconds to the last purchase and game seconds per wall second), then on until
// every seat of the four tables has been taken; each iteration is then one 60 Hz frame of the
// fully built bar, both assistants hired and working. Reported per frame: wall time, heap
// allocations, the share of frames with every seat taken, the share of assistant frames spent
// on a job, and game seconds simulated per wall second.
// Targets: under 60 us per frame, no allocations per frame in steady state, over 100 game
// seconds per wall second.
// LevelFrameWithQuest measures the early bar while a quest is current: the quest display shown
// and the pointer's arrow and floor path drawn to the zone it marks (the frames of one purchase
// quest, its zone still unpaid).
// LevelFrameBusyFights measures the fully built bar in trouble: after the same warm-up, the
// patience of waiting customers runs out (through the customer's own patience handler) until two
// tables fight; each iteration is a frame while both fights run and the bodyguard walks to one
// of them (the share of frames still in that state is reported). The autoplay player stands
// aside meanwhile, so nobody slaps the fighters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/assistants/MainAssistant_Behaviour.h"
#include "game/bar/autoplay/AutoplayPlayer.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/staff/Bodyguard.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"
#include "support/CountingNew.h"
#include "support/TempFolder.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// Seats with a customer on them or on the way, and all seats.
std::pair<int, int> TakenSeats() {
    int taken = 0, all = 0;
    if (const barkeep::BarManager* bar = barkeep::BarManager::Instance()) {
        for (const auto& table : bar->Tables()) {
            if (!table) continue;
            for (const auto& seat : table->Seats()) {
                if (!seat) continue;
                ++all;
                taken += seat->Customer() != nullptr ? 1 : 0;
            }
        }
    }
    return {taken, all};
}

// Boots the game in `folder` and plays the warm-up (whole progression, then every seat taken);
// null (with the benchmark skipped) when that fails. Returns the frames played.
std::unique_ptr<app::GameSession> WarmUp(benchmark::State& state, const std::string& folder, int& frames) {
    app::Options options;
    options.autoplay = true;
    options.headless = true;
    options.dataDir = folder;
    options.seed = 5;
    auto session = std::make_unique<app::GameSession>(options);
    std::ostringstream err;
    if (session->Start(err) != 0) {
        state.SkipWithError(err.str().c_str());
        return nullptr;
    }
    engine::World& world = session->World();
    // Warm-up: the progression up to the last purchase, then on until every seat has had a
    // customer at once.
    std::vector<barkeep::ResourceCollectorObjectUnlocker*> zones;
    frames = 0;
    for (; frames < 600 && zones.empty(); ++frames) {  // until the level stands
        world.Step(kFrameStep);
        world.FindAll(zones);
    }
    const int maxFrames = static_cast<int>(3600.0f / kFrameStep);
    const auto progressionStart = std::chrono::steady_clock::now();
    while (frames < maxFrames && session->Tally()->Purchases().size() < zones.size()) {
        world.Step(kFrameStep);
        ++frames;
    }
    const double progressionWall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - progressionStart).count();
    if (session->Tally()->Purchases().size() < zones.size()) {
        state.SkipWithError("the autoplay player did not buy every zone within an hour of play");
        return nullptr;
    }
    state.counters["zones"] = static_cast<double>(zones.size());
    state.counters["last_purchase_game_s"] = frames * kFrameStep;
    state.counters["progression_game_s_per_wall_s"] =
        progressionWall > 0.0 ? frames * kFrameStep / progressionWall : 0.0;
    const int progressionFrames = frames;
    for (; frames < maxFrames; ++frames) {
        world.Step(kFrameStep);
        const auto [taken, all] = TakenSeats();
        if (frames - progressionFrames >= static_cast<int>(60.0f / kFrameStep) && all > 0 && taken == all) break;
    }
    state.counters["tables"] = static_cast<double>(barkeep::BarManager::Instance()->Tables().size());
    return session;
}

// A temporary data folder with a session warmed up in it; the session goes before its folder.
// No session: the benchmark was skipped, with the reason.
struct WarmBar {
    bench_support::ScopedTempFolder folder;
    std::unique_ptr<app::GameSession> session;
    int frames = 0;
    WarmBar(benchmark::State& state, const char* name) : folder(name) {
        if (bench_support::Ready(folder, state)) session = WarmUp(state, folder.Path(), frames);
    }
};

// The hired assistants of the running level and whether each is on a job (not looking for one).
std::vector<barkeep::MainAssistant_Behaviour*> Assistants(engine::World& world) {
    std::vector<barkeep::MainAssistant_Behaviour*> all, active;
    world.FindAll(all);
    for (barkeep::MainAssistant_Behaviour* a : all)
        if (a->GetObject().ActiveInHierarchy() && a->IsWorking()) active.push_back(a);
    return active;
}
bool OnAJob(const barkeep::MainAssistant_Behaviour& assistant) {
    const auto* machine = dynamic_cast<const barkeep::AdvancedStateMachineCore*>(assistant.StateMachine());
    const barkeep::IAdvancedState* s = machine ? machine->ActiveState() : nullptr;
    return s && !dynamic_cast<const barkeep::MainAssistant_FindJobState*>(s);
}

void LevelFrame(benchmark::State& state) {
    WarmBar bar(state, "barkeep-level-bench");
    if (!bar.session) return;
    engine::World& world = bar.session->World();
    const std::vector<barkeep::MainAssistant_Behaviour*> assistants = Assistants(world);
    state.counters["assistants"] = static_cast<double>(assistants.size());
    int64_t assistantJobFrames = 0;

    size_t allocations = 0;
    int64_t fullFrames = 0;
    int64_t allocatingFrames = 0;
    int64_t reshapingFrames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const size_t before = bench_support::Allocations();
        const uint64_t shape = engine::StructureVersion();
        world.Step(kFrameStep);
        const size_t made = bench_support::Allocations() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        reshapingFrames += engine::StructureVersion() != shape ? 1 : 0;
        state.PauseTiming();
        const auto [taken, all] = TakenSeats();
        fullFrames += (all > 0 && taken == all) ? 1 : 0;
        for (const barkeep::MainAssistant_Behaviour* a : assistants) assistantJobFrames += OnAJob(*a) ? 1 : 0;
        state.ResumeTiming();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["allocating_frames_%"] = 100.0 * static_cast<double>(allocatingFrames) / n;
    // Frames that changed the scenes' shape: every canvas rebuilds its cached lists after one.
    state.counters["reshaping_frames_%"] = 100.0 * static_cast<double>(reshapingFrames) / n;
    state.counters["all_seats_taken_%"] = 100.0 * static_cast<double>(fullFrames) / n;
    state.counters["assistant_on_a_job_%"] =
        assistants.empty() ? 0.0 : 100.0 * static_cast<double>(assistantJobFrames) / (n * assistants.size());
    state.counters["warmup_game_s"] = bar.frames * kFrameStep;
    // The pause around the seat count is excluded from the frame time, not from this rate.
    state.counters["game_s_per_wall_s"] = wall > 0.0 ? n * kFrameStep / wall : 0.0;
}

// One state-machine update of each hired assistant in the fully built bar: every iteration
// plays a frame (not timed), then times one more update of each assistant's machine on its own
// (the assistants think twice per frame here). Reported per assistant update. Target: under 1 us.
void AssistantStateMachineUpdate(benchmark::State& state) {
    WarmBar bar(state, "barkeep-assistant-bench");
    if (!bar.session) return;
    engine::World& world = bar.session->World();
    const std::vector<barkeep::MainAssistant_Behaviour*> assistants = Assistants(world);
    if (assistants.empty()) {
        state.SkipWithError("no assistant is hired after the progression");
        return;
    }
    size_t allocations = 0;
    for (auto _ : state) {
        world.Step(kFrameStep);
        const auto start = std::chrono::steady_clock::now();
        const size_t before = bench_support::Allocations();
        for (barkeep::MainAssistant_Behaviour* a : assistants) a->StateMachine()->Update();
        allocations += bench_support::Allocations() - before;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds / static_cast<double>(assistants.size()));
    }
    state.counters["assistants"] = static_cast<double>(assistants.size());
    state.counters["allocs_per_update"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * assistants.size());
}

void LevelFrameWithQuest(benchmark::State& state) {
    const bench_support::ScopedTempFolder scoped("barkeep-level-bench-quest");
    if (!bench_support::Ready(scoped, state)) return;
    const std::string& folder = scoped.Path();
    app::Options options;
    options.headless = true;  // nobody plays: the current quest stays current
    options.dataDir = folder;
    options.seed = 5;
    {
        auto session = std::make_unique<app::GameSession>(options);
        std::ostringstream err;
        if (session->Start(err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        engine::World& world = session->World();
        for (int frames = 0; frames < static_cast<int>(30.0f / kFrameStep); ++frames) world.Step(kFrameStep);
        if (!barkeep::QuestSystem::CurrentQuest() || !barkeep::AttentionPointer::CurrentTarget()) {
            state.SkipWithError("no quest with a pointer is current after 30 s");
            return;
        }
        size_t allocations = 0;
        for (auto _ : state) {
            const size_t before = bench_support::Allocations();
            world.Step(kFrameStep);
            allocations += bench_support::Allocations() - before;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
        session.reset();
    }
}

// Fights running in the bar: tables whose fighting point is on with both fighters at it.
int RunningFights() {
    int fights = 0;
    if (const barkeep::BarManager* bar = barkeep::BarManager::Instance()) {
        for (const auto& h : bar->Tables()) {
            const barkeep::TableBase* table = h.Get();
            const barkeep::FightingPoint* point = table ? table->GetFightingPoint() : nullptr;
            if (!point || !point->InFighting) continue;
            int fighters = 0;
            for (const auto& c : bar->AngryCustomers())
                if (const barkeep::CustomerBase* customer = c.Get();
                    customer && customer->IsFighting() && customer->ActiveFightingPoint() == point)
                    ++fighters;
            fights += fighters >= 2 ? 1 : 0;
        }
    }
    return fights;
}

// Tables with a fight on or on its way (fighters walking to the fighting point).
int FightsUnderWay() {
    int fights = 0;
    if (const barkeep::BarManager* bar = barkeep::BarManager::Instance())
        for (const auto& h : bar->Tables())
            if (const barkeep::TableBase* table = h.Get())
                if (const barkeep::FightingPoint* point = table->GetFightingPoint(); point && point->InFighting) ++fights;
    return fights;
}

// At each table where a customer waits for a drink beside a mate it could fight: that customer.
// Running out its patience starts a fight with the mate (or breaks the table, by chance).
std::vector<barkeep::CustomerBase*> FightReadyCustomers() {
    std::vector<barkeep::CustomerBase*> ready;
    const barkeep::BarManager* bar = barkeep::BarManager::Instance();
    if (!bar) return ready;
    for (const auto& h : bar->Tables()) {
        const barkeep::TableBase* table = h.Get();
        const barkeep::FightingPoint* point = table ? table->GetFightingPoint() : nullptr;
        if (!point || point->InFighting || table->NeedsRepair()) continue;
        for (const auto& seat : table->Seats()) {
            barkeep::CustomerBase* customer = seat ? seat->Customer() : nullptr;
            if (customer && customer->IsStressing() && !customer->IsAngry() &&
                table->TryGetTargetCustomerForFighting(customer)) {
                ready.push_back(customer);
                break;
            }
        }
    }
    return ready;
}

bool BodyguardWalking(const std::vector<barkeep::Bodyguard*>& bodyguards) {
    for (const barkeep::Bodyguard* b : bodyguards)
        if (b->GetObject().ActiveInHierarchy() && b->GoingToCustomer() && b->TargetCustomer() &&
            b->TargetCustomer()->IsFighting())
            return true;
    return false;
}

void LevelFrameBusyFights(benchmark::State& state) {
    WarmBar bar(state, "barkeep-level-bench-fights");
    if (!bar.session) return;
    engine::World& world = bar.session->World();
    std::vector<barkeep::Bodyguard*> bodyguards;
    world.FindAll(bodyguards);
    std::vector<barkeep::AutoplayPlayer*> players;
    world.FindAll(players);
    // Two fights at once: the bar plays on until two tables each have two calm customers,
    // one waiting; their patience runs out together and the player stands aside while the
    // fights begin. Anger breaks a table instead half of the time: then the player mends it
    // and the wait goes on.
    for (int f = 0; f < static_cast<int>(900.0f / kFrameStep) && FightsUnderWay() < 2; ++f) {
        if (const std::vector<barkeep::CustomerBase*> ready = FightReadyCustomers();
            ready.size() + static_cast<size_t>(FightsUnderWay()) >= 2) {
            for (barkeep::AutoplayPlayer* p : players) p->SetEnabled(false);
            for (size_t i = 0; i < ready.size() && FightsUnderWay() < 2; ++i) ready[i]->CompleteStressing();
            if (FightsUnderWay() >= 2) break;
        }
        for (barkeep::AutoplayPlayer* p : players) p->SetEnabled(FightsUnderWay() == 0);
        world.Step(kFrameStep);
    }
    // Then until both pairs fight at their points and the bodyguard is on his way.
    for (int f = 0; f < static_cast<int>(30.0f / kFrameStep); ++f) {
        if (RunningFights() >= 2 && BodyguardWalking(bodyguards)) break;
        world.Step(kFrameStep);
    }
    if (RunningFights() < 2 || !BodyguardWalking(bodyguards)) {
        state.SkipWithError("the bar did not reach two running fights with the bodyguard walking to one");
        return;
    }
    size_t allocations = 0;
    int64_t busyFrames = 0;
    for (auto _ : state) {
        const size_t before = bench_support::Allocations();
        world.Step(kFrameStep);
        allocations += bench_support::Allocations() - before;
        state.PauseTiming();
        busyFrames += (RunningFights() >= 2 && BodyguardWalking(bodyguards)) ? 1 : 0;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["busy_frames_%"] = 100.0 * static_cast<double>(busyFrames) / n;
}

}  // namespace

BENCHMARK(LevelFrameWithQuest)->Unit(benchmark::kMicrosecond)->Iterations(3600);  // one game minute
BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(18000);  // five game minutes
BENCHMARK(LevelFrameBusyFights)->Unit(benchmark::kMicrosecond)->Iterations(60);  // the bodyguard reaches the first fight ~1.4 s in
BENCHMARK(AssistantStateMachineUpdate)->Unit(benchmark::kNanosecond)->UseManualTime()->Iterations(18000);

BENCHMARK_MAIN();
