/*
 * Drives a small state graph and checks which state the base layer is in after each frame. Tests
 * set parameters, step frames of 1/60 s and read the current state, because transitions are taken
 * while a frame runs and not when a parameter changes. Each test gets a graph built by the
 * fixture's constructor, and two of them alter it before spawning an animator. Positions are
 * normalized, so 1 is one full pass through the clip.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AnimTest.h"
#include "engine/core/Time.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using Mode = engine::AnimatorConditionMode;

// A customer-like base layer: idle, walking, sitting, fighting, drinking, and dying from anywhere.
class Transitions : public AnimTest {
protected:
    // Order matters here. Tests reach states by index (Walk 0, Idle 1, Sit 2), expected messages
    // count on seven parameters and on four transitions out of Idle, and earlier transitions win
    // over later ones.
    Transitions() {
        Param("Sit", AnimatorParameterType::Bool);
        Param("Drink", AnimatorParameterType::Bool);
        Param("Die", AnimatorParameterType::Trigger);
        Param("Speed", AnimatorParameterType::Float);
        Param("FightState", AnimatorParameterType::Float);
        Param("Combo", AnimatorParameterType::Int);
        Param("Attack Speed", AnimatorParameterType::Float, 1.0f);
        engine::AnimatorLayer& base = Layer("Base");
        base.defaultState = "Idle";
        base.states = {
            State("Walk", 1.0f, true, {}, {To("Idle", {Cond("Speed", Mode::Less, 0.1f)})}),
            State("Idle", 1.0f, true, {},
                  {To("Walk", {Cond("Speed", Mode::Greater, 0.1f)}), To("Sit", {Cond("Sit", Mode::If)}),
                   To("Fight", {Cond("FightState", Mode::Equals, 2.0f)}),
                   To("Combo", {Cond("Combo", Mode::Greater, 2.0f), Cond("Sit", Mode::IfNot)})}),
            State("Sit", 1.0f, true, {},
                  {To("Idle", {Cond("Sit", Mode::IfNot)}), AtExit("Drinking", 0.0f, {Cond("Drink", Mode::If)})}),
            State("Drinking", 0.5f, false, {}, {AtExit("Sit", 1.0f)}),
            State("Fight", 1.0f, true, {}, {To("Idle", {Cond("FightState", Mode::NotEqual, 2.0f)})}),
            State("Combo", 1.0f, true),
            State("Dead", 2.0f, false),
        };
        base.anyStateTransitions = {To("Dead", {Cond("Die", Mode::If)})};
    }

    // Reads layer 0 only, as a string of its own that compares by content and prints in failure
    // messages.
    std::string Current(Animator& a) { return std::string(a.GetCurrentStateInfo(0).name); }
};

TEST_F(Transitions, ConditionsOnBoolsFloatsAndInts) {
    Animator& a = Spawn();
    EXPECT_EQ(Current(a), "Idle");  // the default state, not the first one
    struct Step {
        std::function<void(Animator&)> change;
        const char* expected;
    };
    // The rows run in turn on one animator, so each starts from the state and parameters left by
    // the one before. Limits are exclusive: 0.05 does not pass "greater than 0.1", and a Combo of
    // 2 does not pass "greater than 2". Combo also needs Sit to be false, which an earlier row
    // restored. That row stays last because the Combo state has no way out.
    const Step steps[] = {
        {[](Animator& x) { x.SetFloat("Speed", 0.05f); }, "Idle"},
        {[](Animator& x) { x.SetFloat("Speed", 1.5f); }, "Walk"},
        {[](Animator& x) { x.SetFloat("Speed", 0.0f); }, "Idle"},
        {[](Animator& x) { x.SetBool("Sit", true); }, "Sit"},
        {[](Animator& x) { x.SetBool("Sit", false); }, "Idle"},
        {[](Animator& x) { x.SetFloat("FightState", 1.0f); }, "Idle"},
        {[](Animator& x) { x.SetFloat("FightState", 2.0f); }, "Fight"},
        {[](Animator& x) { x.SetFloat("FightState", 3.0f); }, "Idle"},
        {[](Animator& x) { x.SetFloat("FightState", 0.0f); x.SetInteger("Combo", 2); }, "Idle"},
        {[](Animator& x) { x.SetInteger("Combo", 3); }, "Combo"},
    };
    for (const Step& step : steps) {
        step.change(a);
        Frames(1);
        EXPECT_EQ(Current(a), step.expected) << "after the change leading to " << step.expected;
    }
}

TEST_F(Transitions, OneTransitionPerFrameAndTheNewStateStartsAtZero) {
    Animator& a = Spawn();
    // 30 frames of 1/60 s are half of the 1 s clip.
    Frames(30);
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Speed and Sit both ask to leave; the first listed transition wins, Walk has no way to Sit.
    a.SetFloat("Speed", 1.0f);
    a.SetBool("Sit", true);
    Frames(1);
    EXPECT_EQ(Current(a), "Walk");
    // The frame that switches also advances the new state by its own 1/60 s; nothing of Idle's 0.5
    // is carried over.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 1.0f / 60.0f, 1e-4f);
    a.SetFloat("Speed", 0.0f);
    // Sit is still true, yet this frame stops in Idle. The step from Idle to Sit needs a frame of
    // its own.
    Frames(1);
    EXPECT_EQ(Current(a), "Idle");
    Frames(1);
    EXPECT_EQ(Current(a), "Sit");
}

TEST_F(Transitions, ExitTimeWaitsForTheClip) {
    Animator& a = Spawn();
    a.SetBool("Sit", true);
    a.SetBool("Drink", true);
    // Drink is tested only on the way out of Sit, so the first frame can get no further than Sit.
    Frames(1);
    ASSERT_EQ(Current(a), "Sit");
    Frames(1);  // exit time 0 is reached at once
    ASSERT_EQ(Current(a), "Drinking");
    // Does not cut the drink short, as Drinking leaves on exit time alone. It keeps Sit from
    // sending the animator back to Drinking afterwards.
    a.SetBool("Drink", false);
    Frames(28);  // 29 frames played: just under the 0.5 s clip
    EXPECT_EQ(Current(a), "Drinking");
    EXPECT_FALSE(a.GetCurrentStateInfo(0).loop);
    Frames(2);  // 0.5 s reached, then the transition
    EXPECT_EQ(Current(a), "Sit");
}

TEST_F(Transitions, AnyStateTransitionsComeFirst) {
    Animator& a = Spawn();
    a.SetFloat("Speed", 1.0f);
    Frames(1);
    ASSERT_EQ(Current(a), "Walk");
    a.SetTrigger("Die");
    a.SetFloat("Speed", 0.0f);  // Walk -> Idle holds too
    Frames(1);
    EXPECT_EQ(Current(a), "Dead");
    // Transitions from any state use up their trigger as well.
    EXPECT_FALSE(a.GetBool("Die"));
    // 200 frames are about 3.3 s, well past the 2 s clip. Dead has no transitions of its own and
    // the trigger is spent, so the state holds.
    Frames(200);
    EXPECT_EQ(Current(a), "Dead");
    EXPECT_GT(a.GetCurrentStateInfo(0).normalizedTime, 1.0f);  // a finished clip keeps counting
}

TEST_F(Transitions, SpeedParameterAndAnimatorSpeedScalePlayback) {
    // Index 1 is Idle, the default state, so the change shows without a transition.
    controller->layers[0].states[1].speed = 2.0f;
    controller->layers[0].states[1].speedParameter = "Attack Speed";
    controller->MarkChanged();
    Animator& a = Spawn();
    a.SetFloat("Attack Speed", 1.5f);
    Frames(10);
    // The state's speed and its parameter multiply: 2 * 1.5 = 3, so 10 frames reach 0.5 of the 1 s
    // clip.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 10.0f / 60.0f * 3.0f, 1e-4f);
    a.SetSpeed(0.5f);
    Frames(10);
    // The animator's speed halves the rate to 1.5, which adds 0.25 to the 0.5 already played; 4.5
    // is the sum of both rates.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 10.0f / 60.0f * 4.5f, 1e-4f);
    a.SetFloat("Attack Speed", -1.0f);  // negative holds still
    Frames(10);
    // Playing backwards at 2 * -1 * 0.5 would have taken the position from 0.75 down to about
    // 0.58.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 10.0f / 60.0f * 4.5f, 1e-4f);
}

TEST_F(Transitions, DisabledAnimatorOrStoppedTimeFreezesIt) {
    Animator& a = Spawn();
    Frames(6);
    const float before = a.GetCurrentStateInfo(0).normalizedTime;
    a.SetEnabled(false);
    a.SetTrigger("Die");
    Frames(30);
    // Compared exactly, since a frozen animator must not move at all.
    EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, before);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_TRUE(a.GetBool("Die"));  // parameters still take values

    a.SetEnabled(true);
    engine::Time::SetTimeScale(0.0f);
    // The animator is enabled again and Die is waiting, but with time stopped not even a
    // transition is taken.
    Frames(30);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(a.GetCurrentStateInfo(0).normalizedTime, before);

    // The scale is set through a static function and not on this animator, so it is put back to 1
    // here.
    engine::Time::SetTimeScale(1.0f);
    // One frame is enough, because the trigger set while the animator was disabled is still
    // stored.
    Frames(1);
    EXPECT_EQ(Current(a), "Dead");
}

TEST_F(Transitions, PlayJumpsAndBadRequestsAreLogged) {
    Animator& a = Spawn();
    // Takes effect at once, before a frame runs. No frame is stepped in this test because
    // FightState is 0, and Fight would leave for Idle.
    a.Play("Fight", 0, 0.25f);
    EXPECT_EQ(Current(a), "Fight");
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    // A refused request leaves the current state alone, as the check for Fight below shows.
    a.Play("Flying");
    a.Play("Idle", 3);
    EXPECT_EQ(Current(a), "Fight");
    EXPECT_TRUE(log.Contains("Play: layer 0 of '(unnamed controller)' has no state 'Flying'"));
    EXPECT_TRUE(log.Contains("Play: layer 3 does not exist"));
    // Asking about a layer that does not exist gives an info marked as not valid.
    EXPECT_FALSE(a.GetCurrentStateInfo(5).valid);
}

TEST_F(Transitions, BadControllerPartsAreLoggedAndLeftOut) {
    controller->SetIdentity("Broken", "anim/Broken.json");
    // The constructor declared parameters 0 to 6, so this one is number 7 in the message.
    Param("Sit", AnimatorParameterType::Bool);  // a second "Sit"
    engine::AnimatorLayer& base = controller->layers[0];
    base.defaultState = "Nowhere";
    // Idle already has transitions 0 to 3, so the four added here are reported as 4 to 7.
    base.states[1].transitions.push_back(To("Moon", {Cond("Sit", Mode::If)}));
    base.states[1].transitions.push_back(To("Walk", {Cond("Mood", Mode::If)}));
    base.states[1].transitions.push_back(To("Walk", {Cond("Sit", Mode::Greater, 1.0f)}));
    base.states[1].transitions.push_back(To("Walk", {}));
    // The duration is replaced by 1 s before the events are checked, which is why the event at 5 s
    // is moved to 1 and not to 0.
    base.states[2].clip.duration = 0.0f;
    base.states[2].clip.events = {Event(5.0f, "LeftStep")};
    // The controller is checked here, so all the damage has to be in place before this call.
    Animator& a = Spawn();
    const char* expected[] = {
        "'Broken': parameter 7 'Sit': is declared twice; the first is kept",
        "state 'Idle' transition 4: goes to unknown state 'Moon'; ignored",
        "state 'Idle' transition 5: tests unknown parameter 'Mood'; ignored",
        "transition 6: condition mode 2 does not fit bool parameter 'Sit'; ignored",
        "transition 7: has neither conditions nor an exit time",
        "state 'Sit': clip duration 0.000000 is not a positive number; using 1 s",
        "state 'Sit' event 0 'LeftStep': time 5.000000 lies outside the clip; moved to 1.000000",
        "default state 'Nowhere' does not exist; starting in 'Walk'",
    };
    for (const char* text : expected) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, text)) << text;
    // The loop shows that each message is present; the equal count shows that no other error was
    // logged.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), std::size(expected));
    // What is left still plays.
    EXPECT_EQ(Current(a), "Walk");
    // Speed starts at 0, below the 0.1 limit, so Walk leaves for Idle in the first frame.
    Frames(1);
    EXPECT_EQ(Current(a), "Idle");
    Frames(5);
    // Three of the added transitions lead back to Walk, one of them without a condition; staying
    // in Idle shows that none of them is taken.
    EXPECT_EQ(Current(a), "Idle");
    // A second animator reuses the checked controller without logging again.
    Spawn("Second");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), std::size(expected));
}

}  // namespace
}  // namespace animtest
