#pragma once
// Destination controllers: a navigation agent walks the character to a point and the controller
// reports arrival once per SetDestination.
//
// The agent's speed is _moveIntensity x BaseMoveSpeed, applied on the first frame, when enabled,
// whenever MoveIntensity is set and whenever the speed source changes (a FloatReference for
// CharacterControllerDestination, the unit's MoveSpeed stat for UnitMovementDestination). Every
// frame: turn (only for RotationUpdater::Controller), then check arrival with the agent's
// arrival test; on arrival raise DestinationReached, then the one-time callback. A destination
// that cannot be reached leaves the controller travelling.

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/movement/MoveSpeedStat.h"
#include "game/framework/movement/MovementInterfaces.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"
#include "game/framework/values/ValueReference.h"

namespace engine::nav {
class NavMeshAgent;
}

namespace barkeep {

class CharacterControllerDestinationBase : public engine::Component,
                                           public IMovingObject,
                                           public ICharacterMovementController {
public:
    enum class RotationUpdater : int { None = 0, Controller = 1, Agent = 2 };

    engine::Event<> DestinationReached;

    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

    float MoveIntensity() const override { return _moveIntensity; }
    void SetMoveIntensity(float intensity);
    float CurrentMoveSpeed() const override;
    float BaseMoveSpeed() const override = 0;

    void SetDestination(const glm::vec3& position, std::function<void()> onReach = {});
    void ClearOneTimeDestinationReachCallback() { _oneTimeDestinationReachedCallback = nullptr; }
    float RemainingDistance() const;
    float StoppingDistance() const;
    void SetStoppingDistance(float distance);
    RotationUpdater RotationUpdateHandler() const { return _rotationUpdater; }
    void SetRotationUpdateHandler(RotationUpdater updater);
    bool UpdateRotation() const { return _rotationUpdater == RotationUpdater::Controller; }
    bool IsMoving() const;
    bool HasReachedDestination() const { return _reachedDestination; }
    void UpdateAgentSpeed();

    engine::nav::NavMeshAgent* Agent() const;
    void SetAgent(engine::nav::NavMeshAgent* agent);
    void SetRotation(bool moveSpeedAffectsRotationSpeed, float rotationSpeed);

protected:
    friend struct MovementFields;
    void Turn();
    void CheckArrival();

    engine::Handle<engine::nav::NavMeshAgent> _agent;
    RotationUpdater _rotationUpdater = RotationUpdater::None;
    bool _moveSpeedAffectsRotationSpeed = true;
    float _rotationSpeed = 360.0f;
    float _moveIntensity = 1.0f;
    bool _reachedDestination = true;
    std::function<void()> _oneTimeDestinationReachedCallback;
};

class CharacterControllerDestination : public CharacterControllerDestinationBase {
public:
    float BaseMoveSpeed() const override { return _baseMoveSpeed.Value(); }
    void OnEnable() override;
    void OnDisable() override;
    FloatReference& BaseMoveSpeedReference() { return _baseMoveSpeed; }

private:
    friend struct MovementFields;
    FloatReference _baseMoveSpeed{1.0f};
    engine::EventToken _speedToken;
};

class UnitMovementDestination : public CharacterControllerDestinationBase {
public:
    // The unit's MoveSpeed; 0 (logged once) without one.
    float BaseMoveSpeed() const override;
    void OnEnable() override;
    void OnDisable() override;
    void SetUnit(barkeep::Unit* unit) { _unit = unit; }

private:
    friend struct MovementFields;
    UnitStat<float>* FindMoveSpeedStat() const { return _moveSpeed.Find(_unit, "UnitMovementDestination", this); }

    engine::Handle<barkeep::Unit> _unit;
    MoveSpeedStat _moveSpeed;
    engine::EventToken _speedToken;
};

}  // namespace barkeep
