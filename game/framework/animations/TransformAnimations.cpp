/*
 * Runs look, move and punch tweens on a target transform, each started by a Play call. Look and
 * move build a new tween for each Play and ease it by a curve or a named ease. The punch instead
 * keeps one tween, made when first needed, and rewinds it on later plays. An empty target or a
 * missing tween system ends a call without a tween.
 */
#include "game/framework/animations/TransformAnimations.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

namespace {
void EaseBy(engine::tween::Tween& tween, bool useCurve, const engine::AnimationCurve& curve, engine::Ease ease) {
    if (useCurve) tween.SetEase(curve);
    else
        tween.SetEase(ease);
}
}  // namespace

void TransformLookAnimation::Configure(engine::Transform* target, engine::Transform* lookAt, float duration) {
    _targetTransform = target;
    _lookAtTransform = lookAt;
    _duration = duration;
}

void TransformLookAnimation::Play() {
    // The position is read once here, so the target turns to where the other transform was at the
    // call and does not follow it.
    if (engine::Transform* lookAt = _lookAtTransform.Get()) Play(lookAt->Position());
}

void TransformLookAnimation::Play(const glm::vec3& point) {
    engine::Transform* target = _targetTransform.Get();
    if (!target) return;
    engine::tween::TweenSystem* tweens = RequireTweens("TransformLookAnimation");
    if (!tweens) return;
    engine::tween::Tween tween = tweens->LookAt(target->Owner(), point, _duration, _axisConstraint, {0, 1, 0});
    EaseBy(tween, _useAnimationCurve, _easeCurve, _ease);
}

void TransformMoveAnimation::Configure(engine::Transform* target, engine::Transform* destination, float duration,
                                       int ignoredAxis) {
    _targetTransform = target;
    _destination = destination;
    _duration = duration;
    _ignoredAxis = ignoredAxis;
}

void TransformMoveAnimation::Play() {
    if (engine::Transform* destination = _destination.Get()) Play(destination->Position());
}

void TransformMoveAnimation::Play(const glm::vec3& point) {
    engine::Transform* target = _targetTransform.Get();
    if (!target) return;
    engine::tween::TweenSystem* tweens = RequireTweens("TransformMoveAnimation");
    if (!tweens) return;
    glm::vec3 end = point;
    const glm::vec3 current = target->Position();
    // Each flagged axis keeps the target's present world coordinate. With _ignoredAxis 2 only the
    // y bit matches, so a move from (1, 5, 0) to (4, 0, 3) ends at (4, 5, 3); 5 is 1 + 4 and keeps
    // both x and z.
    for (int axis = 0; axis < 3; ++axis)
        if (_ignoredAxis & (1 << axis)) end[axis] = current[axis];
    engine::tween::Tween tween = tweens->Move(target->Owner(), end, _duration);
    EaseBy(tween, _useAnimationCurve, _easeCurve, _ease);
}

void TransformPunchScaleAnimation::Configure(engine::Transform* target, float duration, const glm::vec3& scale,
                                             int vibrato, float elasticity) {
    _targetTransform = target;
    _duration = duration;
    _scale = scale;
    _vibrato = vibrato;
    _elasticity = elasticity;
}

engine::tween::Tween TransformPunchScaleAnimation::CreateTween() {
    engine::Transform* target = _targetTransform.Get();
    // GetTween finds an empty result inactive, so it tries to create the tween again on its next
    // call.
    if (!target) return {};
    engine::tween::TweenSystem* tweens = RequireTweens("TransformPunchScaleAnimation");
    if (!tweens) return {};
    engine::tween::Tween tween = tweens->PunchScale(target->Owner(), _scale, _duration, _vibrato, _elasticity);
    // A finished tween has to stay alive, or Play would have nothing to restart.
    tween.SetAutoKill(false);
    return tween;
}

engine::tween::Tween TransformPunchScaleAnimation::GetTween() {
    // A tween killed from outside (its target's tweens were killed) is made again.
    if (!_tween.IsActive()) _tween = CreateTween();
    return _tween;
}

void TransformPunchScaleAnimation::Play() {
    engine::tween::Tween tween = GetTween();
    // Creation may have failed just now, in which case there is nothing to play.
    if (!tween.IsActive()) return;
    tween.Pause();
    tween.Restart();
}

void TransformPunchScaleAnimation::OnDestroy() {
    // With auto-kill off the tween does not go away on finishing, so its owner ends it here.
    if (_tween.IsActive()) _tween.Kill();
}

}  // namespace barkeep
