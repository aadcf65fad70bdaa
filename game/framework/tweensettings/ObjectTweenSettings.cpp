/*
 * Turns each settings record into a tween on the scene object that owns the given transform. Every
 * builder first asks RequireTweens for the system and returns an empty result before touching the
 * transform if there is none. The simple records make one tween and, except for the shake, ease it
 * themselves; the travel record combines two tweens in a sequence. The registrations at the end
 * expose the same fields to content by name.
 */
#include "game/framework/tweensettings/ObjectTweenSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

namespace {
// The tween system's calls take the owning object, not the transform, so each builder converts
// through here.
engine::Handle<engine::SceneObject> ObjectOf(engine::Transform& t) { return t.Owner(); }

// A null parent leaves the target under its present parent; it does not detach it. The true flag
// keeps the world position, so nothing jumps visibly at the moment of reparenting.
void Reparent(engine::Transform& target, engine::Transform* parent) {
    if (parent) target.SetParent(parent, true);
}
}  // namespace

engine::tween::Sequence ObjectTravelTweenSettings::CreateLocalMoveSequence(engine::Transform& objectTransform,
                                                                           const glm::vec3& finalLocalPosition,
                                                                           const glm::vec3& finalLocalEuler) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectTravelTweenSettings");
    // Leaving here also skips the immediate placement done for Spawn, so without a tween system
    // the object stays where it was.
    if (!tweens) return {};
    auto object = ObjectOf(objectTransform);

    engine::tween::Tween movement;
    switch (TravelType) {
        // The enum is written with its namespace because the member named TravelType hides it
        // inside this record.
        case barkeep::TravelType::Jump:
            movement = tweens->LocalJump(object, finalLocalPosition, AnimPower, AnimCount, Duration);
            break;
        case barkeep::TravelType::Move:
            movement = tweens->LocalMove(object, finalLocalPosition, Duration);
            break;
        case barkeep::TravelType::Spawn:
        // A stored value outside the enum is handled like Spawn, so movement is assigned on every
        // path.
        default:
            // The position is set at once, outside the tween; only the scale pulse takes time.
            objectTransform.SetLocalPosition(finalLocalPosition);
            // AnimPower is used on all three axes: 0.2 gives a punch of (0.2, 0.2, 0.2).
            // Elasticity is fixed at 1.
            movement = tweens->PunchScale(object, glm::vec3(AnimPower), Duration, AnimCount, 1.0f);
            break;
    }
    // Linear is set explicitly so that neither part's easing is compounded with the easing of the
    // sequence.
    movement.SetEase(engine::Ease::Linear);
    engine::tween::Tween rotation = tweens->LocalRotate(object, finalLocalEuler, RotationDuration);
    rotation.SetEase(engine::Ease::Linear);

    engine::tween::Sequence sequence = tweens->NewSequence();
    // Join starts the rotation together with the movement. With Duration 1 and RotationDuration
    // 0.5 the turn is finished halfway along the sequence's timeline; with the values swapped, the
    // turn outlasts the movement.
    sequence.Append(movement).Join(rotation);
    // NewSequence is given no object, so the sequence is tied to the travelling object's id here.
    sequence.SetTarget(object.Id());
    // Only one of the two easings is applied: Ease is ignored while UseCurve is on, and Curve
    // while it is off.
    if (UseCurve) {
        sequence.SetEase(Curve);
    } else {
        sequence.SetEase(Ease);
    }
    return sequence;
}

// Jumps to a world position, unlike CreateLocalTween, and leaves the parent alone.
engine::tween::Tween ObjectJumpTweenSettings::CreateTween(engine::Transform& target,
                                                          const glm::vec3& finalPosition) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectJumpTweenSettings");
    if (!tweens) return {};
    return tweens->Jump(ObjectOf(target), finalPosition, JumpPower, JumpCount, Duration).SetEase(Ease, EaseOvershoot);
}

engine::tween::Tween ObjectJumpTweenSettings::CreateLocalTween(engine::Transform& target,
                                                               const glm::vec3& finalPosition,
                                                               engine::Transform* parent) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectJumpTweenSettings");
    if (!tweens) return {};
    // Reparenting must come before the tween is built, because finalPosition is measured in the
    // new parent's space. It also comes after the check above, so a missing tween system leaves
    // the hierarchy unchanged.
    Reparent(target, parent);
    return tweens->LocalJump(ObjectOf(target), finalPosition, JumpPower, JumpCount, Duration)
        .SetEase(Ease, EaseOvershoot);
}

engine::tween::Tween ObjectMoveTweenSettings::CreateTween(engine::Transform& transform,
                                                          const glm::vec3& endPosition) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectMoveTweenSettings");
    if (!tweens) return {};
    return tweens->Move(ObjectOf(transform), endPosition, Duration).SetEase(Ease, EaseOvershoot);
}

// Follows the same order as the local jump: check the system, reparent if a parent is given, then
// move to a position in that parent's space.
engine::tween::Tween ObjectMoveTweenSettings::CreateLocalTween(engine::Transform& transform,
                                                               const glm::vec3& endLocalPosition,
                                                               engine::Transform* parent) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectMoveTweenSettings");
    if (!tweens) return {};
    Reparent(transform, parent);
    return tweens->LocalMove(ObjectOf(transform), endLocalPosition, Duration).SetEase(Ease, EaseOvershoot);
}

engine::tween::Tween ObjectPunchScaleTweenSettings::CreateTween(engine::Transform& transform) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectPunchScaleTweenSettings");
    if (!tweens) return {};
    return tweens->PunchScale(ObjectOf(transform), Punch, Duration, Vibrato, Elasticity).SetEase(Ease, EaseOvershoot);
}

// EndScale is the scale to arrive at, not a factor: with the default 1.1, an object at scale 2
// shrinks to 1.1.
engine::tween::Tween ObjectScaleTweenSettings::CreateTween(engine::Transform& transform) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectScaleTweenSettings");
    if (!tweens) return {};
    return tweens->Scale(ObjectOf(transform), EndScale, Duration).SetEase(Ease, EaseOvershoot);
}

engine::tween::Tween ObjectShakeTweenSettings::CreateTween(engine::Transform& transform) const {
    engine::tween::TweenSystem* tweens = RequireTweens("ObjectShakeTweenSettings");
    if (!tweens) return {};
    // Duration comes before Strength here, whereas PunchScale takes the punch first.
    return tweens->ShakePosition(ObjectOf(transform), Duration, Strength, Vibrato, Randomness, Snapping, FadeOut,
                                 RandomnessMode);
}

// The names in quotes identify the fields in stored content, so renaming a member should leave its
// string as it is. The local record passes the header's initial values as defaults, which means
// changing an initialiser changes the registered default too.
BARKEEP_REGISTER_RECORD(ObjectTravelTweenSettings) {
    ObjectTravelTweenSettings d;
    c.Field("TravelType", &ObjectTravelTweenSettings::TravelType, d.TravelType);
    c.Field("Duration", &ObjectTravelTweenSettings::Duration, d.Duration);
    c.Field("RotationDuration", &ObjectTravelTweenSettings::RotationDuration, d.RotationDuration);
    c.Field("AnimPower", &ObjectTravelTweenSettings::AnimPower, d.AnimPower);
    c.Field("AnimCount", &ObjectTravelTweenSettings::AnimCount, d.AnimCount);
    c.Field("UseCurve", &ObjectTravelTweenSettings::UseCurve, d.UseCurve);
    c.Field("Ease", &ObjectTravelTweenSettings::Ease, d.Ease);
    c.Field("Curve", &ObjectTravelTweenSettings::Curve, d.Curve);
}

BARKEEP_REGISTER_RECORD(ObjectJumpTweenSettings) {
    ObjectJumpTweenSettings d;
    c.Field("Duration", &ObjectJumpTweenSettings::Duration, d.Duration);
    c.Field("JumpPower", &ObjectJumpTweenSettings::JumpPower, d.JumpPower);
    c.Field("Ease", &ObjectJumpTweenSettings::Ease, d.Ease);
    c.Field("EaseOvershoot", &ObjectJumpTweenSettings::EaseOvershoot, d.EaseOvershoot);
    c.Field("JumpCount", &ObjectJumpTweenSettings::JumpCount, d.JumpCount);
}

BARKEEP_REGISTER_RECORD(ObjectMoveTweenSettings) {
    ObjectMoveTweenSettings d;
    c.Field("Duration", &ObjectMoveTweenSettings::Duration, d.Duration);
    c.Field("Ease", &ObjectMoveTweenSettings::Ease, d.Ease);
    c.Field("EaseOvershoot", &ObjectMoveTweenSettings::EaseOvershoot, d.EaseOvershoot);
}

BARKEEP_REGISTER_RECORD(ObjectPunchScaleTweenSettings) {
    ObjectPunchScaleTweenSettings d;
    c.Field("Duration", &ObjectPunchScaleTweenSettings::Duration, d.Duration);
    c.Field("Punch", &ObjectPunchScaleTweenSettings::Punch, d.Punch);
    c.Field("Vibrato", &ObjectPunchScaleTweenSettings::Vibrato, d.Vibrato);
    c.Field("Elasticity", &ObjectPunchScaleTweenSettings::Elasticity, d.Elasticity);
    c.Field("Ease", &ObjectPunchScaleTweenSettings::Ease, d.Ease);
    c.Field("EaseOvershoot", &ObjectPunchScaleTweenSettings::EaseOvershoot, d.EaseOvershoot);
}

BARKEEP_REGISTER_RECORD(ObjectScaleTweenSettings) {
    ObjectScaleTweenSettings d;
    c.Field("Duration", &ObjectScaleTweenSettings::Duration, d.Duration);
    c.Field("EndScale", &ObjectScaleTweenSettings::EndScale, d.EndScale);
    c.Field("Ease", &ObjectScaleTweenSettings::Ease, d.Ease);
    c.Field("EaseOvershoot", &ObjectScaleTweenSettings::EaseOvershoot, d.EaseOvershoot);
}

// No Ease fields are listed because this record has none.
BARKEEP_REGISTER_RECORD(ObjectShakeTweenSettings) {
    ObjectShakeTweenSettings d;
    c.Field("Duration", &ObjectShakeTweenSettings::Duration, d.Duration);
    c.Field("Strength", &ObjectShakeTweenSettings::Strength, d.Strength);
    c.Field("Vibrato", &ObjectShakeTweenSettings::Vibrato, d.Vibrato);
    c.Field("Randomness", &ObjectShakeTweenSettings::Randomness, d.Randomness);
    c.Field("Snapping", &ObjectShakeTweenSettings::Snapping, d.Snapping);
    c.Field("FadeOut", &ObjectShakeTweenSettings::FadeOut, d.FadeOut);
    c.Field("RandomnessMode", &ObjectShakeTweenSettings::RandomnessMode, d.RandomnessMode);
}

}  // namespace barkeep
