/*
 * Tests a zone that fills from 0 to 1 while something is inside, and the events it raises on the
 * way. A SimpleTrigger on the same object reports enters and exits; ProgressTrigger counts down
 * its delay and then adds progress each update. ProgressLog subscribes to the four progress events
 * and keeps them in order with their times, so tests can check sequence as well as timing. Some
 * tests move bodies in and out and step the physics, while others write the progress directly to
 * check the rules without waiting.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/framework/events/ProgressEventsListener.h"
#include "game/framework/triggers/ProgressTrigger.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "tests/game/triggers/TriggerScene.h"

namespace triggers_test {
namespace {

using barkeep::ProgressTrigger;
using engine::SceneObject;

// What a progress source reported, with the game time of each report.
struct ProgressLog {
    // Began and completed carry no value and are stored with 0, so value only means something for
    // changed and cancelled.
    struct Entry {
        std::string what;
        float value;
        double time;
    };
    std::vector<Entry> entries;

    // The subscriptions capture this log by address, so it must stay in place for as long as the
    // source may raise events.
    void Attach(barkeep::IProgressEvents& events) {
        events.ProgressBegan().Subscribe([this] { Add("began", 0); });
        events.ProgressCompleted().Subscribe([this] { Add("completed", 0); });
        events.ProgressChanged().Subscribe([this](float v) { Add("changed", v); });
        events.ProgressCancelled().Subscribe([this](float v) { Add("cancelled", v); });
    }
    void Add(const char* what, float value) {
        // Game time needs a current world; without one the entry gets time 0 so that the report
        // itself is still kept.
        entries.push_back({what, value, engine::World::HasCurrent() ? engine::Time::GameTime() : 0.0});
    }
    int CountOf(const std::string& what) const {
        int n = 0;
        // Adds the comparison's result as 0 or 1.
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    // Returns null if there is no such entry. The pointer leads into the vector, so a later report
    // can make it invalid; read what you need before stepping on.
    const Entry* Last(const std::string& what) const {
        // The test comes before the decrement, so the unsigned index never wraps within the loop:
        // three entries are visited as 2, 1, 0, and an empty log ends at once.
        for (size_t i = entries.size(); i-- > 0;)
            if (entries[i].what == what) return &entries[i];
        return nullptr;
    }
};

class ProgressTriggerTest : public TriggerSceneTest {
protected:
    // Builds the zone inactive so that the delay, speed and reset flag are in place when it
    // starts. The SimpleTrigger is needed on the same object, since that is where ProgressTrigger
    // subscribes for enters and exits. The log is attached only after activation, and it is shared
    // by the fixture, so a second zone would mix its events into the same list.
    ProgressTrigger& Zone(float delay, float perSecond, bool resetOnComplete) {
        SceneObject& o = InactiveZone("ProgressZone");
        o.AddComponent<barkeep::SimpleTrigger>().SetTriggerType(barkeep::TriggerType::Layer);
        auto& progress = o.AddComponent<ProgressTrigger>();
        progress.SetDelay(delay);
        progress.SetProgressPerSecond(perSecond);
        progress.SetResetOnComplete(resetOnComplete);
        o.SetActive(true);
        events.Attach(progress);
        return progress;
    }
    // Steps until `done` or the time limit; returns the game seconds it took.
    double StepUntil(const std::function<bool()>& done, double limit) {
        // The limit keeps a condition that never comes true from looping forever. Running into it
        // is not reported, so callers have to check the outcome themselves. If the condition
        // already holds, no step is taken and the result is 0.
        const double start = engine::Time::GameTime();
        while (!done() && engine::Time::GameTime() - start < limit) Steps(1);
        return engine::Time::GameTime() - start;
    }

    ProgressLog events;
};

TEST_F(ProgressTriggerTest, WaitsOutTheDelayThenFillsAndLeavingCancels) {
    ProgressTrigger& zone = Zone(0.5f, 1.0f, false);
    SceneObject& player = Mover("Player");
    MoveTo(player, kInside);
    Steps(1);  // the enter arrives in this frame's physics step; its update already counts down
    ASSERT_TRUE(zone.IsTriggered());
    // One step has already been counted against the delay by now, so the entry is dated one step
    // back.
    const double enteredAt = engine::Time::GameTime() - kStep;

    const double untilBegan = StepUntil([&] { return zone.Progress() > 0.0f; }, 3.0);
    EXPECT_NEAR(engine::Time::GameTime() - enteredAt, 0.5, 2.5 * kStep) << untilBegan;
    StepUntil([&] { return zone.Progress() >= 1.0f; }, 3.0);
    // 0.5 s of delay plus 1 / 1.0 = 1 s of filling puts completion 1.5 s after the entry. The
    // margin of 2.5 steps allows for progress moving only in whole steps.
    EXPECT_NEAR(engine::Time::GameTime() - enteredAt, 1.5, 2.5 * kStep);
    Steps(30);  // staying completed is silent
    EXPECT_EQ(events.CountOf("began"), 1);
    EXPECT_EQ(events.CountOf("completed"), 1);
    EXPECT_EQ(events.CountOf("cancelled"), 0);
    EXPECT_FLOAT_EQ(zone.Progress(), 1.0f);
    const size_t beforeLeaving = events.entries.size();

    MoveTo(player, kOutside);
    Steps(1);
    // Leaving adds exactly two events: cancelled with the value that was lost, then changed with
    // 0. The order matters to listeners that want to know the old value.
    ASSERT_EQ(events.entries.size(), beforeLeaving + 2);
    EXPECT_EQ(events.entries[beforeLeaving].what, "cancelled");
    EXPECT_FLOAT_EQ(events.entries[beforeLeaving].value, 1.0f);
    EXPECT_EQ(events.entries[beforeLeaving + 1].what, "changed");
    EXPECT_FLOAT_EQ(events.entries[beforeLeaving + 1].value, 0.0f);
    EXPECT_FALSE(zone.IsTriggered());
    Steps(10);
    EXPECT_EQ(events.entries.size(), beforeLeaving + 2);
}

TEST_F(ProgressTriggerTest, ResetOnCompleteRepeatsEverySecondWithoutTheDelay) {
    ProgressTrigger& zone = Zone(0.5f, 1.0f, true);
    SceneObject& player = Mover("Player");
    MoveTo(player, kInside);
    Steps(1);
    StepUntil([&] { return events.CountOf("completed") == 1; }, 3.0);
    // Guards the next line, which would dereference null if no completion had been logged.
    ASSERT_EQ(events.CountOf("completed"), 1);
    const double firstCompletion = events.Last("completed")->time;

    // Completion, then the fall back to 0 from the last progress below 1, then the change to 0.
    const std::vector<std::string> names = events.Names();
    // The tail is taken with end() - 3, which is only valid with at least three entries.
    ASSERT_GE(names.size(), 3u);
    const std::vector<std::string> tail(names.end() - 3, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"completed", "cancelled", "changed"}));
    const ProgressLog::Entry& cancelled = events.entries[events.entries.size() - 2];
    // With reset on, the full value is not kept: cancelled reports the progress from before the
    // completing step, which is close to 1 but below it.
    EXPECT_GT(cancelled.value, 0.9f);
    EXPECT_LT(cancelled.value, 1.0f);
    EXPECT_FLOAT_EQ(events.entries.back().value, 0.0f);
    EXPECT_FLOAT_EQ(zone.Progress(), 0.0f);

    StepUntil([&] { return events.CountOf("completed") == 2; }, 3.0);
    ASSERT_EQ(events.CountOf("completed"), 2);
    // The gap is 1.0 s of filling alone. Had the 0.5 s delay been applied again, it would be about
    // 1.5 s.
    EXPECT_NEAR(events.Last("completed")->time - firstCompletion, 1.0, 1.5 * kStep);
    EXPECT_EQ(events.CountOf("began"), 2);  // each fill begins anew from 0
}

// The zone does not count who is inside. The first exit clears the triggered state, and B, who
// stays in, sends no new enter that could start it again.
TEST_F(ProgressTriggerTest, AnyExitResetsEvenWithAnotherStillInside) {
    ProgressTrigger& zone = Zone(0.0f, 1.0f, false);
    SceneObject& a = Mover("A");
    SceneObject& b = Mover("B");
    MoveTo(a, kInside);
    MoveTo(b, kInside);
    Steps(20);
    ASSERT_GT(zone.Progress(), 0.2f);
    MoveTo(a, kOutside);
    Steps(1);
    EXPECT_FLOAT_EQ(zone.Progress(), 0.0f);
    EXPECT_FALSE(zone.IsTriggered());
    Steps(20);
    EXPECT_FLOAT_EQ(zone.Progress(), 0.0f);  // B is still inside, but nothing fills
    EXPECT_EQ(events.CountOf("cancelled"), 1);
}

// A new enter starts the delay over, so filling pauses, but the progress reached so far is neither
// lost nor cancelled.
TEST_F(ProgressTriggerTest, SecondEnterRestartsTheDelayButKeepsTheProgress) {
    ProgressTrigger& zone = Zone(0.2f, 1.0f, false);
    SceneObject& a = Mover("A");
    SceneObject& b = Mover("B");
    MoveTo(a, kInside);
    Steps(20);
    const float reached = zone.Progress();
    ASSERT_GT(reached, 0.1f);
    MoveTo(b, kInside);
    Steps(1);  // B enters; the new delay starts counting down in the same frame
    EXPECT_FLOAT_EQ(zone.Progress(), reached);
    // With the step in which B entered, nine steps have passed and the 0.2 s delay is still
    // running. Three more bring it to twelve, and filling has resumed.
    Steps(8);
    EXPECT_FLOAT_EQ(zone.Progress(), reached);
    Steps(3);
    EXPECT_GT(zone.Progress(), reached);
}

TEST_F(ProgressTriggerTest, WritingProgressFollowsTheRules) {
    struct Case {
        const char* name;
        float from, write;
        bool reset;
        std::vector<std::string> events;
        float stored;
    };
    // For example, writing 1.7 over 0.2 is clamped to 1, so completed and then changed are raised.
    // Writing 1.2 over 1 is clamped to the value already stored and raises nothing, whereas 0 over
    // 0 still reports a change.
    const Case cases[] = {
        {"above 1 completes and clamps", 0.2f, 1.7f, false, {"completed", "changed"}, 1.0f},
        {"below 0 cancels with the old value", 0.4f, -0.3f, false, {"cancelled", "changed"}, 0.0f},
        {"from 0 begins", 0.0f, 0.3f, false, {"began", "changed"}, 0.3f},
        {"from 0 straight to the end", 0.0f, 1.0f, false, {"began", "completed", "changed"}, 1.0f},
        {"a completed zone stays silent", 1.0f, 1.2f, false, {}, 1.0f},
        {"0 over 0 only reports the change", 0.0f, 0.0f, false, {"changed"}, 0.0f},
        {"completion with reset falls back to 0", 0.6f, 1.0f, true, {"completed", "cancelled", "changed"}, 0.0f},
    };
    SceneObject& o = world.CreateObject("Direct");
    auto& zone = o.AddComponent<ProgressTrigger>();  // no SimpleTrigger: writes work, subscribing is logged
    EXPECT_TRUE(log.Contains("no SimpleTrigger on this object"));
    ProgressLog seen;
    seen.Attach(zone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset must be off while the starting value is written, or the row that begins at 1.0
        // would fall straight back to 0. Going through 0 first makes each row independent of the
        // one before.
        zone.SetResetOnComplete(false);
        zone.SetProgress(0.0f);
        zone.SetProgress(c.from);
        zone.SetResetOnComplete(c.reset);
        // Drops the events caused by the preparation, so that only the write under test is
        // compared.
        seen.entries.clear();
        zone.SetProgress(c.write);
        EXPECT_EQ(seen.Names(), c.events);
        EXPECT_FLOAT_EQ(zone.Progress(), c.stored);
        // Applies to the row that writes -0.3 over 0.4: cancelled must report 0.4, the value
        // before the write, and not the clamped 0.
        if (!c.events.empty() && c.events.front() == "cancelled") {
            EXPECT_FLOAT_EQ(seen.entries.front().value, c.from);
        }
    }
}

TEST_F(ProgressTriggerTest, ListenerTurnsProgressIntoDesignerEvents) {
    ProgressTrigger& zone = Zone(0.0f, 1.0f, false);
    SceneObject& listenerObject = world.CreateObject("Listener");
    listenerObject.SetActive(false);
    Probe& probe = listenerObject.AddComponent<Probe>();
    auto& listener = listenerObject.AddComponent<barkeep::ProgressEventsListener>();
    listener.SetProgressEventsObject(&zone.GetObject());  // an object carrying the source counts too
    ASSERT_TRUE(listener.OnProgressBegin.AddCall(&probe, "Note"));
    // Dynamic passes on the value the event was raised with, so the journal shows the actual
    // progress and not a preset argument.
    ASSERT_TRUE(listener.OnProgressChange.AddCall(&probe, "Value", engine::CallArgMode::Dynamic));
    ASSERT_TRUE(listener.OnProgressCancel.AddCall(&probe, "Value", engine::CallArgMode::Dynamic));
    ASSERT_TRUE(listener.OnProgressComplete.AddCall(&probe, "Note"));
    listenerObject.SetActive(true);
    ASSERT_EQ(listener.ProgressEvents(), &zone);

    zone.SetProgress(0.25f);
    zone.SetProgress(1.0f);
    zone.SetProgress(0.0f);
    // Three writes give two lines each: begin and change for 0.25, complete and change for 1.0,
    // then cancel with the old 1.0 and change to 0. Begin and complete both write a plain note, so
    // only their position tells them apart.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"note Listener", "value 0.250000", "note Listener",
                                                   "value 1.000000", "value 1.000000", "value 0.000000"}));

    listenerObject.SetActive(false);  // EnableDisable mode: a disabled listener misses progress
    Journal().clear();
    zone.SetProgress(0.5f);
    EXPECT_TRUE(Journal().empty());

    SceneObject& wrong = world.CreateObject("NotASource");
    wrong.SetActive(false);
    auto& broken = wrong.AddComponent<barkeep::ProgressEventsListener>();
    // A Probe is a valid component but no progress source. The listener finds that out on
    // activation, logs an error and is left with a null source.
    broken.SetProgressEventsObject(&probe);
    wrong.SetActive(true);
    EXPECT_EQ(broken.ProgressEvents(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not report progress"));
}

}  // namespace
}  // namespace triggers_test
