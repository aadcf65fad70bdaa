/*
 * Covers the components that tie events to an object's lifecycle: listeners, designer events,
 * delayed calls and scene hooks. The usual pattern is to create an object inactive, add and
 * configure its components, then activate it, because activation is what triggers creation and
 * enabling. Designer events call a Probe, which writes lines into the shared Journal, and the
 * tests compare those lines in order. Steps that depend on start, destruction or delays need
 * frames or game seconds to pass before the check.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/framework/events/BaseEventListener.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/events/GameEventListener.h"
#include "game/framework/events/LifecycleDesignerEvents.h"
#include "game/framework/events/ObjectActivator.h"
#include "game/framework/events/PlayableDesignerEvent.h"
#include "game/framework/events/SceneHooks.h"
#include "tests/game/triggers/TriggerScene.h"

namespace triggers_test {
namespace {

using barkeep::BaseEventListener;
using engine::SceneObject;
using Lines = std::vector<std::string>;
using Mode = BaseEventListener::EventSubscribeMethod;

class EventsTest : public testing_support::WorldTest {
protected:
    // The journal lives outside the fixture, so lines left by an earlier test would otherwise show
    // up in this one.
    EventsTest() { Journal().clear(); }
    Probe& MakeProbe(const std::string& name) { return world.CreateObject(name).AddComponent<Probe>(); }
};

// Counts raises of a game event while subscribed, in the mode it is given.
class RaiseCounter : public BaseEventListener {
public:
    // Has to be set before the object is activated, because in CreateDestroy and EnableDisable
    // mode the base class subscribes during activation. The event must also outlive the
    // subscription.
    barkeep::GameEvent* event = nullptr;
    int heard = 0;
    void SubscribeToEvents() override { event->Raised.Subscribe(this, &RaiseCounter::Heard); }
    void UnsubscribeToEvents() override { event->Raised.Unsubscribe(this, &RaiseCounter::Heard); }
    void Heard() { ++heard; }
};

TEST_F(EventsTest, GameEventListenerReactsOncePerRaiseWhileEnabled) {
    barkeep::GameEvent event;
    Probe& probe = MakeProbe("Probe");
    SceneObject& o = world.CreateObject("Listener");
    // Kept inactive until the event and the response are in place, so that the listener finds its
    // event when it is enabled.
    o.SetActive(false);
    auto& listener = o.AddComponent<barkeep::GameEventListener>();
    listener.Event = &event;
    ASSERT_TRUE(listener.Response.AddCall(&probe, "Note"));
    o.SetActive(true);

    event.Raise();
    listener.SetEnabled(false);
    event.Raise();  // missed while disabled
    listener.SetEnabled(true);
    event.Raise();
    // Three raises but two notes, since the middle one fell in the disabled period and is not
    // delivered later.
    EXPECT_EQ(Journal(), (Lines{"note Probe", "note Probe"}));
    EXPECT_EQ(event.Raised.Count(), 1u);  // re-enabling did not subscribe twice
    world.Destroy(o);
    // Destroy is followed by a frame so that the removal is carried out before the subscription is
    // checked.
    Frames(1);
    EXPECT_FALSE(event.Raised.HasSubscribers());
}

// Runs the same steps in each mode and raises the event after each step. The counts are running
// totals, so a repeated number means that the raise was missed. EnableDisable gives 1, 2, 2, 3
// because the third raise comes while the component is disabled. StartDestroy gives 0 first
// because Start only runs with the first frame.
TEST_F(EventsTest, SubscribeModesFollowTheLifecycle) {
    struct Case {
        Mode mode;
        std::vector<int> heard;   // raises heard after: creation, first frame, disable, re-enable
        size_t leftAfterDestroy;  // subscriptions still on the event once the object is gone
    };
    const Case cases[] = {
        {Mode::CreateDestroy, {1, 2, 3, 4}, 1},  // the base never unsubscribes in this mode
        {Mode::StartDestroy, {0, 1, 2, 3}, 0},   // keeps reacting while disabled
        {Mode::EnableDisable, {1, 2, 2, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A fresh event for each mode, so that a subscription left over from CreateDestroy cannot
        // be counted in the next pass.
        barkeep::GameEvent event;
        SceneObject& o = world.CreateObject("Counter");
        o.SetActive(false);
        auto& counter = o.AddComponent<RaiseCounter>();
        counter.event = &event;
        counter.SetSubscribeMethod(c.mode);
        std::vector<int> heard;
        // Stores the total heard so far and not the gain from this raise, to match the way the
        // table is written.
        auto raiseAndNote = [&] {
            event.Raise();
            heard.push_back(counter.heard);
        };
        o.SetActive(true);
        raiseAndNote();
        Frames(1);
        raiseAndNote();
        counter.SetEnabled(false);
        raiseAndNote();
        counter.SetEnabled(true);
        raiseAndNote();
        EXPECT_EQ(heard, c.heard);
        world.Destroy(o);
        Frames(1);
        EXPECT_EQ(event.Raised.Count(), c.leftAfterDestroy);
        event.Raise();  // a subscription left behind by a gone object is skipped, not called
    }
}

TEST_F(EventsTest, LifecycleEventsRunAtTheirMoments) {
    Probe& created = MakeProbe("created");
    Probe& started = MakeProbe("started");
    Probe& enabled = MakeProbe("enabled");
    Probe& disabled = MakeProbe("disabled");
    Probe& destroyed = MakeProbe("destroyed");
    Probe& either = MakeProbe("either");
    SceneObject& o = world.CreateObject("Hooks");
    o.SetActive(false);
    ASSERT_TRUE(o.AddComponent<barkeep::DesignerEventWhenCreated>().Event.AddCall(&created, "Note"));
    ASSERT_TRUE(o.AddComponent<barkeep::DesignerEventWhenStarted>().Event.AddCall(&started, "Note"));
    ASSERT_TRUE(o.AddComponent<barkeep::DesignerEventWhenEnabled>().Event.AddCall(&enabled, "Note"));
    ASSERT_TRUE(o.AddComponent<barkeep::DesignerEventWhenDisabled>().Event.AddCall(&disabled, "Note"));
    ASSERT_TRUE(o.AddComponent<barkeep::DesignerEventWhenDestroyed>().Event.AddCall(&destroyed, "Note"));
    auto& both = o.AddComponent<barkeep::DesignerEventWhenEnabledOrDisabled>();
    ASSERT_TRUE(both.EnableEvent.AddCall(&either, "Note"));
    // Calls Value with a constant 0 where the enable side calls Note, so the journal shows which
    // of the two events ran.
    ASSERT_TRUE(both.DisableEvent.AddCall(&either, "Value", engine::CallArgMode::Constant, engine::MethodArg::Float(0)));

    o.SetActive(true);
    // Creation comes before enabling, and the two enable hooks run in the order their components
    // were added. Start is absent because no frame has run yet.
    EXPECT_EQ(Journal(), (Lines{"note created", "note enabled", "note either"}));
    Journal().clear();
    Frames(1);
    EXPECT_EQ(Journal(), Lines{"note started"});
    Journal().clear();
    o.SetActive(false);
    o.SetActive(true);
    // Switching off and on again repeats only the enable and disable hooks; created and started do
    // not run a second time.
    EXPECT_EQ(Journal(), (Lines{"note disabled", "value 0.000000", "note enabled", "note either"}));
    Journal().clear();
    world.Destroy(o);
    Frames(1);
    // Destroying an active object disables it first, so the disable hooks write their lines before
    // the destroy hook.
    EXPECT_EQ(Journal(), (Lines{"note disabled", "value 0.000000", "note destroyed"}));
}

TEST_F(EventsTest, PlayableEventPlaysNowOrAfterGameSeconds) {
    Probe& probe = MakeProbe("Probe");
    SceneObject& o = world.CreateObject("Playable");
    auto& playable = o.AddComponent<barkeep::PlayableDesignerEvent>();
    ASSERT_TRUE(playable.Event.AddCall(&probe, "Note"));
    playable.Play();
    EXPECT_EQ(Journal().size(), 1u);
    playable.PlayDelayed(0.5f);
    // Checks on both sides of the 0.5 s delay: at 0.45 s nothing has played, and at 0.55 s the
    // event has.
    world.StepSeconds(0.45f);
    EXPECT_EQ(Journal().size(), 1u);
    world.StepSeconds(0.1f);
    EXPECT_EQ(Journal().size(), 2u);

    playable.PlayDelayed(0.5f);
    // Reactivating at once does not revive the pending call. The second that follows is twice the
    // delay, so a surviving call would have shown up.
    o.SetActive(false);  // lost with its object's activation
    o.SetActive(true);
    world.StepSeconds(1.0f);
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(EventsTest, ObjectActivatorSwitchesItsListAndDelayedCallsDieWithIt) {
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    SceneObject& gone = world.CreateObject("Gone");
    SceneObject& o = world.CreateObject("Activator");
    auto& activator = o.AddComponent<barkeep::ObjectActivator>();
    activator.SetObjects({&a, &gone, &b});
    activator.SetDelay(0.5f);
    // Destroyed after it was put in the list, so the activator holds an entry whose object is
    // gone. The calls below must pass over it, still reach B behind it, and log no error.
    world.Destroy(gone);
    Frames(1);

    activator.DeactivateObjects();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());

    activator.ActivateDelayed();
    world.StepSeconds(0.45f);
    EXPECT_FALSE(a.ActiveSelf());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());

    // Both objects are active at this point. If the delayed call survived the activator's own
    // deactivation, they would be off after the two seconds stepped below.
    activator.DeactivateDelayed();
    o.SetActive(false);  // the activator's own object goes inactive before the delay
    world.StepSeconds(1.0f);
    o.SetActive(true);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Counts the frames its object runs.
struct FrameCounter : engine::Component {
    // Points to a counter owned by the test, so that the count can still be read once the object
    // and this component are gone. It must be set before the first update.
    int* frames = nullptr;
    void OnUpdate() override { ++*frames; }
};

TEST_F(EventsTest, SceneHooks) {
    {
        SCOPED_TRACE("DESTROY_ON_START removes its object before its first frame");
        int frames = 0;
        SceneObject& o = world.CreateObject("Doomed");
        o.AddComponent<barkeep::DESTROY_ON_START>();
        o.AddComponent<FrameCounter>().frames = &frames;
        // A handle can tell whether the object still exists, which the plain reference above
        // cannot once the object is destroyed.
        engine::Handle<SceneObject> handle = o;
        Frames(2);
        EXPECT_EQ(frames, 0);
        EXPECT_FALSE(handle.IsAlive());
    }
    {
        SCOPED_TRACE("DetachFromParentWhenCreated keeps the world position");
        SceneObject& parent = world.CreateObject("Parent");
        parent.GetTransform().SetPosition({1, 2, 3});
        SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
        child.SetActive(false);
        child.GetTransform().SetLocalPosition({1, 0, 0});
        child.AddComponent<barkeep::DetachFromParentWhenCreated>();
        child.SetActive(true);
        EXPECT_EQ(child.GetTransform().Parent(), nullptr);
        // The parent at (1, 2, 3) plus the local offset (1, 0, 0) gives (2, 2, 3), which must stay
        // the same after the child is detached.
        EXPECT_EQ(child.GetTransform().Position(), glm::vec3(2, 2, 3));
    }
    {
        SCOPED_TRACE("BatchObjects batches at start when asked to");
        SceneObject& o = world.CreateObject("Batcher");
        o.SetActive(false);
        o.AddComponent<barkeep::BatchObjects>().SetBatchOnStart(true);
        SceneObject& quiet = world.CreateObject("Quiet");
        auto& manual = quiet.AddComponent<barkeep::BatchObjects>();
        o.SetActive(true);
        Frames(1);
        // Counts the records of the whole test, so the blocks above must not have logged anything.
        // Quiet was active during the same frame without being asked to batch, and so adds no
        // record until Batch is called by hand.
        EXPECT_EQ(log.Sink().Records().size(), 1u);
        EXPECT_TRUE(log.Contains("Batched"));
        manual.Batch();
        EXPECT_EQ(log.Sink().Records().size(), 2u);
    }
}

}  // namespace
}  // namespace triggers_test
