/*
 * Checks that enter and exit events drive scale tweens on a separate visual object, through an
 * animator that keeps a count and through a simpler enter/exit animation. Objects are wired while
 * inactive, then movers cross the zone and enough steps pass for the tween to finish before the
 * scale is read.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "game/framework/triggers/InteractionTriggerAnimation.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/framework/triggers/SimpleTriggerAnimator.h"
#include "tests/game/triggers/TriggerScene.h"

namespace triggers_test {
namespace {

using engine::SceneObject;

class TriggerAnimationTest : public TriggerSceneTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    SceneObject& visual = world.CreateObject("Visual");

    barkeep::SimpleTrigger& Zone(SceneObject& o) {
        auto& trigger = o.AddComponent<barkeep::SimpleTrigger>();
        // The default mask covers layer 0, where movers start, so they need no layer setup.
        trigger.SetTriggerType(barkeep::TriggerType::Layer);
        return trigger;
    }
    float ScaleX() const { return visual.GetTransform().LocalScale().x; }
};

TEST_F(TriggerAnimationTest, AnimatorScalesUpAtOneInsideAndDownAtNone) {
    SceneObject& zone = InactiveZone("Zone");
    auto& animator = zone.AddComponent<barkeep::SimpleTriggerAnimator>();
    animator.SetTrigger(&Zone(zone));
    animator.SetAnimatedTransform(&visual.GetTransform());
    barkeep::ObjectScaleTweenSettings up;
    up.Duration = 0.1f;
    up.EndScale = glm::vec3(2.0f);
    // Copied after Duration is set, so both directions take 0.1 s. That is five steps of 0.02 s,
    // and the Steps(10) waits leave room to finish.
    barkeep::ObjectScaleTweenSettings down = up;
    down.EndScale = glm::vec3(0.5f);
    animator.SetScaleSettings(up, down);
    zone.SetActive(true);
    SceneObject& a = Mover("A");
    SceneObject& b = Mover("B");
    Steps(1);

    MoveTo(a, kInside);
    Steps(10);
    EXPECT_EQ(animator.Count(), 1);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    MoveTo(b, kInside);
    Steps(10);
    EXPECT_EQ(animator.Count(), 2);
    animator.PlayCollectEndAnimation();  // played directly, whatever the count
    Steps(10);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    MoveTo(b, kOutside);  // 2 -> 1 plays the scale-up again
    Steps(10);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    MoveTo(a, kOutside);
    Steps(10);
    EXPECT_EQ(animator.Count(), 0);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
}

TEST_F(TriggerAnimationTest, InteractionAnimationScalesWhileEnabled) {
    SceneObject& zone = InactiveZone("Zone");
    auto& animation = zone.AddComponent<barkeep::InteractionTriggerAnimation>();
    animation.SetSimpleTrigger(&Zone(zone));
    animation.SetScaleTransform(&visual.GetTransform());
    zone.SetActive(true);
    SceneObject& a = Mover("A");
    Steps(1);

    MoveTo(a, kInside);
    // Twenty steps are 0.4 s, longer than the tween.
    Steps(20);  // default 0.25 s up to 4
    EXPECT_FLOAT_EQ(ScaleX(), 4.0f);
    MoveTo(a, kOutside);
    Steps(20);
    EXPECT_FLOAT_EQ(ScaleX(), 3.0f);

    // Only the animation is disabled; the trigger stays active, so an unchanged scale shows that
    // the animation ignored the enter.
    animation.SetEnabled(false);
    MoveTo(a, kInside);
    Steps(20);
    EXPECT_FLOAT_EQ(ScaleX(), 3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace triggers_test
