/*
 * Adds payment to the glass receiver: each received glass raises a shared event and then drops
 * money on the dishwasher's stack. Enabling sets up the base, the manager entry and the
 * subscription in that order, and disabling undoes them in reverse.
 */
#include "game/bar/cleanup/DishWasher.h"

#include "game/bar/manager/BarManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace barkeep {

void DishWasher::OnEnable() {
    ResourceReceiverDestroyer::OnEnable();
    if (BarManager* manager = BarManager::Instance()) manager->RegisterDishwasher(this);
    ResourceReceived().Subscribe(this, &DishWasher::PayForGlass);
}

void DishWasher::OnDisable() {
    ResourceReceived().Unsubscribe(this, &DishWasher::PayForGlass);
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterDishwasher(this);
    ResourceReceiverDestroyer::OnDisable();
}

engine::Event<DishWasher*>& DishWasher::GlassWashed() {
    // Created on first use and shared by all dishwashers; the argument tells listeners which one
    // washed.
    static engine::Event<DishWasher*> event;
    return event;
}

void DishWasher::PayForGlass() {
    // Raised before the stack is checked, so a wash counts even when nothing can be paid.
    GlassWashed().Raise(this);
    MultiColumnResourceStack* stack = _moneyStack.Get();
    if (!stack) {
        VaskelLogger::LogError("DishWasher: no money stack is set; the washed glass pays nothing", this);
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    for (int i = 0; i < _moneyCountForPerDirtyResource; ++i) {
        // A count of 3 gives three separate objects of value 1, not one of value 3.
        ResourceObject* money = MoneyObjectPool::Get(1, position);
        if (!money) return;  // logged by the pool
        stack->ReceiveObject(money);
    }
}

}  // namespace barkeep
