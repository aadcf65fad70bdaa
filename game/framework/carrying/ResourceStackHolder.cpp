/*
 * Watches a stack against a unit's capacity and tells listeners when the count changes and when
 * the full state flips. Every stack notification and every change of the stat goes through one
 * handler, which updates the full state before announcing the count. Requests to add or take
 * objects are passed on to the stack, whose own notifications then bring the handler into play.
 * The capacity stat is cached as a raw pointer, which is used only while the handle to its unit is
 * alive.
 */
#include "game/framework/carrying/ResourceStackHolder.h"

#include "engine/core/Log.h"
#include "game/framework/units/Unit.h"

namespace barkeep {

void ResourceStackHolder::Configure(barkeep::Unit* unit, ObjectStackBase<ResourceObject>* stack, bool allowOnlyOneType) {
    _unit = unit;
    _stack = stack;
    _allowOnlyOneType = allowOnlyOneType;
}

void ResourceStackHolder::OnStart() {
    if (ObjectStackBase<ResourceObject>* stack = _stack.Get()) {
        // The order of these three tokens is fixed: OnDestroy takes them back by index, so an
        // event added or moved here must be changed there too.
        _stackTokens.push_back(stack->OnGiveObject().Subscribe([this](ResourceObject*) { HandleCountChanged(); }));
        _stackTokens.push_back(stack->ObjectReceived().Subscribe([this](ResourceObject*) { HandleCountChanged(); }));
        _stackTokens.push_back(
            stack->OnGiveObjects().Subscribe([this](const std::vector<ResourceObject*>&) { HandleCountChanged(); }));
    } else {
        engine::Log::Error("ResourceStackHolder: no stack is set", this);
    }
    if (UnitStat<int>* capacity = CapacityStat())
        _capacityToken = capacity->ValueChanged.Subscribe([this](int) { HandleCountChanged(); });
}

void ResourceStackHolder::OnDestroy() {
    if (ObjectStackBase<ResourceObject>* stack = _stack.Get(); stack && _stackTokens.size() == 3) {
        stack->OnGiveObject().Unsubscribe(_stackTokens[0]);
        stack->ObjectReceived().Unsubscribe(_stackTokens[1]);
        stack->OnGiveObjects().Unsubscribe(_stackTokens[2]);
    }
    _stackTokens.clear();
    // Reads the cache directly and not through CapacityStat(), which could start a new lookup or
    // log an error during teardown. The owner handle tells whether the cached pointer may still be
    // used.
    if (UnitStat<int>* capacity = _capacityOwner ? _capacityCached : nullptr; capacity && _capacityToken)
        capacity->ValueChanged.Unsubscribe(_capacityToken);
}

UnitStat<int>* ResourceStackHolder::CapacityStat() {
    // The stat lives inside the unit, so the pointer counts only while the owner handle resolves.
    // After that it is dropped and looked up again from the current unit.
    if (_capacityCached && _capacityOwner) return _capacityCached;
    _capacityCached = nullptr;
    barkeep::Unit* unit = _unit.Get();
    if (unit) _capacityCached = unit->GetStat<int>(UnitStatType::StackCapacity);
    if (_capacityCached) {
        _capacityOwner = unit;
    } else if (!_reportedMissingCapacity) {
        // Stops the error from repeating, since a failed lookup is retried on every later read of
        // the capacity.
        _reportedMissingCapacity = true;
        engine::Log::Error("ResourceStackHolder: no unit with a StackCapacity stat; the capacity counts as 0", this);
    }
    return _capacityCached;
}

int ResourceStackHolder::Capacity() {
    UnitStat<int>* stat = CapacityStat();
    return stat ? stat->Value() : 0;
}

int ResourceStackHolder::ObjectCount() const {
    const ObjectStackBase<ResourceObject>* stack = _stack.Get();
    return stack ? stack->ObjectCount() : 0;
}

glm::vec3 ResourceStackHolder::TopObjectPosition() const {
    ObjectStackBase<ResourceObject>* stack = _stack.Get();
    return stack ? stack->TopObjectPosition() : glm::vec3(0.0f);
}

void ResourceStackHolder::SetIsMaxCapacity(bool value) {
    if (_isMaxCapacity == value) return;
    _isMaxCapacity = value;
    CapacityReachedChanged.Raise();
}

// With a capacity of 4, going from 3 to 4 objects turns the state on and raises the event; going
// from 4 to 5 raises nothing. Raising the stat to 6 then turns it off, because 5 < 6.
void ResourceStackHolder::CheckCapacity() { SetIsMaxCapacity(ObjectCount() >= Capacity()); }

void ResourceStackHolder::HandleCountChanged() {
    // Must come before the count event, so its listeners read a full state that matches the new
    // count.
    CheckCapacity();
    ObjectCountChanged.Raise();
}

// Capacity is tested first in both modes. This is a query only: ReceiveObject does not repeat it,
// so callers ask here before handing an object over.
bool ResourceStackHolder::CanReceiveType(const barkeep::Resource* resource) {
    if (ObjectCount() >= Capacity()) return false;
    if (!_allowOnlyOneType) return true;
    const ObjectStackBase<ResourceObject>* stack = _stack.Get();
    if (!stack || !stack->HasObject()) return false;
    // The bottom object speaks for the whole stack, which holds as long as each object was
    // admitted through this check.
    const ResourceObject* bottom = stack->GetObjectList().front().Get();
    return bottom && bottom->Resource() == resource;
}

void ResourceStackHolder::ReceiveObject(ResourceObject* resourceObject) {
    if (ObjectStackBase<ResourceObject>* stack = _stack.Get()) stack->ReceiveObject(resourceObject);
}

// Searches from the top down: for kinds A, B, A, C from bottom to top, asking for A gives index 2
// and not 0. The result is -1 when the kind is absent or there is no stack.
int ResourceStackHolder::TopIndexOf(const barkeep::Resource* resource) const {
    const ObjectStackBase<ResourceObject>* stack = _stack.Get();
    if (!stack) return -1;
    const auto& list = stack->GetObjectList();
    // The size is cast to int before subtracting, so an empty list starts at -1 and the loop is
    // skipped; unsigned arithmetic would wrap around.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (const ResourceObject* o = list[static_cast<size_t>(i)].Get(); o && o->Resource() == resource) return i;
    return -1;
}

bool ResourceStackHolder::HasObject(const barkeep::Resource* resource) const { return TopIndexOf(resource) >= 0; }

ResourceObject* ResourceStackHolder::GetObject(const barkeep::Resource* resource) {
    const int index = TopIndexOf(resource);
    // The handle needs no check of its own here, because an index of 0 or more is found only when
    // the stack exists.
    return index >= 0 ? _stack->GetObject(index) : nullptr;
}

bool ResourceStackHolder::TryGetObject(const barkeep::Resource* resource, ResourceObject*& object) {
    object = GetObject(resource);
    return object != nullptr;
}

ResourceObject* ResourceStackHolder::GetObject() {
    ObjectStackBase<ResourceObject>* stack = _stack.Get();
    return stack ? stack->GetObject() : nullptr;
}

bool ResourceStackHolder::TryGetObject(ResourceObject*& object) {
    object = GetObject();
    return object != nullptr;
}

// Taking the objects out of the stack and returning them to the pool belong together: an object
// left in the stack could be handed out by the pool while still listed here.
void ResourceStackHolder::ClearStack() {
    ObjectStackBase<ResourceObject>* stack = _stack.Get();
    if (!stack) return;
    for (ResourceObject* o : stack->GetEveryObject()) o->ReturnToPool();
}

}  // namespace barkeep
