/*
 * Plays small controllers for exact lengths of time and compares the recorded receiver calls and
 * log records with what should have fired. The fixture builds one looping state, and most tests
 * replace its events before or after spawning an animator. Edits made after spawning are followed
 * by MarkChanged and a new SetController, so that the animator starts over on the changed clip.
 * Time moves either through world frames or through one direct Advance, which puts many events
 * into a single step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTest.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using engine::ArgType;
using Strings = std::vector<std::string>;

class Events : public AnimTest {
protected:
    // A looping 1 s walk whose events are listed out of time order.
    Events() {
        engine::AnimationEvent hit = Event(0.0f, "Hit");
        hit.arg = ArgType::Int;
        hit.intArg = 3;
        Layer("Base").states = {State("Walk", 1.0f, true, {Event(0.75f, "RightStep"), hit, Event(0.25f, "LeftStep")})};
    }
    // Looked up anew on each call, because adding a layer can move the vector's elements and leave
    // an older reference dangling.
    engine::AnimatorState& Walk() { return controller->layers[0].states[0]; }
};

TEST_F(Events, FireInTimeOrderOncePerLoopPass) {
    Spawn();
    // Two full passes give three calls each. The third reaches its events at 2.0 s and 2.25 s but
    // not the one at 2.75 s, which makes eight.
    Frames(25, 0.1f);  // 2.5 s: the wrap at 1 s and 2 s included
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.Hit(3)", "Customer:Step.LeftStep", "Customer:Step.RightStep",
                                "Customer:Step.Hit(3)", "Customer:Step.LeftStep", "Customer:Step.RightStep",
                                "Customer:Step.Hit(3)", "Customer:Step.LeftStep"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(Events, LongFramesRunEveryPassAndNonLoopingClipsRunOnce) {
    Animator& a = Spawn();
    // Three full passes of three events make nine calls, and the Hit at 3.0 s is the tenth;
    // LeftStep at 3.25 s is not reached.
    a.Advance(3.1f);  // passes 0, 1, 2 and the start of 3
    EXPECT_EQ(Calls().size(), 10u);
    EXPECT_EQ(Calls().back(), "Customer:Step.Hit(3)");

    Calls().clear();
    Walk().clip.loop = false;
    controller->MarkChanged();
    a.SetController(controller.get());
    // 4 s over a 1 s clip: without looping, the three events still run just once.
    Frames(40, 0.1f);
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.Hit(3)", "Customer:Step.LeftStep", "Customer:Step.RightStep"}));

    // Past the pass limit only the last passes run.
    Calls().clear();
    Walk().clip.loop = true;
    Walk().clip.duration = 0.01f;
    // One event per pass makes the number of calls equal to the number of passes run.
    Walk().clip.events = {Event(0.005f, "LeftStep")};
    controller->MarkChanged();
    a.SetController(controller.get());
    // 10.007 s is 1000 passes of 0.01 s plus 0.007 s, which lies past the event at 0.005 s. Far
    // more passes are due than kMaxPassesPerFrame allows, so the count must equal the limit.
    a.Advance(10.007f);  // about 1000 passes, the last one past its event
    EXPECT_EQ(Calls().size(), static_cast<size_t>(Animator::kMaxPassesPerFrame));
}

TEST_F(Events, OnlyTheAnimatorsOwnObjectReceives) {
    engine::SceneObject& bar = world.CreateObject("Bar");
    bar.AddComponent<StepReceiver>();
    Animator& a = Spawn("Customer", &bar.GetTransform());
    // Added after the StepReceiver from Spawn, which is why Step comes before Other in the
    // expected calls.
    a.GetObject().AddComponent<OtherReceiver>();
    engine::SceneObject& hand = world.CreateObject("Hand", &a.GetTransform());
    hand.AddComponent<StepReceiver>();
    hand.AddComponent<OtherReceiver>();
    Walk().clip.events = {Event(0.25f, "LeftStep")};
    controller->MarkChanged();
    a.SetController(controller.get());

    Frames(3, 0.1f);
    // Every receiver on the object, in component order; none on the parent or the child.
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.LeftStep", "Customer:Other.LeftStep"}));
}

TEST_F(Events, ArgumentsReachTheMethodsThatTakeThem) {
    // The event holds only a raw pointer to this asset, so it has to live until Advance has run.
    auto kick = std::make_unique<TriggerId>();
    kick->SetIdentity("Kick", "anim/Kick.json");
    engine::AnimationEvent hitFloat = Event(0.1f, "Hit");
    hitFloat.arg = ArgType::Float;
    hitFloat.floatArg = 1.5f;
    engine::AnimationEvent say = Event(0.2f, "Say");
    say.arg = ArgType::String;
    say.stringArg = "cheers";
    engine::AnimationEvent trigger = Event(0.3f, "TriggerEvent");
    trigger.arg = ArgType::Object;
    trigger.objectArg = kick.get();
    engine::AnimationEvent hitInt = Event(0.4f, "Hit");
    hitInt.arg = ArgType::Int;
    hitInt.intArg = 8;
    // Set before Spawn hands the controller to the animator, so no MarkChanged is needed here.
    Walk().clip.events = {hitFloat, say, trigger, hitInt};
    Animator& a = Spawn();
    a.GetObject().AddComponent<OtherReceiver>();

    a.Advance(0.5f);
    // Hit(int) and Hit(float) share a name; each event reaches the one its argument fits.
    EXPECT_EQ(Calls(), (Strings{"Customer:Other.Hit(1.500000)", "Customer:Step.Say(cheers)",
                                "Customer:Step.TriggerEvent(Kick)", "Customer:Step.Hit(8)"}));
    // A float event passing over Hit(int) is no mismatch as long as another receiver on the object
    // takes it.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(Events, MissingOrMismatchedReceiversWarnOncePerClipEvent) {
    engine::AnimationEvent wrongArg = Event(0.5f, "Hit");
    // The one Hit on this object takes an int, so the method is found by name but its argument
    // does not fit.
    wrongArg.arg = ArgType::String;
    Walk().clip.events = {Event(0.2f, "AttackNearbyEnemyUnits"), wrongArg, Event(0.6f, "OnSlapAnimationFinish"),
                          Event(0.8f, "LeftStep")};
    Animator& a = Spawn();
    // 3.5 s: LeftStep at 0.8 s runs in three passes, and the fourth would need 3.8 s. The failing
    // events come round again in each pass but may warn only the first time.
    Frames(35, 0.1f);  // three passes
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.LeftStep", "Customer:Step.LeftStep", "Customer:Step.LeftStep"}));
    EXPECT_EQ(Warnings("animation event 'AttackNearbyEnemyUnits' of clip 'WalkClip' (state 'Walk', layer 0) has no "
                       "receiver on 'Customer'"),
              1u);
    EXPECT_EQ(Warnings("'OnSlapAnimationFinish'"), 1u);
    EXPECT_EQ(Warnings("animation event 'Hit' of clip 'WalkClip' (state 'Walk', layer 0) gives string, but "
                       "StepReceiver.Hit takes int on 'Customer'"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
    // Each animator warns for itself.
    Animator& b = Spawn("Waiter");
    // 0.3 s reaches only the event at 0.2 s. It has already warned for Customer on the same
    // controller, yet must warn again for Waiter.
    b.Advance(0.3f);
    EXPECT_EQ(Warnings("has no receiver on 'Waiter'"), 1u);
    EXPECT_TRUE(a.IsActiveAndEnabled());
}

TEST_F(Events, ThrowingReceiverIsLoggedAndTheRestStillRuns) {
    Walk().clip.events = {Event(0.2f, "Explode"), Event(0.4f, "LeftStep")};
    Animator& a = Spawn();
    a.GetObject().AddComponent<OtherReceiver>();
    // 1.5 s reaches both events twice, at 0.2, 0.4, 1.2 and 1.4 s. Each Explode throws in
    // StepReceiver, giving two errors, while OtherReceiver's Explode still follows in the same
    // event.
    Frames(15, 0.1f);
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.Explode", "Customer:Other.Explode", "Customer:Step.LeftStep",
                                "Customer:Other.LeftStep", "Customer:Step.Explode", "Customer:Other.Explode",
                                "Customer:Step.LeftStep", "Customer:Other.LeftStep"}));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2u);
    bool found = false;
    for (const engine::LogRecord& r : log.Sink().Records())
        if (r.level == engine::LogLevel::Error && r.text.find("receiver blew up") != std::string::npos)
            found = found || r.context == "Customer";
    EXPECT_TRUE(found);
    // The exceptions cost no playing time: 1.5 s of a 1 s clip is a normalized time of 1.5.
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 1.5f, 1e-4f);
}

TEST_F(Events, ReceiverStoppingTheAnimatorEndsTheFrameEvents) {
    Walk().clip.events = {Event(0.2f, "StopAnimating"), Event(0.4f, "LeftStep")};
    Animator& a = Spawn();
    // One step covers both events, so LeftStep at 0.4 s was already due when the receiver switched
    // the animator off, and it must still be dropped.
    a.Advance(0.5f);
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.StopAnimating"}));
    EXPECT_FALSE(a.Enabled());
    // A disabled animator ignores even a direct Advance.
    a.Advance(0.5f);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(Events, OverlayLayersRunEventsOnlyWithWeight) {
    Layer("Holding", 0.0f).states = {State("Carry", 1.0f, true, {Event(0.5f, "RightStep")})};
    // With the base layer's events gone, any recorded call must come from the overlay.
    Walk().clip.events.clear();
    Animator& a = Spawn();
    // A full pass at weight 0 goes by the event at 0.5 s without a call.
    a.Advance(1.0f);
    EXPECT_TRUE(Calls().empty());
    a.SetLayerWeight(1, 0.5f);
    // Another full second passes the event exactly once. The single call shows that the one
    // skipped at weight 0 is not made up for later.
    a.Advance(1.0f);
    EXPECT_EQ(Calls(), (Strings{"Customer:Step.RightStep"}));
}

}  // namespace
}  // namespace animtest
