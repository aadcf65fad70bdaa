#pragma once
// A dishwasher: a receiver of dirty glasses that pays for each glass it swallows with
// _moneyCountForPerDirtyResource money objects of value 1, dropped at its position onto its own
// money stack (where the player picks them up). Registered with the bar manager while enabled.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/bar/cleanup/ResourceReceiverDestroyer.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace barkeep {

class DishWasher : public ResourceReceiverDestroyer {
public:
    void OnEnable() override;
    void OnDisable() override;

    MultiColumnResourceStack* MoneyStack() const { return _moneyStack.Get(); }
    int MoneyCountForPerDirtyResource() const { return _moneyCountForPerDirtyResource; }
    // Raised by every dishwasher for each dirty glass it takes.
    static engine::Event<DishWasher*>& GlassWashed();

    void SetMoney(MultiColumnResourceStack* stack, int countPerGlass) {
        _moneyStack = stack;
        _moneyCountForPerDirtyResource = countPerGlass;
    }

private:
    friend struct CleanupFields;
    void PayForGlass();

    engine::Handle<MultiColumnResourceStack> _moneyStack;
    int _moneyCountForPerDirtyResource = 1;
};

}  // namespace barkeep
