/*
 * Plays tweens through simulated frames and checks values, callback order and the lifetime of
 * handles. A tween made with To() reads its start value through the getter when it starts, then
 * writes through the setter each time it advances. Step() moves the world by frames of 0.125
 * seconds, which is exact in binary, so many results can be compared with plain equality. Setters
 * and getters capture locals by reference, so a tween must be finished or killed before its locals
 * go away if more frames follow.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/tween/TweenFixture.h"

namespace tween_tests {
namespace {

using engine::Ease;
using engine::tween::LoopType;
using engine::tween::Tween;
using Strings = std::vector<std::string>;

// A tween of 0.25 seconds needs two frames: the first gives start and update, the second update,
// complete and kill. The third frame adds nothing, because the tween has already been removed.
TEST_F(TweenTest, CallbacksRunStartUpdateCompleteKillInOrder) {
    float value = 0.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
    t.SetEase(Ease::Linear)
        .OnStart(Record("start"))
        .OnUpdate(Record("update"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    Step(3);
    EXPECT_EQ(events, (Strings{"start", "update", "update", "complete", "kill"}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

// Without auto kill the tween stays active after completing, so its handle can still be used, and
// OnKill waits for an explicit Kill(). That makes the owner responsible for killing it.
TEST_F(TweenTest, AutoKillOffKeepsAFinishedTweenAndSkipsTheKill) {
    float value = 0.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
    t.SetAutoKill(false).OnComplete(Record("complete")).OnKill(Record("kill"));
    Step(4);
    EXPECT_EQ(events, (Strings{"complete"}));
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    // PlayForward on a finished tween does nothing.
    t.PlayForward();
    Step(2);
    EXPECT_EQ(events, (Strings{"complete"}));
    EXPECT_EQ(value, 1.0f);
    t.Kill();
    EXPECT_EQ(events, (Strings{"complete", "kill"}));
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    float a = 0.0f, b = 0.0f;
    Tween ta = tweens->To([&] { return a; }, [&](float v) { a = v; }, 8.0f, 1.0f).SetEase(Ease::Linear);
    Tween tb = tweens->To([&] { return b; }, [&](float v) { b = v; }, 8.0f, 1.0f).SetEase(Ease::Linear);
    ta.OnComplete(Record("a complete")).OnKill(Record("a kill"));
    tb.OnComplete(Record("b complete")).OnKill(Record("b kill"));
    Step(2);
    // Two frames are a quarter of the one second, so 8 * 0.25 = 2. Kill(true) then jumps to the
    // end value and runs OnComplete before OnKill, while Kill(false) leaves the value where it is.
    EXPECT_EQ(a, 2.0f);
    ta.Kill(true);
    tb.Kill(false);
    EXPECT_EQ(a, 8.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(events, (Strings{"a complete", "a kill", "b kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    Step(4);
    EXPECT_EQ(b, 2.0f);
}

TEST_F(TweenTest, StartsAtTheNextUpdateWithStartValuesCapturedThen) {
    float value = 5.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 15.0f, 1.0f).SetEase(Ease::Linear);
    value = 7.0f;  // changed after creation: the tween starts from here
    t.OnStart(Record("start"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(value, 7.0f);
    Step(4);
    EXPECT_EQ(events, (Strings{"start"}));
    // Four frames are half the duration, and the distance is 15 - 7 = 8, giving 11. With the start
    // read at creation it would be 5 + 10 * 0.5 = 10.
    EXPECT_FLOAT_EQ(value, 7.0f + 8.0f * 0.5f);
}

// The delay of 0.25 seconds takes two frames and the tween itself four. Restart() puts the value
// back at once but repeats the delay, so of the four frames that follow only two move the value:
// 0.25 / 0.5 = 0.5.
TEST_F(TweenTest, RestartWaitsForTheDelayAgain) {
    float value = 0.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    t.SetDelay(0.25f).SetAutoKill(false).OnStart(Record("start"));
    Step(1);  // inside the delay
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    Step(1);  // the delay is over: it starts at its start value
    EXPECT_EQ(events, (Strings{"start"}));
    EXPECT_EQ(value, 0.0f);
    Step(1);
    EXPECT_EQ(value, 0.25f);
    Step(10);
    EXPECT_EQ(value, 1.0f);
    t.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    Step(2);
    EXPECT_EQ(value, 0.0f);  // waiting for the delay again
    Step(2);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(events, (Strings{"start"}));  // OnStart only the first time
}

// Pausing holds the position, so the two frames in between do not count and 4 + 2 played frames
// give 0.75. Rewind() returns to the start and also stops playback, but the tween stays active.
// Goto() likewise moves the value without starting playback.
TEST_F(TweenTest, RewindPauseAndPlay) {
    float value = 0.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    t.OnRewind(Record("rewind"));
    Step(4);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(2);
    EXPECT_EQ(value, 0.5f);
    t.Play();
    Step(2);
    EXPECT_EQ(value, 0.75f);
    t.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(events, (Strings{"rewind"}));
    t.Goto(0.5f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, PlayBackwardsReturnsToTheStartAndStops) {
    float value = 0.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    // Auto kill must be off here, or the tween would be gone on completion and PlayBackwards()
    // would have nothing to play.
    t.SetAutoKill(false).OnRewind(Record("rewind"));
    Step(4);
    EXPECT_TRUE(t.IsComplete());
    t.PlayBackwards();
    Step(1);
    // One frame back from the end leaves 0.375 of 0.5 seconds, hence 0.75. Three more frames reach
    // the start, where OnRewind runs once and playback stops; the last two frames change nothing.
    EXPECT_EQ(value, 0.75f);
    EXPECT_FALSE(t.IsComplete());
    Step(5);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(events, (Strings{"rewind"}));
}

// One loop is 0.5 seconds or four frames, so six frames are one and a half loops. Restart is then
// halfway up and Yoyo halfway back, both at 0.5. The infinite Yoyo runs 40 frames, ten loops, and
// an even number of loops ends at the start.
TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndInfinite) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expected;
        bool complete;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 6, 0.5f, false},     // second loop, halfway
        {LoopType::Restart, 2, 8, 1.0f, true},
        {LoopType::Yoyo, 2, 6, 0.5f, false},        // coming back
        {LoopType::Yoyo, 2, 8, 0.0f, true},         // back exactly at the start
        {LoopType::Incremental, 3, 12, 3.0f, true},  // each loop adds the change
        {LoopType::Yoyo, -1, 40, 0.0f, false},       // infinite: still running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.loops);
        float value = 0.0f;
        Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
        t.SetLoops(c.loops, c.type).SetAutoKill(false);
        Step(c.frames);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(t.IsComplete(), c.complete);
        // With auto kill off, or with infinite loops, the tween would live on into the next case
        // and write to this iteration's value after it has gone out of scope.
        t.Kill();
    }
}

// SetUpdate(true) makes a tween ignore the time scale. During the four frozen frames only that one
// advances, from 0.25 to 0.75. The scaled one goes on from 0.25 once the scale is 1 again, so no
// jump makes up for the frozen time.
TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweens->To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens->To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Step(2);
    engine::Time::SetTimeScale(0.0f);
    Step(4);
    EXPECT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 0.75f);
    engine::Time::SetTimeScale(1.0f);
    Step(1);
    EXPECT_EQ(scaled, 0.375f);
}

TEST_F(TweenTest, ValuesOfEveryTypeReachTheirEnd) {
    glm::vec2 v2(0.0f);
    glm::vec3 v3(1.0f);
    glm::vec4 v4(0.0f);
    engine::Color color = engine::Color::Black();
    tweens->To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2, -2), 0.5f);
    tweens->To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(3, 2, 1), 0.5f).SetEase(Ease::Linear);
    tweens->To([&] { return v4; }, [&](glm::vec4 v) { v4 = v; }, glm::vec4(1, 2, 3, 4), 0.5f);
    tweens->To([&] { return color; }, [&](engine::Color c) { color = c; }, engine::Color::White().WithAlpha(0.5f),
               0.5f);
    Step(2);
    // Halfway through, the linear vector lies in the middle of (1, 1, 1) and (3, 2, 1). The others
    // use the default ease, so only their end values are checked.
    EXPECT_EQ(v3, glm::vec3(2, 1.5f, 1));
    Step(2);
    EXPECT_EQ(v2, glm::vec2(2, -2));
    EXPECT_EQ(v3, glm::vec3(3, 2, 1));
    EXPECT_EQ(v4, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(color, engine::Color(1, 1, 1, 0.5f));
}

TEST_F(TweenTest, EasingOvershootCurveAndGlobalDefault) {
    float back = 0.0f, curved = 0.0f, unset = 0.0f;
    tweens->To([&] { return back; }, [&](float v) { back = v; }, 1.0f, 1.0f).SetEase(Ease::OutBack, 3.0f);
    tweens->To([&] { return curved; }, [&](float v) { curved = v; }, 10.0f, 1.0f)
        .SetEase(engine::AnimationCurve::Linear(0, 0, 1, 2));  // twice the linear progress, then held
    // Applies to tweens that set no ease of their own, here just the one created next.
    tweens->SetDefaultEase(Ease::InQuad);
    tweens->To([&] { return unset; }, [&](float v) { unset = v; }, 1.0f, 1.0f);
    Step(6);
    // Six frames are 0.75 of the duration. The curve gives 0.75 * 2 = 1.5, and 10 * 1.5 = 15, so
    // progress is not cut off at 1; OutBack passes its end value in the same way. InQuad squares
    // the progress.
    EXPECT_FLOAT_EQ(back, engine::Evaluate(Ease::OutBack, 0.75f, 3.0f));
    EXPECT_GT(back, 1.0f);
    EXPECT_FLOAT_EQ(curved, 15.0f);
    EXPECT_FLOAT_EQ(unset, 0.75f * 0.75f);
    EXPECT_EQ(tweens->DefaultEase(), Ease::InQuad);
}

// SetRelative() treats 3 as an offset, so the tween ends at 2 + 3 = 5. From() swaps the ends, so
// that tween runs from 10 to the value it found, 2.
TEST_F(TweenTest, RelativeFromAndChangedStartValues) {
    float rel = 2.0f, from = 2.0f, changed = 0.0f;
    tweens->To([&] { return rel; }, [&](float v) { rel = v; }, 3.0f, 0.5f).SetRelative();
    tweens->To([&] { return from; }, [&](float v) { from = v; }, 10.0f, 0.5f).SetEase(Ease::Linear).From();
    Tween c = tweens->To([&] { return changed; }, [&](float v) { changed = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    c.ChangeStartValue(-1.0f);
    Step(1);
    EXPECT_FLOAT_EQ(from, 10.0f - 8.0f * 0.25f);  // from 10 back to the current 2
    EXPECT_FLOAT_EQ(changed, -1.0f + 2.0f * 0.125f);
    c.ChangeStartValue(0.5f);  // while running: re-applied at the current position
    // The position stays at an eighth and only the start changes: 0.5 + 0.5 * 0.125 = 0.5625. The
    // setter is called right away, without waiting for a frame.
    EXPECT_FLOAT_EQ(changed, 0.5f + 0.5f * 0.125f);
    Step(7);
    EXPECT_EQ(rel, 5.0f);
    EXPECT_EQ(from, 2.0f);
    EXPECT_EQ(changed, 1.0f);
}

TEST_F(TweenTest, TargetLinksKillAllAndIsTweening) {
    engine::SceneObject& lamp = Object("lamp");
    float alpha = 0.0f, other = 0.0f;
    Tween a = tweens->To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0f).SetTarget(lamp.Id());
    tweens->To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).OnKill(Record("other kill"));
    a.OnComplete(Record("complete")).OnKill(Record("kill"));
    EXPECT_TRUE(tweens->IsTweening(lamp.Id()));
    a.Pause();
    // The second argument asks for playing tweens only. A paused tween still counts as tweening
    // without it, and KillAll() finds it too.
    EXPECT_FALSE(tweens->IsTweening(lamp.Id(), true));
    // The count is 1 because the other tween has no target and is left alone. Passing true
    // completes before killing, so alpha reaches 1 although the tween was paused and had not run a
    // frame.
    EXPECT_EQ(tweens->KillAll(lamp.Id(), true), 1);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(events, (Strings{"complete", "kill"}));
    EXPECT_FALSE(tweens->IsTweening(lamp.Id()));
    EXPECT_EQ(tweens->KillAll(), 1);
    EXPECT_EQ(events.back(), "other kill");
}

// When the target is gone or the link answers false, the tween ends without OnComplete, OnKill or
// a log entry. After the clear, the one remaining update comes from the lamp's tween in the frame
// in which the lamp is destroyed; the linked tween checks its link first and does not update.
TEST_F(TweenTest, DeadTargetOrFailedLinkKillsQuietly) {
    engine::SceneObject& lamp = Object("lamp");
    float alpha = 0.0f, linked = 0.0f;
    bool alive = true;
    Tween a = tweens->To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0f).SetTarget(lamp.Id());
    Tween b = tweens->To([&] { return linked; }, [&](float v) { linked = v; }, 1.0f, 1.0f).SetLink([&] { return alive; });
    for (Tween* t : {&a, &b}) t->OnUpdate(Record("update")).OnComplete(Record("complete")).OnKill(Record("kill"));
    Step(1);
    events.clear();
    world.Destroy(lamp);  // gone at the end of the next frame, which still updates its tween
    alive = false;        // the linked tween dies at its next update
    Step(4);
    EXPECT_EQ(events, (Strings{"update"}));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
}

// A paused tween kept alive for reuse must still go with its target: nothing else would kill it.
TEST_F(TweenTest, APausedTweenDiesQuietlyWithItsTarget) {
    engine::SceneObject& lamp = Object("lamp");
    float alpha = 0.0f;
    Tween t = tweens->To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0f).SetTarget(lamp.Id());
    t.SetAutoKill(false).OnKill(Record("kill")).OnComplete(Record("complete"));
    Step(1);
    t.Pause();
    Step(1);
    EXPECT_TRUE(t.IsActive());  // paused, not gone
    world.Destroy(lamp);
    Step(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(events.empty());
}

// An exception from a callback is caught and logged, with its message if it is a std::exception
// and as "unknown exception" for something like the thrown int. The tween carries on, so the value
// still arrives and OnComplete still runs.
TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheTweenGoesOn) {
    float value = 0.0f;
    Tween t = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
    t.OnStart([] { throw std::runtime_error("broken start"); })
        .OnUpdate([] { throw 42; })
        .OnComplete(Record("complete"));
    Step(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken start"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown exception"));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(events, (Strings{"complete"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillOrCreateTweensWhileRunning) {
    float a = 0.0f, b = 0.0f;
    Tween first = tweens->To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    // The callback kills the very tween that is calling it and adds another one during the update.
    // The system may neither lose the running callback nor rely on its tween storage staying in
    // place.
    first.OnUpdate([&] {
        first.Kill();
        tweens->To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).OnComplete(Record("second done"));
    });
    Step(1);
    EXPECT_FALSE(first.IsActive());
    Step(3);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (Strings{"second done"}));
}

TEST_F(TweenTest, HandlesReadDeadAfterTheirSlotIsReused) {
    float value = 0.0f;
    Tween old = tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    old.Kill();
    Tween fresh = tweens->To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 1.0f);
    // The index is the same for both handles, so it cannot tell them apart; a handle has to notice
    // that its slot has been given out again. Otherwise the calls on old below would stop the new
    // tween.
    EXPECT_EQ(old.Id().index, fresh.Id().index);  // same slot
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(Tween{}.IsActive());
}

// kept outlives the system that made it. Asking it or killing it afterwards must be harmless, so a
// handle cannot simply follow a raw pointer to its system.
TEST_F(TweenTest, HandlesFromAGoneSystemReadDead) {
    Tween kept;
    {
        engine::tween::TweenSystem other;
        float v = 0.0f;
        kept = other.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill();
}

TEST_F(TweenTest, CapacityIsReservedGrowsOnDemandAndSlotsAreReused) {
    tweens->SetCapacity(512, 128);
    EXPECT_EQ(tweens->TweenCapacity(), 512u);
    EXPECT_EQ(tweens->SequenceCapacity(), 128u);
    float sink = 0.0f;
    for (int round = 0; round < 3; ++round) {
        // The duration is one frame, so all 600 are finished within the two steps and their slots
        // are free for the next round. Without reuse the three rounds would need 1800 slots, not
        // 600.
        for (int i = 0; i < 600; ++i) tweens->To([&] { return sink; }, [&](float v) { sink = v; }, 1.0f, 0.125f);
        Step(2);
        EXPECT_EQ(tweens->ActiveTweenCount(), 0u);
    }
    EXPECT_EQ(tweens->TweenCapacity(), 600u);  // grew once, then reused
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndGiveAnInactiveHandle) {
    // An empty getter and a null object are refused at creation, with one error each. The caller
    // still gets a handle, and the chained calls at the end show that it accepts further settings
    // without effect.
    Tween t = tweens->To(std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    Tween m = tweens->Move(nullptr, glm::vec3(1.0f), 1.0f);
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    m.SetEase(Ease::Linear).OnComplete([] {}).Kill(true);
}

}  // namespace
}  // namespace tween_tests
