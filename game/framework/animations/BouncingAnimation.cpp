/*
 * Swings a target between local height zero and _bounceDistance with one endless yoyo tween.
 * OnEnable first ends the target's running tweens and resets its local position, then Bounce
 * starts the new tween from there.
 */
#include "game/framework/animations/BouncingAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void BouncingAnimation::Configure(engine::Transform* target, float distance, float duration) {
    _targetTransform = target;
    _bounceDistance = distance;
    _duration = duration;
}

void BouncingAnimation::OnEnable() {
    engine::Transform* target = _targetTransform.Get();
    if (target) {
        if (engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current()) {
            const engine::ObjectId id = target->Owner().Id();
            // A bounce left from an earlier enable would go on moving the target after the reset,
            // so it is killed first.
            if (tweens->IsTweening(id)) tweens->KillAll(id);
        }
        target->SetLocalPosition(glm::vec3(0.0f));
    }
    Bounce();
}

void BouncingAnimation::Bounce() {
    engine::Transform* target = _targetTransform.Get();
    if (!target) {
        engine::Log::Error("Target transform not assigned!", this);
        return;
    }
    engine::tween::TweenSystem* tweens = RequireTweens("BouncingAnimation");
    if (!tweens) return;
    // The end height is taken from the current y, so the reset must come before this: from 0 with
    // the default distance of 1, the target moves between 0 and 1.
    tweens->LocalMoveY(target->Owner(), target->LocalPosition().y + _bounceDistance, _duration)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

}  // namespace barkeep
