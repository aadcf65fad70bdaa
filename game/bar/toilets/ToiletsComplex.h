#pragma once
// A toilets room: its toilets (the Toilet of each child of _toiletsParent, in child order,
// collected once on the first enable), a line with its own money stack, and a fighting point.
// Registered with the BarManager while enabled, so customers choose among the complexes bought.
//
// Customers join the line with a fresh patience count and are listed in InComplexCustomersList
// until they get a toilet (or leave the line). At the front a customer takes the best toilet
// (free, clean, most uses left; ties to the earlier) or waits for one: waiting customers are
// listed oldest first and served as toilets are freed or cleaned, so a complex whose toilets are
// all dirty holds its line until a repairman cleans one.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"

namespace barkeep {

class CustomerBase;
class FightingPoint;
class Queue;
class QueueCustomer;
class Toilet;

class ToiletsComplex : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    FightingPoint* GetFightingPoint() const;
    Queue* GetQueue() const;
    const std::vector<engine::Handle<Toilet>>& Toilets() const { return _toiletsList; }
    const std::vector<engine::Handle<CustomerBase>>& ToiletWaiterCustomers() const {
        return _toiletWaiterCustomersList;
    }

    // Lists the customer once, joins the line and makes the line its active queue.
    void JoinCustomerInQueue(QueueCustomer* queueCustomer);
    void AddCustomerInQueueList(CustomerBase* customer);
    void RemoveCustomerFromQueueList(CustomerBase* customer);
    // Among toilets with no customer that are not dirty, the one with the most uses left; ties
    // to the earlier in the list; none when every toilet is taken or dirty.
    Toilet* GetBestToilet() const;
    void AddToiletWaiterCustomer(CustomerBase* customer);
    void RemoveToiletWaitercustomer(CustomerBase* customer);
    // The longest-waiting customer gets the toilet; whether someone took it.
    bool TryGiveToiletToCustomer(Toilet* toilet);
    // A uniformly chosen customer of the line other than `requester` that is not angry; none
    // while this complex's fighting point is in a fight.
    CustomerBase* TryGetTargetCustomerForFighting(const CustomerBase* requester) const;

    // Customers in this complex's line, not yet on a toilet.
    std::vector<engine::Handle<CustomerBase>> InComplexCustomersList;

    struct Setup {
        engine::Transform* toiletsParent = nullptr;
        Queue* queue = nullptr;
        FightingPoint* fightingPoint = nullptr;
    };
    // For complexes built in code; call before the object is enabled.
    void Configure(const Setup& setup);

private:
    friend struct ToiletsFields;
    void CollectToilets();

    bool _initialized = false;
    engine::TransformRef _toiletsParent;
    std::vector<engine::Handle<Toilet>> _toiletsList;
    engine::Handle<Queue> _toiletQueue;
    engine::Handle<FightingPoint> FightingPoint_;
    std::vector<engine::Handle<CustomerBase>> _toiletWaiterCustomersList;
};

}  // namespace barkeep
