#pragma once
// Animation glue of a walking character.
//  - CharacterAnimationController: every frame, the animator float _speedParameterName gets the
//    CurrentMoveSpeed of the ICharacterMovementController on _characterControllerObject.
//  - CharacterMoveIntensityTracker: CurrentMoveSpeed / BaseMoveSpeed of the IMovingObject on its
//    object; moving above 0.001.
//  - CharacterStepObserver: footstep animation events (LeftStep, RightStep) as notifications.
//  - CharacterAnimationUpperBodyController: tweens animator layer 1 to 1 while the
//    IResourceHolder on its object holds something, to 0 otherwise, over _tweenTime.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/framework/stacks/MoveIntensitySource.h"

namespace engine {
class Animator;
}

namespace barkeep {

class ICharacterMovementController;
class IMovingObject;
class IResourceHolder;

class CharacterAnimationController : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Configure(engine::Animator* animator, engine::SceneObject* controllerObject, std::string speedParameterName);

private:
    friend struct MovementFields;
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::SceneObject> _characterControllerObject;
    std::string _speedParameterName;
    engine::Handle<ICharacterMovementController> _controller;
    int _speedParameterHash = 0;
};

class CharacterMoveIntensityTracker : public MoveIntensitySource {
public:
    void OnCreate() override;
    float MoveIntensity() const override;
    bool IsMoving() const { return MoveIntensity() > 0.001f; }

private:
    engine::Handle<IMovingObject> _movingObject;
};

class CharacterStepObserver : public engine::Component {
public:
    engine::Event<> OnLeftStep;
    engine::Event<> OnRightStep;
    void LeftStep() { OnLeftStep.Raise(); }
    void RightStep() { OnRightStep.Raise(); }
};

class CharacterAnimationUpperBodyController : public engine::Component {
public:
    static constexpr int kUpperBodyLayer = 1;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void RaiseHands(bool up);
    void Configure(engine::Animator* animator, float tweenTime);

private:
    friend struct MovementFields;
    engine::Handle<engine::Animator> _animator;
    float _tweenTime = 0.25f;
    engine::Handle<IResourceHolder> _resourceHolder;
    bool _hasResource = false;
    engine::tween::Tween _tween;
};

}  // namespace barkeep
