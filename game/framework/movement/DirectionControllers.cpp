/*
 * Pushes a character capsule along a set direction and turns the character to face it. Callers set
 * direction and intensity separately, and both persist until changed, so one call can keep a
 * character walking. OnUpdate runs the virtual Step, which the unit version overrides to put a
 * condition in front of the shared movement.
 */
#include "game/framework/movement/DirectionControllers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/framework/movement/Rotation.h"

namespace barkeep {

engine::CharacterController* CharacterControllerDirectionBase::Controller() const {
    return _characterController.Get();
}
void CharacterControllerDirectionBase::SetController(engine::CharacterController* controller) {
    _characterController = controller;
}

void CharacterControllerDirectionBase::SetRotation(bool updateRotation, bool moveSpeedAffectsRotationSpeed,
                                                   float rotationSpeed) {
    _updateRotation = updateRotation;
    _moveSpeedAffectsRotationSpeed = moveSpeedAffectsRotationSpeed;
    _rotationSpeed = rotationSpeed;
}

void CharacterControllerDirectionBase::OnUpdate() { Step(); }

void CharacterControllerDirectionBase::Step() {
    const float dt = engine::Time::DeltaTime();
    if (_moveIntensity > 0.0f) {
        engine::CharacterController* controller = _characterController.Get();
        if (controller) {
            // A displacement for this frame: intensity 0.5, base speed 4 and 0.02 s give 0.04. The
            // direction is not normalised here, so its length scales the step.
            glm::vec3 motion = _moveDirection * (_moveIntensity * BaseMoveSpeed() * dt);
            motion.y = controller->IsGrounded() ? 0.0f : kGravityY * _gravityMultiplier;
            controller->Move(motion);
        }
    }
    // Separate from the movement test, so a standing character can still turn if speed does not
    // affect rotation. A zero direction has no heading to face.
    if (_updateRotation && HasDirection()) {
        float maxDegrees = _rotationSpeed * dt;
        if (_moveSpeedAffectsRotationSpeed) maxDegrees *= _moveIntensity * BaseMoveSpeed();
        engine::Transform& t = GetTransform();
        t.SetRotation(RotateTowards(t.Rotation(), FlatLookRotation(_moveDirection), maxDegrees));
    }
}

void UnitMovementDirection::OnCreate() {
    _unit = GetObject().GetComponent<barkeep::Unit>();
    if (!_unit) engine::Log::Error("UnitMovementDirection: no Unit on the object", this);
}

float UnitMovementDirection::BaseMoveSpeed() const {
    UnitStat<float>* stat = FindMoveSpeedStat();
    return stat ? stat->Value() : 0.0f;
}

void UnitMovementDirection::Step() {
    const barkeep::Unit* unit = _unit.Get();
    // A dead unit neither moves nor turns, but its direction and intensity are kept, so
    // CurrentMoveSpeed can still be above 0.
    if (!unit || !unit->IsAlive()) return;
    CharacterControllerDirectionBase::Step();
}

}  // namespace barkeep
