/*
 * Sends a character to a point through a navigation agent and watches that agent for arrival.
 * Speed is pushed to the agent when one of its factors changes, not recomputed every frame, so a
 * new speed source must call UpdateAgentSpeed itself. The derived controllers do this through a
 * subscription held from enable to disable. The per-frame work is limited to turning and the
 * arrival check, which share nothing but the agent.
 */
#include "game/framework/movement/DestinationControllers.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/framework/movement/Rotation.h"

namespace barkeep {

// --- base ---------------------------------------------------------------------------------

engine::nav::NavMeshAgent* CharacterControllerDestinationBase::Agent() const { return _agent.Get(); }
void CharacterControllerDestinationBase::SetAgent(engine::nav::NavMeshAgent* agent) { _agent = agent; }

void CharacterControllerDestinationBase::SetRotation(bool moveSpeedAffectsRotationSpeed, float rotationSpeed) {
    _moveSpeedAffectsRotationSpeed = moveSpeedAffectsRotationSpeed;
    _rotationSpeed = rotationSpeed;
}

// Hands the agent its initial speed and tells it whether to rotate the character, so that the
// agent and Turn do not both write the rotation.
void CharacterControllerDestinationBase::OnStart() {
    UpdateAgentSpeed();
    if (engine::nav::NavMeshAgent* agent = _agent.Get())
        agent->SetUpdateRotation(_rotationUpdater == RotationUpdater::Agent);
    else
        engine::Log::Error("CharacterControllerDestination: no navigation agent is set", this);
}

void CharacterControllerDestinationBase::OnEnable() {
    // Before the first start this is skipped, as OnStart applies the speed. Later enables need it
    // because the speed source may have changed while nothing was subscribed.
    if (IsStarted()) UpdateAgentSpeed();
}

void CharacterControllerDestinationBase::SetMoveIntensity(float intensity) {
    _moveIntensity = intensity;
    UpdateAgentSpeed();
}

void CharacterControllerDestinationBase::UpdateAgentSpeed() {
    // Intensity 0.5 with a base speed of 4 gives the agent a speed of 2.
    if (engine::nav::NavMeshAgent* agent = _agent.Get()) agent->SetSpeed(_moveIntensity * BaseMoveSpeed());
}

// Measured from the agent's velocity, so it can differ from the speed requested in
// UpdateAgentSpeed.
float CharacterControllerDestinationBase::CurrentMoveSpeed() const {
    const engine::nav::NavMeshAgent* agent = _agent.Get();
    return agent ? glm::length(agent->Velocity()) : 0.0f;
}

bool CharacterControllerDestinationBase::IsMoving() const { return CurrentMoveSpeed() > 0.0f; }

float CharacterControllerDestinationBase::RemainingDistance() const {
    const engine::nav::NavMeshAgent* agent = _agent.Get();
    // Without an agent the result is 0, which a caller cannot tell apart from having no distance
    // left.
    return agent ? agent->RemainingDistance() : 0.0f;
}

float CharacterControllerDestinationBase::StoppingDistance() const {
    const engine::nav::NavMeshAgent* agent = _agent.Get();
    return agent ? agent->StoppingDistance() : 0.0f;
}

void CharacterControllerDestinationBase::SetStoppingDistance(float distance) {
    if (engine::nav::NavMeshAgent* agent = _agent.Get()) agent->SetStoppingDistance(distance);
}

void CharacterControllerDestinationBase::SetRotationUpdateHandler(RotationUpdater updater) {
    _rotationUpdater = updater;
    if (engine::nav::NavMeshAgent* agent = _agent.Get()) agent->SetUpdateRotation(updater == RotationUpdater::Agent);
}

void CharacterControllerDestinationBase::SetDestination(const glm::vec3& position, std::function<void()> onReach) {
    // Replaces the callback of a journey still under way, which is then never called. Leaving out
    // onReach clears it too.
    _oneTimeDestinationReachedCallback = std::move(onReach);
    // Re-arms CheckArrival. With no agent the controller stays in this unreached state, since the
    // arrival check needs one.
    _reachedDestination = false;
    engine::nav::NavMeshAgent* agent = _agent.Get();
    if (!agent) {
        engine::Log::Error("CharacterControllerDestination: no navigation agent to send", this);
        return;
    }
    agent->SetDestination(position);
}

void CharacterControllerDestinationBase::OnUpdate() {
    Turn();
    CheckArrival();
}

void CharacterControllerDestinationBase::Turn() {
    if (_rotationUpdater != RotationUpdater::Controller) return;
    const engine::nav::NavMeshAgent* agent = _agent.Get();
    if (!agent) return;
    const glm::vec3 v = agent->Velocity();
    // The dot product is the squared speed, so turning stops below about 0.032 units per second,
    // where the velocity gives no dependable heading.
    if (glm::dot(v, v) <= 0.001f) return;
    float maxDegrees = _rotationSpeed * engine::Time::DeltaTime();
    // At 360 degrees per second and a 0.02 s frame the limit is 7.2 degrees; a speed of 2 doubles
    // it to 14.4.
    if (_moveSpeedAffectsRotationSpeed) maxDegrees *= CurrentMoveSpeed();
    engine::Transform& t = GetTransform();
    // The vertical velocity is dropped so that walking on a slope does not tilt the character.
    t.SetRotation(RotateTowards(t.Rotation(), FlatLookRotation({v.x, 0.0f, v.z}), maxDegrees));
}

void CharacterControllerDestinationBase::CheckArrival() {
    if (_reachedDestination) return;
    const engine::nav::NavMeshAgent* agent = _agent.Get();
    if (!agent || !agent->HasArrived()) return;
    // Set first, so that a SetDestination made by a listener can put it back to false and start a
    // new journey.
    _reachedDestination = true;
    DestinationReached.Raise();
    // The callback may set a new destination (and callback): take it out before calling.
    std::function<void()> callback = std::move(_oneTimeDestinationReachedCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // after the call would erase a callback set during it.
    _oneTimeDestinationReachedCallback = nullptr;
    if (callback) callback();
}

// --- speed from a value reference -----------------------------------------------------------

void CharacterControllerDestination::OnEnable() {
    // Subscribed before the base applies the speed. The lambda holds this, so OnDisable must
    // remove it.
    _speedToken = _baseMoveSpeed.SubscribeValueChanged([this](float) { UpdateAgentSpeed(); });
    CharacterControllerDestinationBase::OnEnable();
}

void CharacterControllerDestination::OnDisable() {
    if (_speedToken) _baseMoveSpeed.UnsubscribeValueChanged(_speedToken);
    // An empty token makes a repeated disable harmless.
    _speedToken = {};
}

// --- speed from the unit's MoveSpeed stat --------------------------------------------------

float UnitMovementDestination::BaseMoveSpeed() const {
    UnitStat<float>* stat = FindMoveSpeedStat();
    return stat ? stat->Value() : 0.0f;
}

void UnitMovementDestination::OnEnable() {
    // Without a stat there is nothing to subscribe to; the token stays empty and OnDisable has
    // nothing to undo.
    if (UnitStat<float>* stat = FindMoveSpeedStat())
        _speedToken = stat->ValueChanged.Subscribe([this](float) { UpdateAgentSpeed(); });
    CharacterControllerDestinationBase::OnEnable();
}

void UnitMovementDestination::OnDisable() {
    if (UnitStat<float>* stat = _moveSpeed.Cached(); stat && _speedToken)
        stat->ValueChanged.Unsubscribe(_speedToken);
    _speedToken = {};
}

}  // namespace barkeep
