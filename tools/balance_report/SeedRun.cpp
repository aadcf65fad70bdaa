/*
 * Plays one seed from an empty scratch folder and gathers what the run shows into a SeedRecord.
 * Time is counted in fixed frames, and the level loading and the main loop advance the same
 * counter, so frames spent loading use up the run's budget too. A failure before play returns
 * early with the reason in the record, while content problems found at the end set the reason but
 * keep the measurements.
 */
#include "SeedRun.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "GameSession.h"
#include "MinuteColumns.h"
#include "ScratchFolder.h"
#include "engine/core/World.h"
#include "game/bar/stats/BarTally.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"

namespace balance {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameStep = 1.0f / kFramesPerSecond;
constexpr int kFramesPerMinute = 60 * kFramesPerSecond;
constexpr int kLevelLoadFrames = 600;  // how long a level may take to load before the run gives up

MinuteSample Sample(const app::GameSession& session, int frames) {
    MinuteSample sample;
    // Derived from the frame count, not summed step by step, so frame 3600 is exactly 60 seconds.
    sample.gameSeconds = static_cast<double>(frames) / kFramesPerSecond;
    // A column without a reader still gets an empty entry; otherwise later values would shift out
    // of MinuteColumns() order.
    for (const MinuteColumn& column : MinuteColumns())
        sample.values.push_back(column.read ? column.read(session) : std::nullopt);
    return sample;
}

int ZoneCount(engine::World& world) {
    std::vector<barkeep::ResourceCollectorObjectUnlocker*> zones;
    world.FindAll(zones);
    return static_cast<int>(zones.size());
}

// The active level; 0 until the boot has made the level manager and loaded one.
int ActiveLevel() { return barkeep::LevelManager::HasInstance() ? barkeep::LevelManager::GetActiveLevel() : 0; }

// Steps frame by frame until `level` is the active level, loading it once the boot has reached
// another one. False when it does not become active within the frames allowed.
bool ReachLevel(engine::World& world, int level, int& frames, int maxFrames) {
    bool asked = false;
    // Room for two loads, the boot's own level and the requested one: at most 1200 frames, or 20
    // game seconds, and never past maxFrames.
    const int giveUp = std::min(maxFrames, frames + 2 * kLevelLoadFrames);
    while (frames < giveUp) {
        const int active = ActiveLevel();
        if (active == level) return true;
        // Waits for the boot's level before asking, and asks once, since the switch may take many
        // steps to show.
        if (active != 0 && !asked) {
            barkeep::LevelManager::LoadLevel(level);
            asked = true;
        }
        world.Step(kFrameStep);
        ++frames;
    }
    // The last step may have made the level active after the loop's own check.
    return ActiveLevel() == level;
}

}  // namespace

SeedRecord PlaySeed(const SeedRunOptions& o) {
    SeedRecord record;
    record.seed = o.seed;
    record.level = o.level;
    // Declared before the session so that it is destroyed after it.
    ScratchFolder data("barkeep-balance");
    if (data.Path().empty()) {
        record.failure = "no temporary data folder";
        return record;
    }
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = o.seed;
    options.seconds = o.seconds;
    options.dataDir = data.Path();
    options.contentRoot = o.contentRoot;
    options.logLevel = o.logLevel;
    app::GameSession session(options);
    std::ostringstream err;
    if (session.Start(err) != 0) {
        record.failure = err.str();
        return record;
    }
    engine::World& world = session.World();
    const int total = session.FrameBudget(kFrameStep, 0);
    int frames = 0;
    // Running out of the whole budget while loading is not a failure; giving up with frames left
    // is.
    if (!ReachLevel(world, o.level, frames, total) && frames < total) {
        record.failure = "level " + std::to_string(o.level) + " did not load (is its scene in the build list?)";
        return record;
    }
    while (frames < total) {
        // Stops at the next whole minute or at the end. If loading took 130 frames, the first step
        // is 3470, so samples stay on minute marks.
        const int step = std::min(kFramesPerMinute - frames % kFramesPerMinute, total - frames);
        world.StepFrames(step, kFrameStep);
        frames += step;
        // Keeps the highest count seen, so a later drop does not lower it.
        record.zones = std::max(record.zones, ZoneCount(world));
        if (frames % kFramesPerMinute == 0) record.minutes.push_back(Sample(session, frames));
    }
    // Adds the closing sample unless the loop just took it; a run of zero frames still gets one.
    if (frames % kFramesPerMinute != 0 || record.minutes.empty()) record.minutes.push_back(Sample(session, frames));
    record.zones = std::max(record.zones, ZoneCount(world));
    record.playedSeconds = static_cast<double>(frames) / kFramesPerSecond;
    // A negative time means no drink was served, and the field stays empty.
    if (const barkeep::BarTally* tally = session.Tally(); tally && tally->Counts().firstDrinkTime >= 0.0)
        record.firstDrinkSeconds = tally->Counts().firstDrinkTime;
    for (const EventKind& kind : EventKinds())
        if (kind.read)
            for (TimedEvent& e : kind.read(session)) record.events.push_back(std::move(e));
    // Events arrive grouped by kind. Sorting merges them by time, and the stable sort keeps
    // simultaneous ones in EventKinds() order.
    std::stable_sort(record.events.begin(), record.events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.gameSeconds < b.gameSeconds; });
    std::ostringstream summary;
    // Samples, tally and events have all been read from the session by now.
    session.Finish(summary);
    record.summary = summary.str();
    std::ostringstream problems;
    if (session.ReportContentProblems(problems) != 0) record.failure = problems.str();
    return record;
}

}  // namespace balance
