#pragma once
// Designer records describing the tweens the game plays on transforms. A component embeds one
// as a field and asks it for the tween; every tween is built in the current tween system and
// starts at its next update, so callers attach callbacks after creation. Without a tween
// system an error is logged and an empty (inactive) tween is returned.

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "game/framework/tweensettings/TravelType.h"

namespace barkeep {

// How an object travels to a local position and rotation (stacks receiving objects).
struct ObjectTravelTweenSettings {
    barkeep::TravelType TravelType = barkeep::TravelType::Jump;
    float Duration = 1.0f;
    float RotationDuration = 1.0f;
    float AnimPower = 1.0f;  // jump height, or the scale punch for Spawn
    int AnimCount = 1;       // number of jumps, or the punch vibrato for Spawn
    bool UseCurve = false;
    engine::EaseSpec Ease{engine::Ease::Linear};
    engine::AnimationCurve Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // The movement (jump, move, or placement plus scale punch) joined with a local rotation to
    // `finalLocalEuler` (degrees) over RotationDuration; the whole sequence is eased by Curve or
    // Ease. The parts run uneased inside it, so the sequence's easing is the one seen.
    engine::tween::Sequence CreateLocalMoveSequence(engine::Transform& objectTransform,
                                                    const glm::vec3& finalLocalPosition,
                                                    const glm::vec3& finalLocalEuler) const;
};

struct ObjectJumpTweenSettings {
    float Duration = 0.4f;
    float JumpPower = 1.0f;
    engine::Ease Ease = engine::Ease::Linear;
    float EaseOvershoot = 1.0f;
    int JumpCount = 1;

    engine::tween::Tween CreateTween(engine::Transform& target, const glm::vec3& finalPosition) const;
    // With a parent, the target is made its child first (keeping its world position); then the
    // jump goes to the local position.
    engine::tween::Tween CreateLocalTween(engine::Transform& target, const glm::vec3& finalPosition,
                                          engine::Transform* parent = nullptr) const;
};

struct ObjectMoveTweenSettings {
    float Duration = 0.25f;
    engine::Ease Ease = engine::Ease::InOutSine;
    float EaseOvershoot = 1.0f;

    engine::tween::Tween CreateTween(engine::Transform& transform, const glm::vec3& endPosition) const;
    engine::tween::Tween CreateLocalTween(engine::Transform& transform, const glm::vec3& endLocalPosition,
                                          engine::Transform* parent = nullptr) const;
};

struct ObjectPunchScaleTweenSettings {
    float Duration = 0.25f;
    glm::vec3 Punch{0.2f, 0.2f, 0.2f};
    int Vibrato = 10;
    float Elasticity = 1.0f;
    engine::Ease Ease = engine::Ease::InOutSine;
    float EaseOvershoot = 1.0f;

    engine::tween::Tween CreateTween(engine::Transform& transform) const;
};

struct ObjectScaleTweenSettings {
    float Duration = 0.25f;
    glm::vec3 EndScale{1.1f, 1.1f, 1.1f};
    engine::Ease Ease = engine::Ease::InOutSine;
    float EaseOvershoot = 1.0f;

    engine::tween::Tween CreateTween(engine::Transform& transform) const;
};

// A shake of the local position; the record sets no easing.
struct ObjectShakeTweenSettings {
    float Duration = 0.25f;
    glm::vec3 Strength{0.2f, 0.0f, 0.2f};
    int Vibrato = 40;
    float Randomness = 90.0f;  // degrees
    bool Snapping = false;
    bool FadeOut = true;
    engine::tween::ShakeMode RandomnessMode = engine::tween::ShakeMode::Full;

    engine::tween::Tween CreateTween(engine::Transform& transform) const;
};

}  // namespace barkeep
