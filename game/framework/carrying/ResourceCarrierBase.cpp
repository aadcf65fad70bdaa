/*
 * Puts resource objects on a character's tray and takes them off, keeping the raised arms and the
 * visible platter in step with whether the tray holds anything. Callers ask about capacity first
 * and then hand an object over; receiving does not ask again. The carry pose changes only at the
 * edges: it goes up when an object reaches an empty tray and comes down when a take leaves the
 * tray empty. The tray, unit, platter and animator are held through handles and looked up at each
 * use, so a missing one is handled on the spot.
 */
#include "game/framework/carrying/ResourceCarrierBase.h"

#include "engine/core/Log.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"

namespace barkeep {

void ResourceCarrierBase::Configure(FakeMultiStack* stack, barkeep::Unit* unit, engine::SceneObject* platter,
                                    UnitStatType statType) {
    _resourceStack = stack;
    _unit = unit;
    _platterObject = platter;
    _unitStatType = statType;
}

void ResourceCarrierBase::OnStart() {
    if (auto* animator = GetObject().GetComponent<ICharacterLayerAnimator>()) _charAnimatorManager = animator;
    else
        engine::Log::Warning("ResourceCarrier: no character animator on the carrier's object; the arms will not be raised",
                             this);
}

bool ResourceCarrierBase::HasResource() const {
    const FakeMultiStack* stack = _resourceStack.Get();
    return stack && stack->ObjectCount() > 0;
}

bool ResourceCarrierBase::HasResource(const barkeep::Resource* resource, ResourceState state) const {
    const FakeMultiStack* stack = _resourceStack.Get();
    return stack && stack->HasObject(resource, state);
}

int ResourceCarrierBase::GetObjectCountByResource(const barkeep::Resource* resource, ResourceState state) const {
    const FakeMultiStack* stack = _resourceStack.Get();
    return stack ? stack->GetObjectCountByResource(resource, state) : 0;
}

// Callers may ask for this often, so the missing stat is logged on the first failure only. The
// flag is mutable because this method is const, and nothing here clears it: later failures return
// 0 silently.
int ResourceCarrierBase::Capacity() const {
    barkeep::Unit* unit = _unit.Get();
    UnitStat<int>* stat = unit ? unit->GetStat<int>(_unitStatType) : nullptr;
    if (!stat) {
        if (_reportedNoCapacity) return 0;
        _reportedNoCapacity = true;
        engine::Log::Error("ResourceCarrier: the carrier has no unit with an integer stat " +
                               std::to_string(static_cast<int>(_unitStatType)) + " for its capacity; it counts as 0",
                           this);
        return 0;
    }
    return stat->Value();
}

// A missing tray counts as 0 objects. The comparison is >= and not ==, because the stat can drop
// below the load: 3 objects with a capacity lowered to 2 is still full. With no capacity stat even
// an empty tray is full, since 0 >= 0.
bool ResourceCarrierBase::CapacityIsFull() const {
    const FakeMultiStack* stack = _resourceStack.Get();
    return (stack ? stack->ObjectCount() : 0) >= Capacity();
}

bool ResourceCarrierBase::CanReceiveResource() {
    if (CapacityIsFull()) {
        ActionOnMaxCapacity();
        return false;
    }
    return true;
}

void ResourceCarrierBase::ReceiveResourceObject(ResourceObject* resourceObject) {
    FakeMultiStack* stack = _resourceStack.Get();
    if (!stack) {
        engine::Log::Error("ResourceCarrier: the carrier has no tray; the object is not taken", this);
        return;
    }
    // Checked before the pose changes, so a null object cannot raise the arms over an empty tray.
    if (!resourceObject) return;
    // Has to come before the object goes in, because the empty tray is what marks the start of
    // carrying.
    if (stack->ObjectCount() == 0) StartCarrying();
    stack->ReceiveObject(resourceObject);
}

bool ResourceCarrierBase::TryGetResourceObject(const barkeep::Resource* resource, ResourceState state,
                                               BarResourceObject*& resourceObject) {
    // Cleared first, so the caller gets null and no stale pointer when there is no tray to ask.
    resourceObject = nullptr;
    FakeMultiStack* stack = _resourceStack.Get();
    const bool found = stack && stack->TryGetObject(resource, state, resourceObject);
    // The count is read after the take, so handing over the last object ends the carry pose in the
    // same call.
    if (!stack || stack->ObjectCount() == 0) StopCarrying();
    return found;
}

void ResourceCarrierBase::StartCarrying() {
    if (ICharacterLayerAnimator* animator = _charAnimatorManager.Get()) animator->RaiseUpLayer(kCarryLayer);
    if (engine::SceneObject* platter = _platterObject.Get()) platter->SetActive(true);
}

void ResourceCarrierBase::StopCarrying() {
    if (ICharacterLayerAnimator* animator = _charAnimatorManager.Get()) animator->RaiseDownLayer(kCarryLayer);
    if (engine::SceneObject* platter = _platterObject.Get()) platter->SetActive(false);
}

}  // namespace barkeep
