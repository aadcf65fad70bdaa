/*
 * Checks when routines start, wait, resume and end, by running small coroutines on a Host
 * component and stepping the world with Frames. Each coroutine reports through a list or counter
 * it holds by reference, and the tests compare that with the number of frames run. The times noted
 * beside the frame counts put a frame at 1/60 s, so waits in seconds are checked a little before
 * and after they fall due.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

struct Host : Component {};

class RoutineTest : public WorldTest {
protected:
    // Members initialise in declaration order, so object must stay above host, whose initialiser
    // uses it.
    SceneObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> out;
};

Routine Steps(std::vector<std::string>& out) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("frame " + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    out.push_back("frame " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenOncePerFrame) {
    Frames(1);  // frame 1
    RoutineHandle h = host.StartRoutine(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(world.Routines().IsRunning(h));
    // Frames 2 and 3 finish the routine; frame 4 shows that nothing more is added.
    Frames(3);
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "frame 2", "frame 3"}));
    EXPECT_FALSE(world.Routines().IsRunning(h));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

Routine Timed(std::vector<std::string>& out, bool real) {
    if (real) co_await WaitRealSeconds{0.5f};
    else co_await WaitSeconds{0.5f};
    out.push_back(real ? "real" : "scaled");
}

TEST_F(RoutineTest, RealSecondsRunAtTimeScaleZeroWhileScaledOnesStall) {
    host.StartRoutine(Timed(out, false));
    host.StartRoutine(Timed(out, true));
    Time::SetTimeScale(0.0f);
    Frames(40);  // 0.67 s of real time
    EXPECT_EQ(out, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    // 30 frames would land right on 0.5 s, where rounding decides, so the test looks at 29 and 31.
    Frames(29);
    EXPECT_EQ(out.size(), 1u) << "0.48 s of game time so far";
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"real", "scaled"}));
}

// The loop has no exit, so this runs until something outside stops it. The coroutine keeps a
// reference to ticks, which must stay alive while it can resume.
Routine Forever(int& ticks) {
    WaitSeconds wait{0.1f};  // reused: every co_await restarts it
    while (true) {
        co_await wait;
        ++ticks;
    }
}

TEST_F(RoutineTest, RoutinesEndWithDeactivationAndDestructionNotWithDisable) {
    int ticks = 0;
    host.StartRoutine(Forever(ticks));
    // A 0.1 s wait is six frames, so 13 frames hold two waits and 19 hold three.
    Frames(13);  // 0.2167 s
    EXPECT_EQ(ticks, 2);
    host.SetEnabled(false);  // disabling the component alone keeps it
    Frames(6);
    EXPECT_EQ(ticks, 3);
    object.SetActive(false);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
    object.SetActive(true);
    Frames(30);
    EXPECT_EQ(ticks, 3) << "a routine does not come back with reactivation";

    host.StartRoutine(Forever(ticks));
    EXPECT_EQ(world.Routines().ActiveCount(), 1u);
    world.Destroy(object);
    Frames(1);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    object.SetActive(false);
    RoutineHandle h = host.StartRoutine(Steps(out));
    EXPECT_FALSE(h);
    // Not even "begin" is there: calling Steps only creates the routine, and its body waits for
    // the scheduler to run it.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child start");
    co_await NextFrame{};
    out.push_back("child end");
}

Routine Parent(std::vector<std::string>& out, bool& flag) {
    co_await Child(out);
    out.push_back("parent after child");
    co_await WaitUntil{[&] { return flag; }};
    out.push_back("condition");
    throw std::runtime_error("routine failure");
}

TEST_F(RoutineTest, NestedRoutinesConditionsAndExceptions) {
    bool flag = false;
    host.StartRoutine(Parent(out, flag));
    EXPECT_EQ(out, (std::vector<std::string>{"child start"}));
    Frames(1);
    // The parent goes on in the same frame in which its child ends.
    EXPECT_EQ(out, (std::vector<std::string>{"child start", "child end", "parent after child"}));
    Frames(3);
    EXPECT_EQ(out.size(), 3u);
    flag = true;
    Frames(1);
    EXPECT_EQ(out.back(), "condition");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failure"));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

Routine StopsItself(Component& owner, RoutineHandle& self, std::vector<std::string>& out) {
    // self is filled only when StartRoutine returns, which happens at this first wait, so it must
    // not be read earlier.
    co_await NextFrame{};
    owner.StopRoutine(self);
    out.push_back("still runs to its next wait");
    co_await NextFrame{};
    out.push_back("never");
}

Routine WaitsOnSharedState(std::shared_ptr<bool> done, std::vector<std::string>& out) {
    WaitUntil ready{[done] { return *done; }};  // named: see the note in Routine.h
    co_await ready;
    out.push_back("done");
}

TEST_F(RoutineTest, ConditionOwningSharedStateResumesOnce) {
    auto done = std::make_shared<bool>(false);
    host.StartRoutine(WaitsOnSharedState(done, out));
    Frames(3);
    EXPECT_TRUE(out.empty());
    *done = true;
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineTest, StopOneRoutineIncludingFromInsideItself) {
    RoutineHandle self;
    self = host.StartRoutine(StopsItself(host, self, out));
    int ticks = 0;
    RoutineHandle other = host.StartRoutine(Forever(ticks));
    // The second frame is there to show that the stopped routine is not resumed.
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"still runs to its next wait"}));
    host.StopRoutine(other);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

Routine PhysicsCounter(int& steps) {
    while (true) {
        co_await NextPhysicsStep{};
        ++steps;
    }
}

TEST_F(RoutineTest, PhysicsStepWaitsFollowTheFixedStepOnScaledTime) {
    int steps = 0;
    host.StartRoutine(PhysicsCounter(steps));
    // A frame is shorter than a physics step, so some frames run none: 60 frames give 1 / 0.02 =
    // 50 steps.
    Frames(60);  // one second at a 0.02 s step
    EXPECT_EQ(steps, 50);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(steps, 50);
}

}  // namespace
