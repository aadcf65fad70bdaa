#pragma once
// A line of actors (T derives from QueueActor) that serves one actor at a time.
//
// Places: place i (0 is the front) lies at d(i) = path length - _stoppingDistance
// - _distanceBetweenActors * i along the line's path, so the front is the path's end and the
// line grows back towards its start (places beyond the start stand on the start). The actor at
// the front (the current actor) holds place 0; waiting actor k holds place k + 1 until the next
// actor is taken, when everyone moves up.
//
// The management routine, started on the queue's first frame, repeats:
//   1. clear the current actor's flags; wait until an actor waits;
//   2. give every waiting actor its place (its index in the waiting line), take the first out as
//      the current actor and listen to its DestinationReached;
//   3. wait until it has reached place 0 (or is gone), then _delayAfterActorReachesDestination;
//   4. while paused, wait; listen to its ActionFinished; OnBeforeCurrentActorActs();
//   5. while paused, wait; OnCurrentActorBeganActing(); the actor's Act();
//   6. wait until it has finished acting (or is gone), then _delayAfterActorFinishesActing.
// The current actor stays referenced after it finished until the next one is taken.
// EjectElement removes an actor wherever it stands; ejecting the current actor restarts the
// routine from step 1.
//
// Two movers: ActorQueueNavmeshBase<T> sends each actor to its place's point and look direction
// (T: QueueActorNavmeshBase); ActorQueuePathBase<T> gives each actor its distance on the path
// (T: QueueActorPathBase, sliding with a path follower along the same path).

#include <algorithm>
#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/BezierPathSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/BezierPath.h"

namespace barkeep {

template <class T>
class ActorQueue : public engine::Component {
public:
    virtual bool IsPaused() const { return _isPaused; }
    virtual void SetIsPaused(bool paused) { _isPaused = paused; }

    // Some actor waits behind the current one.
    bool HasActors() const {
        return std::any_of(_actorQueue.begin(), _actorQueue.end(), [](const engine::Handle<T>& a) { return bool(a); });
    }
    T* CurrentActor() const { return _currentActor.Get(); }
    size_t WaitingCount() const { return _actorQueue.size(); }
    T* WaitingActor(size_t index) const { return index < _actorQueue.size() ? _actorQueue[index].Get() : nullptr; }
    bool CurrentActorReachedDestination() const { return _currentActorReachedDestination; }
    bool CurrentActorFinishedActing() const { return _currentActorFinishedActing; }

    // Enqueues the actor, then places it (OnNewActorJoinedQueue).
    virtual void Join(T* actor) {
        if (!actor) return;
        _actorQueue.emplace_back(actor);
        OnNewActorJoinedQueue(actor);
    }

    // Removes the actor from the waiting line wherever it stands; the current actor restarts
    // the management routine (the others keep their places until the next actor is taken).
    void EjectElement(T* actor) {
        if (!actor) return;
        auto it = std::find_if(_actorQueue.begin(), _actorQueue.end(),
                               [actor](const engine::Handle<T>& a) { return a.Get() == actor; });
        if (it != _actorQueue.end()) _actorQueue.erase(it);
        if (actor != _currentActor.Get()) return;
        StopListening();
        if (_managementRoutine) StopRoutine(_managementRoutine);
        _managementRoutine = {};
        if (this->IsActiveAndEnabled()) _managementRoutine = StartRoutine(ManageQueue());
    }

    void SetDelays(float afterReachingDestination, float afterFinishingActing) {
        _delayAfterActorReachesDestination = afterReachingDestination;
        _delayAfterActorFinishesActing = afterFinishingActing;
    }

    void OnStart() override {
        _waitAfterReaching = engine::WaitSeconds{_delayAfterActorReachesDestination};
        _waitAfterActing = engine::WaitSeconds{_delayAfterActorFinishesActing};
        _managementRoutine = StartRoutine(ManageQueue());
    }

    // A disabled queue stops serving; enabled again, it starts over from step 1.
    void OnEnable() override {
        if (this->IsStarted() && !_managementRoutine) _managementRoutine = StartRoutine(ManageQueue());
    }
    void OnDisable() override {
        StopListening();
        if (_managementRoutine) StopRoutine(_managementRoutine);
        _managementRoutine = {};
    }

protected:
    friend struct QueueFields;
    virtual void OnBeforeCurrentActorActs() {}
    virtual void OnCurrentActorBeganActing() {}
    virtual void OnUpdateActorData(int index, T* actor) = 0;
    virtual void OnCurrentActorReachedDestination() {
        StopListeningToReach();
        _currentActorReachedDestination = true;
    }
    virtual void OnCurrentActorFinishedActing() {
        StopListeningToFinish();
        _currentActorFinishedActing = true;
    }
    // The newcomer's place: the number of waiting actors (itself included), one less when no
    // current actor holds place 0.
    virtual void OnNewActorJoinedQueue(T* actor) {
        int index = static_cast<int>(_actorQueue.size());
        if (!_currentActor) --index;
        OnUpdateActorData(index, actor);
    }
    virtual void UpdateEveryActorData() {
        for (size_t i = 0; i < _actorQueue.size(); ++i)
            if (T* actor = _actorQueue[i].Get()) OnUpdateActorData(static_cast<int>(i), actor);
    }

    float _delayAfterActorReachesDestination = 0.1f;
    float _delayAfterActorFinishesActing = 0.1f;
    bool _isPaused = false;
    std::deque<engine::Handle<T>> _actorQueue;
    engine::Handle<T> _currentActor;
    bool _currentActorReachedDestination = false;
    bool _currentActorFinishedActing = false;

private:
    engine::Routine ManageQueue() {
        while (true) {
            _currentActorReachedDestination = false;
            _currentActorFinishedActing = false;
            DropGoneActors();
            co_await _waitUntilHasActors;
            UpdateEveryActorData();
            _currentActor = _actorQueue.front();
            _actorQueue.pop_front();
            T* actor = _currentActor.Get();
            if (!actor) continue;
            _reachedActor = actor;
            _reachedToken = actor->DestinationReached.Subscribe(*this, [this] { OnCurrentActorReachedDestination(); });
            co_await _waitUntilReached;
            co_await _waitAfterReaching;
            co_await _waitWhilePaused;
            actor = _currentActor.Get();
            if (!actor) continue;
            _finishedActor = actor;
            _finishedToken = actor->ActionFinished.Subscribe(*this, [this] { OnCurrentActorFinishedActing(); });
            OnBeforeCurrentActorActs();
            co_await _waitWhilePaused;
            actor = _currentActor.Get();
            if (!actor) continue;
            OnCurrentActorBeganActing();
            actor->Act();
            co_await _waitUntilFinished;
            co_await _waitAfterActing;
        }
    }

    void DropGoneActors() {
        _actorQueue.erase(std::remove_if(_actorQueue.begin(), _actorQueue.end(),
                                         [](const engine::Handle<T>& a) { return !a; }),
                          _actorQueue.end());
    }
    void StopListeningToReach() {
        if (T* actor = _reachedActor.Get()) actor->DestinationReached.Unsubscribe(_reachedToken);
        _reachedActor.Reset();
        _reachedToken = {};
    }
    void StopListeningToFinish() {
        if (T* actor = _finishedActor.Get()) actor->ActionFinished.Unsubscribe(_finishedToken);
        _finishedActor.Reset();
        _finishedToken = {};
    }
    void StopListening() {
        StopListeningToReach();
        StopListeningToFinish();
    }

    engine::RoutineHandle _managementRoutine;
    engine::Handle<T> _reachedActor;
    engine::Handle<T> _finishedActor;
    engine::EventToken _reachedToken;
    engine::EventToken _finishedToken;
    engine::WaitUntil _waitUntilHasActors{[this] { return !_actorQueue.empty(); }};
    engine::WaitWhile _waitWhilePaused{[this] { return IsPaused(); }};
    engine::WaitUntil _waitUntilReached{[this] { return _currentActorReachedDestination || !_currentActor; }};
    engine::WaitUntil _waitUntilFinished{[this] { return _currentActorFinishedActing || !_currentActor; }};
    engine::WaitSeconds _waitAfterReaching;
    engine::WaitSeconds _waitAfterActing;
};

// Places along a designer-drawn path (drawn in the line object's space; SetPath takes world points).
template <class T>
class ActorQueueBase : public ActorQueue<T> {
public:
    // The drawn path is in the line object's space; it is placed in the world once, here.
    void OnCreate() override {
        if (_pathCreator.controlPoints.empty()) return;
        const engine::BezierPath local = _pathCreator.Build(this);
        std::vector<glm::vec3> vertices;
        vertices.reserve(local.Vertices().size());
        for (const glm::vec3& v : local.Vertices()) vertices.push_back(this->GetTransform().TransformPoint(v));
        _path = engine::BezierPath::FromVertices(vertices);
    }

    void SetPath(const engine::BezierPath& path) { _path = path; }
    const engine::BezierPath& Path() const { return _path; }
    void SetSpacing(float distanceBetweenActors, float stoppingDistance) {
        _distanceBetweenActors = distanceBetweenActors;
        _stoppingDistance = stoppingDistance;
    }

    virtual float GetActorDistanceByIndex(int index) const {
        const float d = _path.Length() - _stoppingDistance - _distanceBetweenActors * static_cast<float>(index);
        return std::max(d, 0.0f);
    }
    virtual glm::vec3 GetActorPositionByIndex(int index) const {
        return _path.PointAtDistance(GetActorDistanceByIndex(index));
    }
    virtual glm::vec3 GetActorDirectionByIndex(int index) const {
        return _path.DirectionAtDistance(GetActorDistanceByIndex(index));
    }

protected:
    friend struct QueueFields;
    engine::BezierPathSource _pathCreator;
    engine::BezierPath _path;
    float _distanceBetweenActors = 3.0f;
    float _stoppingDistance = 0.001f;
};

// Actors walk on the navigation mesh to their place and look along the line there.
template <class T>
class ActorQueueNavmeshBase : public ActorQueueBase<T> {
protected:
    void OnUpdateActorData(int index, T* actor) override {
        actor->UpdateDestination(this->GetActorPositionByIndex(index));
        actor->UpdateLookDirection(this->GetActorDirectionByIndex(index));
    }
};

// Actors slide along the path to their place's distance.
template <class T>
class ActorQueuePathBase : public ActorQueueBase<T> {
protected:
    void OnUpdateActorData(int index, T* actor) override {
        actor->UpdateDistanceOnPath(this->GetActorDistanceByIndex(index));
    }
};

}  // namespace barkeep
