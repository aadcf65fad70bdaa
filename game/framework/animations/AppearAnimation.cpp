/*
 * Shows an object by growing it from zero scale and then punching it once, as two chained tweens.
 * OnEnable records the current scale as the rest scale and starts the grow, whose completion
 * callback starts the punch on the same object. OnDisable kills whatever still runs on that object
 * and writes the rest scale back, so the next enable reads a full scale and not a half-grown one.
 */
#include "game/framework/animations/AppearAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void AppearAnimation::OnEnable() {
    engine::Transform& transform = GetObject().GetTransform();
    engine::tween::TweenSystem* tweens = RequireTweens("AppearAnimation");
    if (!tweens) return;
    // A re-enable cut short earlier has had its scale restored on disable, so this is the rest scale.
    _defaultScale = transform.LocalScale();
    // OnDisable writes the scale only once this is set, so an enable that stopped at the tween
    // system check leaves the object's own scale alone.
    _captured = true;
    const engine::ObjectId id = GetObject().Id();
    if (tweens->IsTweening(id)) tweens->KillAll(id);
    transform.SetLocalScale(glm::vec3(0.0f));
    // The completion callback captures this handle and plain copies, not the component, and tests
    // the handle before it punches.
    engine::Handle<engine::SceneObject> target(GetObject());
    const glm::vec3 punch = glm::vec3(1.0f) * _punchScaleValueMultiplier;
    const float punchTime = _punchTime;
    const engine::Ease punchEase = _punchEase;
    tweens->Scale(target, _defaultScale, _scaleUpTime)
        .SetEase(_scaleUpEase)
        .SetDelay(_delayOnScaleUp)
        .SetUpdate(true)
        .OnComplete([target, punch, punchTime, punchEase] {
            engine::tween::TweenSystem* system = engine::tween::TweenSystem::Current();
            if (!system || !target) return;
            system->PunchScale(target, punch, punchTime, 10, 1.0f).SetEase(punchEase).SetUpdate(true);
        });
}

void AppearAnimation::OnDisable() {
    if (engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current()) tweens->KillAll(GetObject().Id());
    if (_captured) GetObject().GetTransform().SetLocalScale(_defaultScale);
}

}  // namespace barkeep
