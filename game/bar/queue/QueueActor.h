#pragma once
// The queue-side face of anything that stands in a line (ActorQueue<T>). The queue places it,
// waits for its DestinationReached, calls Act() when it is at the front and moves on when it
// raises ActionFinished.
//
// Two ways of moving:
// - QueueActorNavmeshBase walks on the navigation mesh through a destination controller; on
//   reaching a place in line it turns, over _lookRotationAdjustDuration, to look along the line
//   and raises DestinationReached. Arrivals anywhere else (a seat, the exit) are not places in
//   line and raise nothing here.
// - QueueActorPathBase slides along the line's path with a BezierPathFollower and raises
//   DestinationReached when the follower does (on the next frame when it already stands at the
//   distance it is given, which the follower itself never reports).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace barkeep {

class Queue;
class CharacterControllerDestinationBase;
class BezierPathFollower;

class QueueActor : public engine::Component {
public:
    engine::Event<> ActionStarted;
    engine::Event<> ActionFinished;
    engine::Event<> DestinationReached;

    void SetActiveQueue(Queue* queue);
    Queue* ActiveQueue() const;

    virtual void RaiseDestinationReachedEvent() { DestinationReached.Raise(); }
    virtual void RaiseActionFinishedEvent() { ActionFinished.Raise(); }
    virtual void RaiseActionStartedEvent() { ActionStarted.Raise(); }
    // Called by the queue when this actor is at the front and may act.
    virtual void Act() = 0;

protected:
    friend struct QueueFields;
    engine::Handle<Queue> _activeQueue;
};

class QueueActorNavmeshBase : public QueueActor {
public:
    // Kills the standing turn and walks to `position` (no arrival callback).
    virtual void UpdateDestination(const glm::vec3& position);
    // Remembers the rotation that looks along `direction`, faced once the place is reached.
    virtual void UpdateLookDirection(const glm::vec3& direction);

    void OnEnable() override;
    void OnDisable() override;

    CharacterControllerDestinationBase* CharacterController() const;
    void SetCharacterController(CharacterControllerDestinationBase* controller);
    const glm::quat& StandingRotation() const { return _standingRotation; }
    // Whether the last destination given was a place in line not yet reached.
    bool IsGoingToQueuePlace() const { return _goingToQueuePlace; }

protected:
    friend struct QueueFields;
    virtual void OnCharacterControllerReachedDestination();
    // The character is sent somewhere that is not a place in line: its arrival is not one.
    void LeaveQueuePlace();
    void Listen();
    void StopListening();

    engine::Handle<CharacterControllerDestinationBase> _characterController;
    float _lookRotationAdjustDuration = 0.2f;
    glm::quat _standingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::tween::Tween _standingRotationTween;
    bool _goingToQueuePlace = false;
    engine::EventToken _reachedToken;
};

class QueueActorPathBase : public QueueActor {
public:
    // The follower's desired distance; already reached when it stands there.
    virtual void UpdateDistanceOnPath(float distance);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    BezierPathFollower* PathFollower() const;
    void SetPathFollower(BezierPathFollower* follower);

protected:
    friend struct QueueFields;
    virtual void OnCharacterControllerReachedDestination() { RaiseDestinationReachedEvent(); }
    void Listen();
    void StopListening();

    engine::Handle<BezierPathFollower> _bezierPathFollower;
    engine::EventToken _reachedToken;
    bool _reportArrivalNextFrame = false;
};

}  // namespace barkeep
