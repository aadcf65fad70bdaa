// Delayed actions, per-component delayed calls and the repeating invoker.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/framework/delayed/DelayedAction.h"
#include "game/framework/delayed/InvokeDelayed.h"
#include "game/framework/delayed/RepeatingInvoker.h"
#include "support/TestWorld.h"

namespace {

using barkeep::DelayedAction;

// Steps a test world frame by frame to check when deferred callbacks run. DelayedAction, added to
// the world in SetUp, holds a queue for the next update and timed callbacks; InvokeDelayed ties a
// call to a component and so to its object's active state. RepeatingInvoker stands apart from the
// world: the tests call its Update themselves, with a given time step or with the current frame's.
class DelayedTest : public testing_support::WorldTest {
protected:
    void SetUp() override { world.CreateObject("Delayed").AddComponent<DelayedAction>(); }
};

TEST_F(DelayedTest, DrainRunsInOrderSurvivesThrowsAndRunsWhatIsQueuedMeanwhile) {
    std::vector<std::string> ran;
    DelayedAction::ExecuteOnNextUpdate([&] {
        ran.push_back("first");
        DelayedAction::ExecuteOnNextUpdate([&] { ran.push_back("queued while draining"); });
    });
    // An empty callback is harmless: the entries behind it still run.
    DelayedAction::ExecuteOnNextUpdate(nullptr);
    DelayedAction::ExecuteOnNextUpdate([] { throw std::runtime_error("spilled"); });
    DelayedAction::ExecuteOnNextUpdate([&] { ran.push_back("after the throw"); });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    // The nested callback joins the end of the queue and still runs in the same frame, because
    // draining continues until the queue is empty.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw", "queued while draining"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Exception was thrown while executing action, Exception: spilled"));
    EXPECT_EQ(DelayedAction::Instance()->QueuedCount(), 0u);
}

TEST_F(DelayedTest, ExecuteInSecondsWaitsGameSeconds) {
    int calls = 0;
    DelayedAction::ExecuteInSeconds(0.5f, [&] { ++calls; });
    DelayedAction::ExecuteInSeconds(0.1f, nullptr);
    Frames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(calls, 0);
    // Six more frames bring the total to 0.52 s, just past the 0.5 s delay.
    Frames(6, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedTest, InvokeDelayedIsLostWhenTheObjectIsDeactivated) {
    engine::SceneObject& kept = world.CreateObject("Kept");
    engine::SceneObject& hidden = world.CreateObject("Hidden");
    auto& keptComponent = kept.AddComponent<engine::Component>();
    auto& hiddenComponent = hidden.AddComponent<engine::Component>();
    int keptCalls = 0, hiddenCalls = 0;
    barkeep::InvokeDelayed(keptComponent, [&] { ++keptCalls; }, 0.2f);
    barkeep::InvokeDelayed(hiddenComponent, [&] { ++hiddenCalls; }, 0.2f);
    // After 0.1 s of the 0.2 s delay both calls are still pending when one object is hidden.
    Frames(2, 0.05f);
    hidden.SetActive(false);
    Frames(10, 0.05f);
    hidden.SetActive(true);
    // Another 0.5 s with the object active again shows that its call was dropped, not paused.
    Frames(10, 0.05f);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(hiddenCalls, 0);
}

TEST_F(DelayedTest, RepeatingInvokerFiresWhenStrictlyAboveTheIntervalAndPausesWithTheCondition) {
    bool active = true;
    int fired = 0;
    barkeep::RepeatingInvoker invoker([] { return 1.0f; }, [&] { return active; }, [&] { ++fired; });
    invoker.Update(0.4f);
    invoker.Update(0.4f);
    EXPECT_EQ(fired, 0);
    invoker.Update(0.4f);  // 1.2 > 1
    EXPECT_EQ(fired, 1);
    // The timer restarts from zero; the 0.2 s overshoot is not carried into the next round.
    EXPECT_EQ(invoker.Timer(), 0.0f);
    invoker.Update(0.4f);
    active = false;
    invoker.Update(0.4f);
    // While the condition is false, time is not added, but the 0.4 s already gathered is kept.
    EXPECT_FLOAT_EQ(invoker.Timer(), 0.4f);

    // Exactly at the interval is not enough; the interval is read every frame.
    float interval = 0.5f;
    int fired2 = 0;
    barkeep::RepeatingInvoker second([&] { return interval; }, [] { return true; }, [&] { ++fired2; });
    second.Update(0.5f);
    EXPECT_EQ(fired2, 0);
    interval = 0.2f;
    // The timer still holds 0.5 from the last call, so lowering the interval to 0.2 fires it even
    // with a zero step.
    second.Update(0.0f);
    EXPECT_EQ(fired2, 1);
}

TEST_F(DelayedTest, RepeatingInvokerUsesTheScaledFrameTime) {
    int fired = 0;
    barkeep::RepeatingInvoker invoker([] { return 0.05f; }, [] { return true; }, [&] { ++fired; });
    engine::Time::SetTimeScale(0.0f);
    // With the scale at zero the frame's time step is zero, so Update without an argument adds
    // nothing.
    Frames(1);
    invoker.Update();
    EXPECT_EQ(invoker.Timer(), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // One frame of 0.1 s exceeds the 0.05 s interval. The scale is back at 1 by now, since it is
    // global and would affect later tests.
    Frames(1, 0.1f);
    invoker.Update();
    EXPECT_EQ(fired, 1);
}

}  // namespace
