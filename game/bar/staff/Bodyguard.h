#pragma once
// The bouncer that deals with angry customers. It registers with the bar manager while enabled
// and holds the customer it is dealing with; walking to the customer and carrying it out arrive
// with the fights, by overriding ReceiveTask and CancelTask.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace barkeep {

class CustomerBase;

class Bodyguard : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    CustomerBase* TargetCustomer() const;
    // Has a target customer.
    bool InWorking() const;

    virtual void ReceiveTask(CustomerBase* customer);
    virtual void CancelTask();

private:
    engine::Handle<CustomerBase> _targetCustomer;
};

}  // namespace barkeep
