#pragma once
// A money pile's zone: the trigger collider on this object hands the whole pile to the picker
// that walks in, and again every _autoPickCheckInterval seconds while it stays (new money that
// arrived meanwhile). It remembers one picker at a time, the last that entered, and forgets it
// when that picker leaves. Objects entering without a picker are ignored.
//
// The checker variant collects only while its _canCollect value is true.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerListener.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/stacks/ObjectStackBase.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class ResourceObject;

class CollectableResourceObjectStack : public engine::Component, public engine::ITriggerListener {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // With a picker inside and a non-empty pile, the picker receives every object of the pile.
    virtual void GetCollected();
    // `count` new objects of _resource from the resource pool (their value as the pool leaves
    // it), received by the pile.
    void Get(int count);

    CollectableResourceObjectPicker* Picker() const { return _picker.Get(); }
    ObjectStackBase<ResourceObject>* ResourceStack() const { return _resourceStack.Get(); }

    // For zones set up in code (tests, tools); content sets these through the registry.
    void SetResourceStack(ObjectStackBase<ResourceObject>* stack) { _resourceStack = stack; }
    void SetResource(barkeep::Resource* resource) { _resource = resource; }
    void SetAutoPick(bool onStay, float interval) {
        _autoPickOnStay = onStay;
        _autoPickCheckInterval = interval;
    }

protected:
    // The per-frame step of the auto pick.
    void TickAutoPick();

private:
    friend struct CollectableResourceObjectStackFields;

    bool _autoPickOnStay = true;
    float _autoPickCheckInterval = 1.0f;
    engine::Handle<ObjectStackBase<ResourceObject>> _resourceStack;
    engine::Handle<barkeep::Resource> _resource;
    engine::Handle<CollectableResourceObjectPicker> _picker;
    float _autoPickTimer = 0.0f;
};

class CollectableResourceObjectStack_WithChecker : public CollectableResourceObjectStack {
public:
    void OnUpdate() override;
    void GetCollected() override;

    BoolReference& CanCollect() { return _canCollect; }

private:
    friend struct CollectableResourceObjectStackFields;
    BoolReference _canCollect{true};
};

}  // namespace barkeep
