/*
 * Links a character's movement and carrying state to its animator. Each component looks up its
 * source interface once, in OnCreate, and keeps a handle that is tested on use, so a missing
 * source logs an error and leaves the component idle or reporting 0. The speed is written every
 * frame, while the hands react only to a change in what is held.
 */
#include "game/framework/movement/CharacterAnimation.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "game/framework/carrying/AnimatorLayerRaiser.h"
#include "game/framework/carrying/IResourceHolder.h"
#include "game/framework/movement/MovementInterfaces.h"

namespace barkeep {

// --- speed parameter ------------------------------------------------------------------------

void CharacterAnimationController::Configure(engine::Animator* animator, engine::SceneObject* controllerObject,
                                             std::string speedParameterName) {
    _animator = animator;
    _characterControllerObject = controllerObject;
    _speedParameterName = std::move(speedParameterName);
}

void CharacterAnimationController::OnCreate() {
    if (engine::SceneObject* o = _characterControllerObject.Get()) _controller = o->GetComponent<ICharacterMovementController>();
    if (!_controller) engine::Log::Error("CharacterAnimationController: no movement controller on the given object", this);
}

// The name is hashed once, so Configure has to run before the first frame; a name set later leaves
// the old hash in use.
void CharacterAnimationController::OnStart() { _speedParameterHash = engine::Animator::StringToHash(_speedParameterName); }

void CharacterAnimationController::OnUpdate() {
    engine::Animator* animator = _animator.Get();
    ICharacterMovementController* controller = _controller.Get();
    if (animator && controller) animator->SetFloat(_speedParameterHash, controller->CurrentMoveSpeed());
}

// --- intensity ------------------------------------------------------------------------------

void CharacterMoveIntensityTracker::OnCreate() {
    _movingObject = GetObject().GetComponent<IMovingObject>();
    if (!_movingObject) engine::Log::Error("CharacterMoveIntensityTracker: no moving object on the object", this);
}

float CharacterMoveIntensityTracker::MoveIntensity() const {
    const IMovingObject* moving = _movingObject.Get();
    if (!moving) return 0.0f;
    const float base = moving->BaseMoveSpeed();
    // Speed 3 on a base of 4 gives 0.75. A base of 0 gives 0 instead of a division by zero.
    return base != 0.0f ? moving->CurrentMoveSpeed() / base : 0.0f;
}

// --- upper body -----------------------------------------------------------------------------

void CharacterAnimationUpperBodyController::Configure(engine::Animator* animator, float tweenTime) {
    _animator = animator;
    _tweenTime = tweenTime;
}

void CharacterAnimationUpperBodyController::OnCreate() {
    _resourceHolder = GetObject().GetComponent<IResourceHolder>();
    if (!_resourceHolder)
        engine::Log::Error("CharacterAnimationUpperBodyController: nothing on the object holds resources", this);
}

void CharacterAnimationUpperBodyController::OnUpdate() {
    const IResourceHolder* holder = _resourceHolder.Get();
    if (!holder) return;
    const bool has = holder->HasResource();
    // Acts on changes only, so a running tween is not restarted every frame. The stored state
    // begins as false, so a holder that starts empty triggers no tween.
    if (has == _hasResource) return;
    _hasResource = has;
    RaiseHands(has);
}

// Does not touch _hasResource, so a direct call from outside lasts until the holder next changes
// between empty and holding.
void CharacterAnimationUpperBodyController::RaiseHands(bool up) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // Two live tweens would write the same layer weight against each other, as when an item is
    // dropped before the hands are fully up.
    if (_tween.IsActive()) _tween.Kill();
    _tween = TweenLayerWeight(*animator, kUpperBodyLayer, up ? 1.0f : 0.0f, _tweenTime);
}

void CharacterAnimationUpperBodyController::OnDestroy() {
    // Keeps a raise in progress from driving the layer after this component is gone.
    if (_tween.IsActive()) _tween.Kill();
}

}  // namespace barkeep
