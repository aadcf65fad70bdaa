// Content names of the shared scene-object animations.

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/animations/AnimationEventsChannel.h"
#include "game/framework/animations/AppearAnimation.h"
#include "game/framework/animations/BouncingAnimation.h"
#include "game/framework/animations/DelayedSharedAnimator.h"
#include "game/framework/animations/TransformAnimations.h"

namespace barkeep {

// Each function describes one class to its builder, and the lambda at the end passes them to the
// registry. Being a friend gives access to private fields such as those of AnimationEventsChannel.
// Where a third argument is given, it is the field's default value.
struct AnimationsFields {
    static void Appear(engine::ClassBuilder<AppearAnimation>& c) {
        c.Field("_delayOnScaleUp", &AppearAnimation::_delayOnScaleUp, 0.0f);
        c.Field("_scaleUpTime", &AppearAnimation::_scaleUpTime, 0.2f);
        c.Field("_scaleUpEase", &AppearAnimation::_scaleUpEase, engine::Ease::Linear);
        c.Field("_punchScaleValueMultiplier", &AppearAnimation::_punchScaleValueMultiplier, 0.2f);
        c.Field("_punchTime", &AppearAnimation::_punchTime, 0.2f);
        c.Field("_punchEase", &AppearAnimation::_punchEase, engine::Ease::Linear);
    }
    static void Bouncing(engine::ClassBuilder<BouncingAnimation>& c) {
        // Transform references get no default in these functions, because the object they point to
        // has to come from the content.
        c.Field("_targetTransform", &BouncingAnimation::_targetTransform);
        c.Field("_bounceDistance", &BouncingAnimation::_bounceDistance, 1.0f);
        c.Field("_duration", &BouncingAnimation::_duration, 1.0f);
    }
    static void Delayed(engine::ClassBuilder<DelayedSharedAnimator>& c) {
        c.Field("_animation", &DelayedSharedAnimator::_animation);
        c.Field("_animatedTransform", &DelayedSharedAnimator::_animatedTransform);
        c.Field("_delay", &DelayedSharedAnimator::_delay, 0.0f);
        // Registering a method gives content a name for it, just as Field does for data, so this
        // string must stay stable too.
        c.Method("Animate", &DelayedSharedAnimator::Animate);
    }
    static void Look(engine::ClassBuilder<TransformLookAnimation>& c) {
        c.Field("_targetTransform", &TransformLookAnimation::_targetTransform);
        c.Field("_lookAtTransform", &TransformLookAnimation::_lookAtTransform);
        // The flag starts false and the ease below has a default, while the curve between them has
        // none, so content that turns the flag on should also supply a curve.
        c.Field("_useAnimationCurve", &TransformLookAnimation::_useAnimationCurve, false);
        c.Field("_easeCurve", &TransformLookAnimation::_easeCurve);
        c.Field("_ease", &TransformLookAnimation::_ease, engine::Ease::InOutSine);
        c.Field("_duration", &TransformLookAnimation::_duration, 1.0f);
        c.Field("_axisConstraint", &TransformLookAnimation::_axisConstraint);
        // The cast selects the Play that takes no arguments. Where a method has several overloads,
        // its bare address would be ambiguous to the Method template.
        c.Method("Play", static_cast<void (TransformLookAnimation::*)()>(&TransformLookAnimation::Play));
    }
    static void Move(engine::ClassBuilder<TransformMoveAnimation>& c) {
        c.Field("_targetTransform", &TransformMoveAnimation::_targetTransform);
        c.Field("_destination", &TransformMoveAnimation::_destination);
        c.Field("_useAnimationCurve", &TransformMoveAnimation::_useAnimationCurve, false);
        c.Field("_easeCurve", &TransformMoveAnimation::_easeCurve);
        c.Field("_ease", &TransformMoveAnimation::_ease, engine::Ease::InOutSine);
        c.Field("_duration", &TransformMoveAnimation::_duration, 1.0f);
        c.Field("_ignoredAxis", &TransformMoveAnimation::_ignoredAxis, 0);
        // Selects the overload without arguments, as for the look animation.
        c.Method("Play", static_cast<void (TransformMoveAnimation::*)()>(&TransformMoveAnimation::Play));
    }
    static void Punch(engine::ClassBuilder<TransformPunchScaleAnimation>& c) {
        c.Field("_targetTransform", &TransformPunchScaleAnimation::_targetTransform);
        c.Field("_duration", &TransformPunchScaleAnimation::_duration, 0.2f);
        // The single-value constructor fills all three components, so the default is (0.2, 0.2,
        // 0.2), the same on each axis.
        c.Field("_scale", &TransformPunchScaleAnimation::_scale, glm::vec3(0.2f));
        c.Field("_vibrato", &TransformPunchScaleAnimation::_vibrato, 1);
        c.Field("_elasticity", &TransformPunchScaleAnimation::_elasticity, 1.0f);
        // No cast is needed while Play has a single form here; adding an overload would call for
        // the same cast as in Look and Move.
        c.Method("Play", &TransformPunchScaleAnimation::Play);
    }
    // The record's members are public, so this function does not depend on friendship. It
    // describes the elements of the channel's _triggers list.
    static void TriggerData(engine::ClassBuilder<AnimationTriggerData>& c) {
        c.Field("TriggerId", &AnimationTriggerData::TriggerId);
        c.Field("Response", &AnimationTriggerData::Response);
    }
    static void Channel(engine::ClassBuilder<AnimationEventsChannel>& c) {
        c.Field("_logEvents", &AnimationEventsChannel::_logEvents, false);
        // The field is a vector of AnimationTriggerData, so its content relies on that struct
        // being registered as well; keep the two registrations together.
        c.Field("_triggers", &AnimationEventsChannel::_triggers);
        // Unlike the Play overloads chosen above, this method takes an argument, the trigger id,
        // so whatever calls it by name has to supply one.
        c.Method("TriggerEvent", &AnimationEventsChannel::TriggerEvent);
    }
};

namespace {
// Runs during static initialization, so the classes register themselves without an explicit call.
// A new animation needs both a describe function above and a line in here.
[[maybe_unused]] const bool kRegistered = [] {
    using engine::Component;
    engine::Register<AppearAnimation, Component>("AppearAnimation", &AnimationsFields::Appear);
    engine::Register<BouncingAnimation, Component>("BouncingAnimation", &AnimationsFields::Bouncing);
    engine::Register<DelayedSharedAnimator, Component>("DelayedSharedAnimator", &AnimationsFields::Delayed);
    engine::Register<TransformLookAnimation, Component>("TransformLookAnimation", &AnimationsFields::Look);
    engine::Register<TransformMoveAnimation, Component>("TransformMoveAnimation", &AnimationsFields::Move);
    engine::Register<TransformPunchScaleAnimation, Component>("TransformPunchScaleAnimation",
                                                              &AnimationsFields::Punch);
    // Registered without a describe function because the asset adds no fields of its own; it
    // serves only as an identity to compare.
    engine::Register<AnimationTriggerId, engine::Asset>("AnimationTriggerId");
    // The base is void because the record is a plain struct, neither a component nor an asset.
    engine::Register<AnimationTriggerData, void>("AnimationTriggerData", &AnimationsFields::TriggerData);
    engine::Register<AnimationEventsChannel, Component>("AnimationEventsChannel", &AnimationsFields::Channel);
    return true;
}();
}  // namespace

}  // namespace barkeep
