#pragma once
// A resource stack with a capacity: the unit's StackCapacity stat (looked up on first use,
// followed at every read). When it starts it follows the stack's gives and receives and the
// stat's changes; each runs the capacity check (IsMaxCapacity := count >= capacity, raising
// CapacityReachedChanged only on a change) and then raises ObjectCountChanged.
//
// With _allowOnlyOneType the stack holds one kind at a time: CanReceiveType answers true only
// when the stack is non-empty and its bottom object is of that kind (an empty stack answers
// false in this mode).

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/stacks/ObjectStackBase.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"

namespace barkeep {


class ResourceStackHolder : public engine::Component {
public:
    engine::Event<> CapacityReachedChanged;
    engine::Event<> ObjectCountChanged;

    void OnStart() override;
    void OnDestroy() override;

    // 0 (logged once) without a unit or its StackCapacity stat.
    int Capacity();
    int ObjectCount() const;
    glm::vec3 TopObjectPosition() const;
    bool IsMaxCapacity() const { return _isMaxCapacity; }
    void SetIsMaxCapacity(bool value);

    bool CanReceiveType(const barkeep::Resource* resource);
    void ReceiveObject(ResourceObject* resourceObject);
    // The object of the kind nearest the top, taken at its index.
    bool HasObject(const barkeep::Resource* resource) const;
    ResourceObject* GetObject(const barkeep::Resource* resource);
    bool TryGetObject(const barkeep::Resource* resource, ResourceObject*& object);
    // The top object.
    ResourceObject* GetObject();
    bool TryGetObject(ResourceObject*& object);
    // Takes every object and returns each to its pool.
    void ClearStack();

    void Configure(barkeep::Unit* unit, ObjectStackBase<ResourceObject>* stack, bool allowOnlyOneType);
    ObjectStackBase<ResourceObject>* Stack() const { return _stack.Get(); }

private:
    friend struct CarrierFields;
    UnitStat<int>* CapacityStat();
    int TopIndexOf(const barkeep::Resource* resource) const;
    void HandleCountChanged();
    void CheckCapacity();

    engine::Handle<barkeep::Unit> _unit;
    engine::Handle<ObjectStackBase<ResourceObject>> _stack;
    bool _allowOnlyOneType = false;
    UnitStat<int>* _capacityCached = nullptr;  // owned by the unit; reset when the unit goes
    engine::Handle<barkeep::Unit> _capacityOwner;
    bool _isMaxCapacity = false;
    bool _reportedMissingCapacity = false;
    std::vector<engine::EventToken> _stackTokens;
    engine::EventToken _capacityToken;
};

}  // namespace barkeep
