#pragma once
// Tweens of one target transform that designers trigger: turning to look at a point, moving to
// a point (keeping the axes flagged in _ignoredAxis), and a reusable punch of the scale.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace barkeep {

class TransformLookAnimation : public engine::Component {
public:
    // Looks at _lookAtTransform; nothing when it is empty.
    void Play();
    void Play(const glm::vec3& point);

    void Configure(engine::Transform* target, engine::Transform* lookAt, float duration);

private:
    friend struct AnimationsFields;
    engine::TransformRef _targetTransform;
    engine::TransformRef _lookAtTransform;
    bool _useAnimationCurve = false;
    engine::AnimationCurve _easeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ease _ease = engine::Ease::InOutSine;
    float _duration = 1.0f;
    engine::tween::AxisConstraint _axisConstraint = engine::tween::AxisConstraint::None;
};

// _ignoredAxis flags: 1 = x, 2 = y, 4 = z.
class TransformMoveAnimation : public engine::Component {
public:
    void Play();
    void Play(const glm::vec3& point);

    void Configure(engine::Transform* target, engine::Transform* destination, float duration, int ignoredAxis);

private:
    friend struct AnimationsFields;
    engine::TransformRef _targetTransform;
    engine::TransformRef _destination;
    bool _useAnimationCurve = false;
    engine::AnimationCurve _easeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ease _ease = engine::Ease::InOutSine;
    float _duration = 1.0f;
    int _ignoredAxis = 0;
};

class TransformPunchScaleAnimation : public engine::Component {
public:
    // Restarts the kept punch from its beginning.
    void Play();
    // The kept tween, created on first use with auto-kill off.
    virtual engine::tween::Tween GetTween();
    engine::tween::Tween CreateTween();

    void OnDestroy() override;
    void Configure(engine::Transform* target, float duration, const glm::vec3& scale, int vibrato, float elasticity);

private:
    friend struct AnimationsFields;
    engine::TransformRef _targetTransform;
    float _duration = 0.2f;
    glm::vec3 _scale{0.2f};
    int _vibrato = 1;
    float _elasticity = 1.0f;
    engine::tween::Tween _tween;
};

}  // namespace barkeep
