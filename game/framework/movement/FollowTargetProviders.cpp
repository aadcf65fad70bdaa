/*
 * Keeps a movement controller chasing a transform by re-aiming it from a repeating routine. The
 * base class owns the routine and its timing, and the derived classes supply Provide for one kind
 * of controller each. Distance feeds a curve and the result becomes the intensity, which lets the
 * character slow down as it closes in. Stopping the routine leaves the controller with the last
 * values it was given.
 */
#include "game/framework/movement/FollowTargetProviders.h"

#include <glm/geometric.hpp>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/movement/DirectionControllers.h"

namespace barkeep {

// A curve tail of 0.04 becomes a full stop instead of a crawl, while 0.06 passes unchanged.
float FollowIntensity(float curveValue) { return curveValue <= 0.05f ? 0.0f : curveValue; }

void FollowTargetProviderBase::OnStart() {
    if (_playOnStart) StartProviding();
}

bool FollowTargetProviderBase::IsProviding() const {
    // A handle may remain after its routine has ended, so the scheduler is asked as well.
    return _routine && GetWorld().Routines().IsRunning(_routine);
}

void FollowTargetProviderBase::StartProviding() {
    // Ensures that one loop at most runs per provider; calling this again restarts the loop.
    StopProviding();
    _routine = StartRoutine(ProvideLoop());
}

void FollowTargetProviderBase::StopProviding() {
    if (_routine) StopRoutine(_routine);
    _routine = {};
}

engine::Routine FollowTargetProviderBase::ProvideLoop() {
    for (;;) {
        // Runs ahead of the wait, so a long interval does not delay the first aim.
        Provide();
        switch (_updateMode) {
            case TargetUpdateMode::EveryPhysicsStep:
                co_await engine::NextPhysicsStep{};
                break;
            case TargetUpdateMode::PerInterval:
                co_await engine::WaitSeconds{_updateInterval};
                break;
            case TargetUpdateMode::EveryFrame:
            // An unknown mode value also waits a frame. Without a wait the loop would never give
            // control back.
            default:
                co_await engine::NextFrame{};
                break;
        }
    }
}

void FollowTargetDestinationProvider::Configure(CharacterControllerDestinationBase* controller,
                                                const engine::AnimationCurve& speedByRemainingDistance) {
    _controller = controller;
    _speedByRemainingDistance = speedByRemainingDistance;
}

void FollowTargetDestinationProvider::Provide() {
    engine::Transform* follow = _followTransform.Get();
    CharacterControllerDestinationBase* controller = _controller.Get();
    if (!follow || !controller) return;
    // Passes no callback, so each round clears a one-time callback set elsewhere and marks the
    // destination as not reached.
    controller->SetDestination(follow->Position());
    // The curve input is the distance to the stopping edge: 5 remaining with a stopping distance
    // of 2 gives 3. Inside that edge it is negative.
    const float x =
        _speedByRemainingDistance.Evaluate(controller->RemainingDistance() - controller->StoppingDistance());
    controller->SetMoveIntensity(FollowIntensity(x));
}

void FollowTargetDirectionProvider::Configure(CharacterControllerDirection* controller,
                                              const engine::AnimationCurve& speedByRemainingDistance,
                                              float stoppingDistance) {
    _controller = controller;
    _speedByRemainingDistance = speedByRemainingDistance;
    _stoppingDistance = stoppingDistance;
}

void FollowTargetDirectionProvider::Provide() {
    engine::Transform* follow = _followTransform.Get();
    CharacterControllerDirection* controller = _controller.Get();
    if (!follow || !controller) return;
    const glm::vec3 delta = follow->Position() - controller->GetTransform().Position();
    // Height counts here: an offset of 3 across and 4 up gives 5, although SetMoveDirection then
    // drops the vertical part.
    const float distance = glm::length(delta);
    // Standing on the target gives no direction, and dividing by a length near zero would give
    // unusable values.
    controller->SetMoveDirection(distance < 0.00001f ? glm::vec3(0.0f) : delta / distance);
    const float x = _speedByRemainingDistance.Evaluate(distance - _stoppingDistance);
    controller->SetMoveIntensity(FollowIntensity(x));
}

}  // namespace barkeep
