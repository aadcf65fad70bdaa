/*
 * Steps the UI and transform animations frame by frame and checks their values midway and at rest,
 * along with how many tweens are alive. Several animations keep one tween and replay it, so the
 * tween count must stay flat across replays. A frame lasts 1/60 s, which is how the frame counts
 * map to durations. The last test covers a channel that maps trigger ids to responses, where the
 * concern is which record answers and what is logged.
 */
#include <memory>
#include <vector>

#include "UiBlocksFixture.h"
#include "engine/core/Time.h"
#include "game/framework/animations/AnimationEventsChannel.h"
#include "game/framework/animations/AppearAnimation.h"
#include "game/framework/animations/BouncingAnimation.h"
#include "game/framework/animations/DelayedSharedAnimator.h"
#include "game/framework/animations/TransformAnimations.h"
#include "game/framework/stacks/SharedAnimation.h"

namespace {

class AnimationsTest : public uiblocks_test::UiBlocksTest {};

TEST_F(AnimationsTest, OneSharedPunchServesManyObjectsWithOneReusedTweenEach) {
    barkeep::SharedPunchscaleAnimation punch;  // 0.2 s, replays ignored while playing
    std::vector<barkeep::DelayedSharedAnimator*> animators;
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& o = world.CreateObject("Coin");
        animators.push_back(&o.AddComponent<barkeep::DelayedSharedAnimator>());
        // Even animators start at once and odd ones after 0.1 s, so one shared punch serves
        // holders at different stages.
        animators.back()->Configure(&punch, &o.GetTransform(), i % 2 == 0 ? 0.0f : 0.1f);
    }
    // Gives the holders a frame to register before the baseline count is taken.
    Frames(1);
    const size_t prepared = tweens->ActiveTweenCount();
    EXPECT_EQ(prepared, 12u) << "one paused tween per holder, made when it registers";

    for (int round = 0; round < 3; ++round) {
        for (auto* a : animators) a->Animate();
        // About 0.067 s: the first animator is mid-punch, while the odd ones are still waiting out
        // their delay.
        Frames(4);
        EXPECT_EQ(tweens->ActiveTweenCount(), prepared) << "replays reuse the holders' tweens";
        EXPECT_NE(animators[0]->Transform().LocalScale(), glm::vec3(1.0f)) << "punching";
        // Long enough for the slowest holder, whose 0.1 s delay and 0.2 s punch end at 0.3 s.
        Frames(30);
        for (auto* a : animators) uiblocks_test::ExpectNear(a->Transform().LocalScale(), {1, 1, 1});
    }

    // A replay while the punch still plays is ignored: it ends on the first request's time.
    animators[0]->Animate();
    Frames(6);  // 0.1 s in
    // Had this restarted the punch, it would end near 0.3 s and the scale would still be off at
    // the check below.
    animators[0]->Animate();
    Frames(7);  // 0.217 s after the first request: over, had the second been ignored
    uiblocks_test::ExpectNear(animators[0]->Transform().LocalScale(), {1, 1, 1});

    animators[1]->GetObject().SetActive(false);  // unregisters
    animators[1]->Animate();                     // inactive: the delayed call never runs
    // Skips the delayed call and goes straight to the shared punch, which logs an error for a
    // holder that has unregistered.
    punch.Animate(*animators[1]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animated object is not registered for animation!"));
}

TEST_F(AnimationsTest, AppearGrowsFromZeroThenPunchesIgnoringTimeScaleAndRestoresWhenDisabled) {
    engine::SceneObject& o = world.CreateObject("Badge");
    // A scale other than 1 shows that the animation returns to the object's own scale and not to a
    // default.
    o.GetTransform().SetLocalScale(glm::vec3(2.0f));
    o.SetActive(false);
    o.AddComponent<barkeep::AppearAnimation>();
    // The time scale is static, so it is put back to 1 at the end to keep later tests from running
    // paused.
    engine::Time::SetTimeScale(0.0f);
    o.SetActive(true);
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(0.0f));
    Frames(6);
    EXPECT_GT(o.GetTransform().LocalScale().x, 0.5f) << "grows with the game paused";
    Frames(8);  // 0.23 s: into the punch
    EXPECT_TRUE(tweens->IsTweening(o.Id(), true));
    Frames(20);
    uiblocks_test::ExpectNear(o.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(tweens->IsTweening(o.Id()));

    o.SetActive(false);
    o.SetActive(true);
    Frames(3);
    // Stopped after 0.05 s, far from full size; disabling must restore the scale at once and leave
    // no tween behind.
    o.SetActive(false);  // cut short
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(tweens->IsTweening(o.Id()));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AnimationsTest, BouncingStartsFromZeroAndNeedsATarget) {
    engine::SceneObject& o = world.CreateObject("Arrow");
    engine::SceneObject& tip = world.CreateObject("Tip", &o.GetTransform());
    // A nonzero start, so that the zero read after activation must come from the animation.
    tip.GetTransform().SetLocalPosition({3, 3, 3});
    o.SetActive(false);
    o.AddComponent<barkeep::BouncingAnimation>().Configure(&tip.GetTransform(), 0.5f, 0.5f);
    o.SetActive(true);
    EXPECT_EQ(tip.GetTransform().LocalPosition(), glm::vec3(0.0f));
    // Thirty frames are 0.5 s, one leg of the bounce: up to 0.5 on y, then back to zero over the
    // next thirty.
    Frames(30);
    uiblocks_test::ExpectNear(tip.GetTransform().LocalPosition(), {0, 0.5f, 0});
    Frames(30);
    uiblocks_test::ExpectNear(tip.GetTransform().LocalPosition(), {0, 0, 0});

    engine::SceneObject& lonely = world.CreateObject("No Target");
    // Added to an active object, so it starts up with no chance to be configured first.
    lonely.AddComponent<barkeep::BouncingAnimation>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target transform not assigned!"));
}

TEST_F(AnimationsTest, MoveKeepsIgnoredAxesAndPunchReplaysItsOneTween) {
    engine::SceneObject& o = world.CreateObject("Mover");
    o.GetTransform().SetPosition({1, 2, 3});
    engine::SceneObject& goal = world.CreateObject("Goal");
    goal.GetTransform().SetPosition({5, 6, 7});
    auto& move = o.AddComponent<barkeep::TransformMoveAnimation>();
    // The mask 2 | 4 leaves out y and z: x travels from 1 to 5, while y stays 2 and z stays 3.
    move.Configure(&o.GetTransform(), &goal.GetTransform(), 0.5f, 2 | 4);
    move.Play();
    Frames(40);
    uiblocks_test::ExpectNear(o.GetTransform().Position(), {5, 2, 3});

    auto& look = o.AddComponent<barkeep::TransformLookAnimation>();
    look.Configure(&o.GetTransform(), nullptr, 0.25f);
    look.Play();  // nothing to look at
    Frames(1);
    EXPECT_FALSE(tweens->IsTweening(o.Id()));
    // The move left the object at (5, 2, 3), so the direction to this point is (0, 0, 5), which is
    // +z.
    look.Play({5, 2, 8});  // straight ahead along +z
    Frames(30);
    uiblocks_test::ExpectNear(o.GetTransform().Forward(), glm::normalize(glm::vec3(0, 0, 1)), 1e-2f);

    auto& punch = o.AddComponent<barkeep::TransformPunchScaleAnimation>();
    punch.Configure(&o.GetTransform(), 0.2f, glm::vec3(0.3f), 1, 1.0f);
    punch.Play();
    // Counted after the first Play, so the punch's own tween is included and a replay must not
    // raise the number.
    const size_t live = tweens->ActiveTweenCount();
    Frames(4);
    EXPECT_NE(o.GetTransform().LocalScale(), glm::vec3(1.0f));
    punch.Play();  // restarts the same tween
    EXPECT_EQ(tweens->ActiveTweenCount(), live);
    Frames(30);
    uiblocks_test::ExpectNear(o.GetTransform().LocalScale(), {1, 1, 1});
    EXPECT_EQ(tweens->ActiveTweenCount(), live) << "kept after it completes";
}

TEST_F(AnimationsTest, TriggerChannelRaisesTheResponseAndLogsWhenAsked) {
    barkeep::AnimationTriggerId pour, wave, unknown;
    pour.SetIdentity("Pour", "test/Pour.json");
    wave.SetIdentity("Wave", "test/Wave.json");
    unknown.SetIdentity("Unknown", "test/Unknown.json");
    engine::SceneObject& o = world.CreateObject("Barkeep");
    o.SetActive(false);
    auto& channel = o.AddComponent<barkeep::AnimationEventsChannel>();
    int pours = 0, waves = 0;
    channel.Triggers().resize(3);
    channel.Triggers()[0].TriggerId = &pour;
    channel.Triggers()[0].Response.AddListener([&] { ++pours; });
    channel.Triggers()[1].TriggerId = &wave;
    channel.Triggers()[1].Response.AddListener([&] { ++waves; });
    channel.Triggers()[2].TriggerId = &pour;  // listed twice: the first record wins
    // Adds 100 so that a wrongly answered duplicate stands out: the total would not be 1.
    channel.Triggers()[2].Response.AddListener([&] { pours += 100; });
    channel.SetLogEvents(true);
    // Activation checks the list, so the duplicate is reported before a trigger is raised.
    o.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pour is listed twice"));

    channel.TriggerEvent(&pour);
    channel.TriggerEvent(&wave);
    // An id with no record raises no response and is logged as failed; the null id below raises
    // none either.
    channel.TriggerEvent(&unknown);
    channel.TriggerEvent(nullptr);
    EXPECT_EQ(pours, 1);
    EXPECT_EQ(waves, 1);
    EXPECT_TRUE(log.Contains("<color=green>Invoking Trigger Succeeded Pour</color>"));
    EXPECT_TRUE(log.Contains("<color=red>Invoking Trigger Failed  Unknown</color>"));

    channel.SetLogEvents(false);
    // Baseline for the quiet call: switching logging off must silence the message but still run
    // the response.
    const size_t lines = log.Count(engine::LogLevel::Message);
    channel.TriggerEvent(&wave);
    EXPECT_EQ(waves, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Message), lines);
}

}  // namespace
