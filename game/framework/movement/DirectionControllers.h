#pragma once
// Direction controllers: the character is pushed every frame along _moveDirection with the
// capsule character controller (collide-and-slide), at _moveIntensity x BaseMoveSpeed. Nothing
// moves while the intensity is 0 or less. Off the ground the step falls by a whole gravity unit
// times _gravityMultiplier (not scaled by the frame time). With _updateRotation the character
// turns towards its direction, faster with speed when _moveSpeedAffectsRotationSpeed.
// UnitMovementDirection moves only while its unit is alive.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/movement/MoveSpeedStat.h"
#include "game/framework/movement/MovementInterfaces.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"
#include "game/framework/values/ValueReference.h"

namespace engine {
class CharacterController;
}

namespace barkeep {

class CharacterControllerDirectionBase : public engine::Component,
                                         public IMovingObject,
                                         public ICharacterMovementController {
public:
    // World gravity along y, metres per second squared.
    static constexpr float kGravityY = -9.81f;

    void OnUpdate() override;

    const glm::vec3& MoveDirection() const { return _moveDirection; }
    // The vertical part is dropped.
    void SetMoveDirection(const glm::vec3& direction) { _moveDirection = {direction.x, 0.0f, direction.z}; }
    float MoveIntensity() const override { return _moveIntensity; }
    void SetMoveIntensity(float intensity) { _moveIntensity = intensity; }
    float CurrentMoveSpeed() const override { return _moveIntensity * BaseMoveSpeed(); }
    float BaseMoveSpeed() const override = 0;
    bool HasDirection() const { return _moveDirection != glm::vec3(0.0f); }

    engine::CharacterController* Controller() const;
    void SetController(engine::CharacterController* controller);
    void SetRotation(bool updateRotation, bool moveSpeedAffectsRotationSpeed, float rotationSpeed);

protected:
    friend struct MovementFields;
    // The per-frame step: movement, then turning.
    virtual void Step();

    engine::Handle<engine::CharacterController> _characterController;
    float _gravityMultiplier = 1.0f;
    bool _updateRotation = true;
    bool _moveSpeedAffectsRotationSpeed = true;
    float _rotationSpeed = 360.0f;
    glm::vec3 _moveDirection{0.0f};
    float _moveIntensity = 0.0f;
};

class CharacterControllerDirection : public CharacterControllerDirectionBase {
public:
    float BaseMoveSpeed() const override { return _baseMoveSpeed.Value(); }
    FloatReference& BaseMoveSpeedReference() { return _baseMoveSpeed; }

private:
    friend struct MovementFields;
    FloatReference _baseMoveSpeed{1.0f};
};

class UnitMovementDirection : public CharacterControllerDirectionBase {
public:
    void OnCreate() override;
    // The unit's MoveSpeed; 0 (logged once) without one.
    float BaseMoveSpeed() const override;

protected:
    void Step() override;

private:
    UnitStat<float>* FindMoveSpeedStat() const { return _moveSpeed.Find(_unit, "UnitMovementDirection", this); }

    engine::Handle<barkeep::Unit> _unit;
    MoveSpeedStat _moveSpeed;
};

}  // namespace barkeep
