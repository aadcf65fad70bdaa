#pragma once
// The component through which tables, machines, dishwashers and trash bins give glasses to a
// character and take glasses from it. Its tray is a FakeMultiStack; its capacity is the
// character's integer unit stat `_unitStatType` (normally StackCapacity), read anew each time.
//
// While the tray holds something the character carries: animator layer 1 raised (through the
// ICharacterLayerAnimator on the same object, found at start) and `_platterObject` shown.
// ReceiveResourceObject starts carrying when the tray was empty; TryGetResourceObject stops it
// when the tray is empty afterwards (found or not). ReceiveResourceObject does not check
// capacity: callers ask CanReceiveResource() or CapacityIsFull() first.
//
// Zones call the reactions: ActionOnMaxCapacity when the carrier is full, ActionOnHandsNotFree
// when its hands are busy with something else, ActionOnExitTrigger when it leaves their volume.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/carrying/ICharacterLayerAnimator.h"
#include "game/framework/carrying/IResourceHolder.h"
#include "game/framework/resources/ResourceState.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStatType.h"

namespace barkeep {

class BarResourceObject;

class ResourceCarrierBase : public engine::Component, public IResourceHolder {
public:
    static constexpr int kCarryLayer = 1;

    bool HasResource() const override;
    bool HasResource(const barkeep::Resource* resource, ResourceState state) const;
    int GetObjectCountByResource(const barkeep::Resource* resource, ResourceState state) const;

    void OnStart() override;

    // The unit's integer stat `_unitStatType`; 0 (logged) without a unit or that stat.
    int Capacity() const;
    bool CapacityIsFull() const;
    // False, after ActionOnMaxCapacity(), when full.
    bool CanReceiveResource();
    virtual void ReceiveResourceObject(ResourceObject* resourceObject);
    virtual bool TryGetResourceObject(const barkeep::Resource* resource, ResourceState state,
                                      BarResourceObject*& resourceObject);

    virtual void ActionOnMaxCapacity() = 0;
    virtual void ActionOnHandsNotFree() = 0;
    virtual void ActionOnExitTrigger() = 0;

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    bool CanInteract() const { return _canInteract; }
    void SetCanInteract(bool canInteract) { _canInteract = canInteract; }
    void SetCaninteract(bool enable) { _canInteract = enable; }
    FakeMultiStack* ResourceStack() const { return _resourceStack.Get(); }

    // Set-up from code (content sets the same fields).
    void Configure(FakeMultiStack* stack, barkeep::Unit* unit, engine::SceneObject* platter,
                   UnitStatType statType = UnitStatType::StackCapacity);
    barkeep::Unit* GetUnit() const { return _unit.Get(); }
    engine::SceneObject* PlatterObject() const { return _platterObject.Get(); }

protected:
    friend struct CarrierFields;
    void StartCarrying();
    void StopCarrying();

    engine::Handle<ICharacterLayerAnimator> _charAnimatorManager;
    engine::Handle<engine::SceneObject> _platterObject;
    engine::Handle<FakeMultiStack> _resourceStack;
    int _priority = 0;
    engine::Handle<barkeep::Unit> _unit;
    UnitStatType _unitStatType = UnitStatType::StackCapacity;
    bool _canInteract = false;
    mutable bool _reportedNoCapacity = false;
};

}  // namespace barkeep
