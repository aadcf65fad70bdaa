/*
 * Links a customer's behaviour to its place in line. Act passes the turn to the behaviour, whose
 * requests come back through three subscriptions as finishing, leaving or walking somewhere. The
 * walks go through WalkTo, which first drops the claim to a place in line so that arriving
 * elsewhere is not reported to the line. Arrival callbacks hold handles, since the objects they
 * act on may be gone by then.
 */
#include "game/bar/queue/QueueCustomer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/queue/TurnTween.h"
#include "game/bar/tables/SeatBase.h"
#include "game/framework/movement/DestinationControllers.h"

namespace barkeep {

CustomerBase* QueueCustomer::Customer() const { return _customer.Get(); }

void QueueCustomer::SetCustomer(CustomerBase* customer) {
    Detach();
    _customer = customer;
    // Before creation only the handle is stored; OnCreate then does the subscribing, which avoids
    // subscribing twice.
    if (IsCreated()) Attach();
}

void QueueCustomer::OnCreate() {
    // A customer set beforehand takes precedence over the one found on the same object.
    if (!_customer) _customer = GetComponent<CustomerBase>();
    Attach();
}

void QueueCustomer::OnDestroy() { Detach(); }

void QueueCustomer::Attach() {
    CustomerBase* customer = _customer.Get();
    if (!customer) {
        engine::Log::Error("QueueCustomer: no customer is set", this);
        return;
    }
    // Remembers whom the tokens belong to, so Detach unsubscribes from that customer whatever
    // _customer holds.
    _attachedCustomer = customer;
    _finishToken = customer->ActionToFinishActing.Subscribe(*this, [this] { FinishActing(); });
    _exitToken = customer->ActionToGoExit.Subscribe(*this, [this] { GoToExit(); });
    _destinationToken = customer->ActionToGoDestination.Subscribe(
        *this, [this](engine::Transform* point, bool changeRotation, std::function<void()> onReach) {
            GoToDestination(point, changeRotation, std::move(onReach));
        });
}

void QueueCustomer::Detach() {
    if (CustomerBase* customer = _attachedCustomer.Get()) {
        customer->ActionToFinishActing.Unsubscribe(_finishToken);
        customer->ActionToGoExit.Unsubscribe(_exitToken);
        customer->ActionToGoDestination.Unsubscribe(_destinationToken);
    }
    _attachedCustomer.Reset();
    _finishToken = _exitToken = _destinationToken = {};
}

void QueueCustomer::SetUpCustomer(engine::Transform* exitPoint) { _exitPoint = exitPoint; }

void QueueCustomer::Act() {
    // Raised before StartActing, so that a behaviour finishing at once still yields started before
    // finished.
    RaiseActionStartedEvent();
    if (CustomerBase* customer = _customer.Get())
        customer->StartActing();
    else
        engine::Log::Error("QueueCustomer: asked to act without a customer", this);
}

void QueueCustomer::FinishActing() { RaiseActionFinishedEvent(); }

void QueueCustomer::WalkTo(const glm::vec3& position, std::function<void()> onReach) {
    LeaveQueuePlace();
    // A turn left from the previous arrival would otherwise go on rotating the character during
    // this walk.
    if (_arrivalTurn.IsActive()) _arrivalTurn.Kill();
    _arrivalTurn = {};
    CharacterControllerDestinationBase* controller = CharacterController();
    if (!controller) {
        engine::Log::Error("QueueCustomer: no destination controller to walk with", this);
        return;
    }
    controller->SetDestination(position, std::move(onReach));
}

void QueueCustomer::GoToSit(SeatBase* seat) {
    engine::Transform* point = seat ? seat->SeatPoint() : nullptr;
    if (!point) {
        engine::Log::Error("QueueCustomer: the seat has no seat point to walk to", this);
        return;
    }
    // Captures the behaviour by handle, so nothing happens on arrival if it was destroyed on the
    // way.
    engine::Handle<CustomerBase> customer = _customer;
    WalkTo(point->Position(), [customer] {
        if (CustomerBase* c = customer.Get()) c->SitOnChair();
    });
}

void QueueCustomer::GoToExit() {
    engine::Transform* exit = _exitPoint.Get();
    _goingToExit = true;
    engine::SceneObject& self = GetObject();
    if (!exit) {
        engine::Log::Error("QueueCustomer: no exit point; the customer leaves where it stands", this);
        GetWorld().Destroy(self);
        return;
    }
    engine::Handle<engine::SceneObject> handle(&self);
    WalkTo(exit->Position(), [handle] {
        if (engine::SceneObject* o = handle.Get()) o->GetWorld().Destroy(*o);
    });
    // A time limit for a walk that is slow or never arrives. With the default delay of 10 s, a
    // customer arriving after 4 s is destroyed at 4 s, and one needing 14 s is destroyed at 10 s.
    GetWorld().Destroy(self, _destroyDelayTime);
}

void QueueCustomer::GoToDestination(engine::Transform* point, bool changeRotation, std::function<void()> onReach) {
    if (!point) {
        engine::Log::Error("QueueCustomer: asked to walk to no point", this);
        return;
    }
    // Position and rotation are read once, here; a point that moves later is not followed.
    WalkAndTurn(point->Position(), point->Rotation(), changeRotation, std::move(onReach));
}

void QueueCustomer::GoToDestination(const glm::vec3& position, const glm::vec3& eulerAngles, bool changeRotation,
                                    std::function<void()> onReach) {
    WalkAndTurn(position, RotationFromEuler(eulerAngles), changeRotation, std::move(onReach));
}

void QueueCustomer::WalkAndTurn(const glm::vec3& position, const glm::quat& rotation, bool changeRotation,
                                std::function<void()> onReach) {
    engine::Handle<QueueCustomer> self(this);
    WalkTo(position, [self, rotation, changeRotation, onReach = std::move(onReach)] {
        QueueCustomer* customer = self.Get();
        if (!customer) return;
        // The turn only starts here and is not waited for, so onReach runs at its beginning, not
        // 0.3 s later.
        if (changeRotation) customer->_arrivalTurn = TurnTo(customer->GetTransform(), rotation, kArrivalTurnSeconds);
        if (onReach) onReach();
    });
}

// Listeners hear a start and a finish while the customer is still in line, though it may never
// have acted. The spawner's subscription to ActionFinished thereby frees the place, unless the
// customer's task is the toilet. Without an active line, only the events are raised.
void QueueCustomer::EjectFromQueue() {
    RaiseActionStartedEvent();
    RaiseActionFinishedEvent();
    if (Queue* queue = ActiveQueue()) queue->EjectElement(this);
}

}  // namespace barkeep
