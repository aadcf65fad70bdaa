#pragma once
// The bouncer. While enabled it is registered with the bar manager, which hands it angry
// customers. Given one, it walks to it (again to wherever it is, whenever it has stopped), its
// collider on; the collider entering the customer's kick zone ends the anger of the customer and
// its fight opponent at once. It picks them up onto its carry spots (0 the customer, 1 the
// opponent), carries them to the angry points' take point and drops them there, 0.3 s apart;
// they walk out. Then it walks back to where it stood at the start, and takes the next angry
// customer waiting. A target that goes, or is calmed by someone else first, ends the task.

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/tween/Tween.h"
#include "game/bar/fighting/CustomerKickerBase.h"

namespace engine {
class Collider;
}

namespace barkeep {

class CharacterControllerDestinationBase;

class Bodyguard : public CustomerKickerBase {
public:
    static constexpr float kDropInterval = 0.3f;
    static constexpr float kRestTurnSeconds = 0.3f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    CustomerBase* TargetCustomer() const;
    // Has a target customer.
    bool InWorking() const;
    bool GoingToCustomer() const { return _goingToCustomer; }
    size_t CarriedCount() const;
    const glm::vec3& RestingPoint() const { return _restingPoint; }

    virtual void ReceiveTask(CustomerBase* customer);
    virtual void CancelTask();
    void GoTo(const glm::vec3& position, std::function<void()> onReach = {});

    bool IsTargeting(const CustomerBase* customer) const override;
    bool EndsAngerAtOnce() const override { return true; }
    void Act() override;
    void ReceiveCustomer(CustomerBase* customer, bool isFirst) override;

    struct Setup {
        CharacterControllerDestinationBase* controller = nullptr;
        engine::Collider* collider = nullptr;
        engine::Transform* carryPointsParent = nullptr;
        int carryAnimLayer = 1;
    };
    void Configure(const Setup& setup);

private:
    friend struct BodyguardFields;
    void SetCollider(bool on);
    void DropCarried();
    engine::Transform* CarrySpot(int index) const;

    engine::Handle<CharacterControllerDestinationBase> _controller;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<CustomerBase> _targetCustomer;
    glm::vec3 _restingPoint{0.0f};
    glm::vec3 _restingPointRotation{0.0f};
    bool _goingToCustomer = false;
    std::vector<engine::Handle<CustomerBase>> _takedCustomersList;
    int _carryAnimLayer = 1;
    engine::TransformRef _customerCarryPointsParent;
    bool _carrying = false;
    engine::tween::Tween _restTurn;
};

}  // namespace barkeep
