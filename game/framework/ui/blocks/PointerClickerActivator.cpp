/*
 * Switches a finger object and an endless button pulse on and off. Finger and button are each
 * optional, and Configure only stores them, so it should come before Activate.
 */
#include "game/framework/ui/blocks/PointerClickerActivator.h"

#include "engine/tween/TweenSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void PointerClickerActivator::Configure(engine::SceneObject* finger, engine::Transform* button,
                                        const ObjectScaleTweenSettings& settings) {
    _fingerClickAnimation = finger;
    _buttonTransform = button;
    _buttonScaleSettings = settings;
}

void PointerClickerActivator::Activate() {
    if (engine::SceneObject* finger = _fingerClickAnimation.Get()) finger->SetActive(true);
    engine::Transform* button = _buttonTransform.Get();
    if (!button) return;
    // The record already eases the tween with its own ease.
    _buttonScaleSettings.CreateTween(*button).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void PointerClickerActivator::Deactivate() {
    if (engine::SceneObject* finger = _fingerClickAnimation.Get()) finger->SetActive(false);
    engine::Transform* button = _buttonTransform.Get();
    if (!button) return;
    // Current() is used directly, so a missing system logs nothing and the scale is still reset.
    // KillAll goes by the owner's id, so it is not limited to the pulse.
    if (engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current())
        tweens->KillAll(button->Owner().Id());
    // Reset after the kill; a pulse still running would overwrite this scale.
    button->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace barkeep
