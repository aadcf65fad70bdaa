#pragma once
// A customer as its line sees it. It forwards between the line and the customer's behaviour
// (CustomerBase): acting at the front starts the customer's seat (or toilet) search, and the
// customer's requests to finish acting, to be walked out or to be walked somewhere come back
// here. Walking goes through the destination controller.
//
// Sent to the exit, the customer's object is destroyed when it arrives, and in any case
// _destroyDelayTime seconds after it was sent, whichever comes first.

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "game/bar/queue/QueueActor.h"

namespace barkeep {

class CustomerBase;
class SeatBase;

class QueueCustomer : public QueueActorNavmeshBase {
public:
    // Hooks the customer's three requests up to this component (undone on destruction).
    void OnCreate() override;
    void OnDestroy() override;

    CustomerBase* Customer() const;
    void SetCustomer(CustomerBase* customer);
    void SetUpCustomer(engine::Transform* exitPoint);
    engine::Transform* ExitPoint() const { return _exitPoint.Get(); }
    void SetDestroyDelayTime(float seconds) { _destroyDelayTime = seconds; }

    // ActionStarted, then the customer's StartActing().
    void Act() override;
    // ActionFinished.
    void FinishActing();
    // Walks to the seat's SeatPoint; on arrival the customer sits down.
    void GoToSit(SeatBase* seat);
    void GoToExit();
    // Walks to the point; on arrival turns to its rotation over 0.3 s when asked, then onReach.
    void GoToDestination(engine::Transform* point, bool changeRotation, std::function<void()> onReach);
    void GoToDestination(const glm::vec3& position, const glm::vec3& eulerAngles, bool changeRotation,
                         std::function<void()> onReach);
    // ActionStarted, ActionFinished, then out of the active line.
    void EjectFromQueue();

    bool IsGoingToExit() const { return _goingToExit; }

private:
    friend struct QueueFields;
    static constexpr float kArrivalTurnSeconds = 0.3f;
    void Attach();
    void Detach();
    void WalkTo(const glm::vec3& position, std::function<void()> onReach);
    void WalkAndTurn(const glm::vec3& position, const glm::quat& rotation, bool changeRotation,
                     std::function<void()> onReach);

    engine::Handle<CustomerBase> _customer;
    float _destroyDelayTime = 10.0f;
    engine::TransformRef _exitPoint;

    engine::Handle<CustomerBase> _attachedCustomer;
    engine::EventToken _finishToken;
    engine::EventToken _exitToken;
    engine::EventToken _destinationToken;
    engine::tween::Tween _arrivalTurn;
    bool _goingToExit = false;
};

}  // namespace barkeep
