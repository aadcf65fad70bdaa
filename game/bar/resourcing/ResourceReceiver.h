#pragma once
// A machine's input zone: while a carrier stands in it, glasses of one kind and state are taken
// off the carrier's tray, one at a time, onto the machine's input stack. The time between two
// hand-overs is _receiveIntervalCurve of the time the zone has been in use, so a carrier that
// stays is served as the designer shapes the curve; the count restarts when the zone empties.
// While the input stack is full both timers stand still.

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "game/bar/resourcing/ResourceZoneBase.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/resources/ResourceState.h"
#include "game/framework/stacks/ObjectStackBase.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class ResourceReceiver : public ResourceZoneBase {
public:
    void OnStart() override;
    void OnUpdate() override;

    barkeep::Resource* Resource() const { return _receivableResource.Get(); }
    ResourceState State() const { return _state; }
    // The input stack is not empty.
    bool HasResource() const;
    // Input count below the capacity value.
    bool HasSpace() const;
    // The topmost object of the input stack that is not being animated (a glass still flying in
    // is skipped), taken out at its position; nullptr when there is none.
    ResourceObject* GetObjectFromStack();

    // 1 - input count / GetFixedLimiterForAssistant().
    float GetNeedabilityScore() const;
    // The smaller of the capacity value and _stackCapacityLimiterForAssistant.
    int GetFixedLimiterForAssistant() const;

    ObjectStackBase<ResourceObject>* ResourceStack() const { return _resourceStack.Get(); }
    float InUsingTimer() const { return _inUsingTimer; }
    float ReceiveTimer() const { return _receiveTimer; }

    // Set-up from code (content sets the same fields).
    void Configure(barkeep::Resource* resource, ResourceState state, int capacity, int limiterForAssistant,
                   ObjectStackBase<ResourceObject>* stack, SimpleTrigger* trigger,
                   engine::AnimationCurve intervalCurve);
    BoolReference& CanReceiveResource() { return _canReceiveResource; }

private:
    friend struct ResourceReceiverFields;
    void ResourcesReceiving();
    void TryReceiveResource();
    bool MeetsCondition(ResourceCarrierBase& carrier) const;

    BoolReference _canReceiveResource{true};
    engine::Handle<barkeep::Resource> _receivableResource;
    ResourceState _state = ResourceState::Empty;
    IntReference _capacityReference{0};
    int _stackCapacityLimiterForAssistant = 1;
    engine::Handle<ObjectStackBase<ResourceObject>> _resourceStack;
    engine::AnimationCurve _receiveIntervalCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.25f);
    float _inUsingTimer = 0.0f;
    float _receiveTimer = 0.0f;
};

}  // namespace barkeep
