#pragma once
// Input that steers controllers.
//
// DirectionalMovementInputProvider, every frame: with the joystick direction d of length m,
// the intensity is max(m, _minMoveIntensity) when m >= _inputThreshold, else 0 with no
// direction. The direction is d normalised, laid on the floor (x -> x, y -> z) and, with
// _accountForCameraRotation, turned by the main camera's yaw. With the defaults the character
// moves at full speed whenever the stick is pushed past 0.1.
//
// GroundClickDestinationProvider, every frame: when two or more touches are down and the first
// has just begun, casts a ray from the main camera through it and sends the target to the hit.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace barkeep {

class JoystickInputSO;
class CharacterControllerDirectionBase;
class CharacterControllerDestinationBase;

class DirectionalMovementInputProvider : public engine::Component {
public:
    void OnUpdate() override;
    void Configure(JoystickInputSO* input, CharacterControllerDirectionBase* target, bool accountForCameraRotation = true,
                   float inputThreshold = 0.1f, float minMoveIntensity = 1.0f);

private:
    friend struct MovementFields;
    engine::Handle<JoystickInputSO> _input;
    engine::Handle<CharacterControllerDirectionBase> _target;
    bool _accountForCameraRotation = true;
    float _inputThreshold = 0.1f;
    float _minMoveIntensity = 1.0f;
};

class GroundClickDestinationProvider : public engine::Component {
public:
    void OnUpdate() override;
    void SetTarget(CharacterControllerDestinationBase* target);

private:
    friend struct MovementFields;
    engine::Handle<CharacterControllerDestinationBase> _target;
};

}  // namespace barkeep
