/*
 * Turns movement arrivals into the DestinationReached event that a line waits for. Both kinds of
 * actor subscribe to their mover while enabled and keep the token for unsubscribing. The walking
 * actor uses a flag to tell a place in line from other destinations, while the sliding actor
 * passes each arrival on and adds a delayed one when it is already in place.
 */
#include "game/bar/queue/QueueActor.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/queue/TurnTween.h"
// BezierPathFollower.h needs the direction controller complete (its inline setter).
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/movement/BezierPathFollower.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/movement/Rotation.h"
#include "engine/core/Log.h"

namespace barkeep {

// --- QueueActor ------------------------------------------------------------------------------

void QueueActor::SetActiveQueue(Queue* queue) { _activeQueue = queue; }
Queue* QueueActor::ActiveQueue() const { return _activeQueue.Get(); }

// --- QueueActorNavmeshBase -------------------------------------------------------------------

CharacterControllerDestinationBase* QueueActorNavmeshBase::CharacterController() const {
    return _characterController.Get();
}

void QueueActorNavmeshBase::SetCharacterController(CharacterControllerDestinationBase* controller) {
    // Must come before the handle changes, as StopListening unsubscribes from whichever controller
    // the handle holds.
    StopListening();
    _characterController = controller;
    // A disabled component is left unsubscribed; OnEnable subscribes it later.
    if (IsActiveAndEnabled()) Listen();
}

void QueueActorNavmeshBase::UpdateDestination(const glm::vec3& position) {
    if (_standingRotationTween.IsActive()) _standingRotationTween.Kill();
    _standingRotationTween = {};
    // Set before the walk is requested, so that an arrival reported during SetDestination would
    // still count as a place in line.
    _goingToQueuePlace = true;
    if (CharacterControllerDestinationBase* controller = _characterController.Get())
        controller->SetDestination(position);
    else
        engine::Log::Error("QueueActor: no destination controller to walk the line with", this);
}

// Only stores the rotation. The turn starts on arrival, so the direction has to be given before
// then to be used.
void QueueActorNavmeshBase::UpdateLookDirection(const glm::vec3& direction) {
    _standingRotation = FlatLookRotation(direction);
}

// Clears the flag, so the next arrival raises nothing to the line, and stops a standing turn that
// would otherwise keep rotating the character as it walks off.
void QueueActorNavmeshBase::LeaveQueuePlace() {
    _goingToQueuePlace = false;
    if (_standingRotationTween.IsActive()) _standingRotationTween.Kill();
    _standingRotationTween = {};
}

void QueueActorNavmeshBase::OnEnable() { Listen(); }
void QueueActorNavmeshBase::OnDisable() { StopListening(); }

void QueueActorNavmeshBase::Listen() {
    if (CharacterControllerDestinationBase* controller = _characterController.Get())
        _reachedToken = controller->DestinationReached.Subscribe(*this, [this] { OnCharacterControllerReachedDestination(); });
}

void QueueActorNavmeshBase::StopListening() {
    if (CharacterControllerDestinationBase* controller = _characterController.Get())
        controller->DestinationReached.Unsubscribe(_reachedToken);
    _reachedToken = {};
}

void QueueActorNavmeshBase::OnCharacterControllerReachedDestination() {
    if (!_goingToQueuePlace) return;
    // Cleared before the event is raised: a listener may answer with UpdateDestination, which sets
    // the flag again, and clearing it afterwards would lose that next arrival.
    _goingToQueuePlace = false;
    // The event below does not wait for this turn, so the actor may be asked to act while still
    // rotating.
    _standingRotationTween = TurnTo(GetTransform(), _standingRotation, _lookRotationAdjustDuration);
    RaiseDestinationReachedEvent();
}

// --- QueueActorPathBase ----------------------------------------------------------------------

BezierPathFollower* QueueActorPathBase::PathFollower() const { return _bezierPathFollower.Get(); }

void QueueActorPathBase::SetPathFollower(BezierPathFollower* follower) {
    StopListening();
    _bezierPathFollower = follower;
    if (IsActiveAndEnabled()) Listen();
}

// The pending report is overwritten on each call, so a new distance that is not yet reached
// cancels a report still waiting from the previous one.
void QueueActorPathBase::UpdateDistanceOnPath(float distance) {
    BezierPathFollower* follower = _bezierPathFollower.Get();
    if (!follower) {
        engine::Log::Error("QueueActor: no path follower to slide along the line with", this);
        return;
    }
    follower->SetDesiredDistanceOnPath(distance);
    // A follower already standing at the distance never reports it; report the arrival on the
    // next frame instead, once the queue listens.
    _reportArrivalNextFrame = follower->HasReachedDesiredDistance();
}

void QueueActorPathBase::OnUpdate() {
    if (!_reportArrivalNextFrame) return;
    // Cleared first, because a listener may call UpdateDistanceOnPath and request another report
    // for the following frame.
    _reportArrivalNextFrame = false;
    OnCharacterControllerReachedDestination();
}

void QueueActorPathBase::OnEnable() { Listen(); }
void QueueActorPathBase::OnDisable() { StopListening(); }

void QueueActorPathBase::Listen() {
    if (BezierPathFollower* follower = _bezierPathFollower.Get())
        _reachedToken = follower->DestinationReached.Subscribe(*this, [this] { OnCharacterControllerReachedDestination(); });
}

void QueueActorPathBase::StopListening() {
    if (BezierPathFollower* follower = _bezierPathFollower.Get()) follower->DestinationReached.Unsubscribe(_reachedToken);
    // An empty token keeps a later StopListening from reusing a subscription that has ended.
    _reachedToken = {};
}

}  // namespace barkeep
