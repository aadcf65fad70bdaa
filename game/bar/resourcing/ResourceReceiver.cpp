/*
 * Takes matching objects from carriers in the zone and puts them on an input stack, one per
 * interval, until the capacity is reached. OnUpdate drives the countdown and TryReceiveResource
 * makes the transfer, choosing among carriers with MeetsCondition. On the other side, a machine
 * asks HasResource and then draws from the stack with GetObjectFromStack. The assistant's limiter
 * affects the score alone, not how much the zone accepts.
 */
#include "game/bar/resourcing/ResourceReceiver.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/carrying/ResourceCarrierBase.h"
#include "game/framework/resourceobjects/BarResourceObject.h"

namespace barkeep {

void ResourceReceiver::OnStart() { _receiveTimer = _receiveIntervalCurve.Evaluate(0.0f); }

void ResourceReceiver::OnUpdate() { ResourcesReceiving(); }

void ResourceReceiver::ResourcesReceiving() {
    if (_resourceCarriersList.Empty()) {
        _inUsingTimer = 0.0f;
        return;
    }
    // A full stack halts both timers, so time spent waiting for space does not move the interval
    // along its curve.
    if (!HasSpace()) return;
    const float dt = engine::Time::DeltaTime();
    _inUsingTimer += dt;
    _receiveTimer -= dt;
    if (_receiveTimer <= 0.0f) {
        TryReceiveResource();
        // The interval restarts even when no carrier had anything suitable, so attempts are spaced
        // evenly rather than repeated on each frame.
        _receiveTimer = _receiveIntervalCurve.Evaluate(_inUsingTimer);
    }
}

// A carrier qualifies only with an object of both the right resource and the right state on its
// tray. Unlike the giver's condition, this one tells the carrier nothing.
bool ResourceReceiver::MeetsCondition(ResourceCarrierBase& carrier) const {
    const FakeMultiStack* tray = carrier.ResourceStack();
    return tray && tray->HasObject(_receivableResource.Get(), _state) && carrier.CanInteract();
}

void ResourceReceiver::TryReceiveResource() {
    if (!_canReceiveResource.Value()) return;
    ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack) {
        engine::Log::Error("ResourceReceiver: no input stack is set", this);
        return;
    }
    ResourceCarrierBase* carrier = _resourceCarriersList.FindHighestPriorityResourceCarrier(
        [this](ResourceCarrierBase& c) { return MeetsCondition(c); });
    if (!carrier) return;
    BarResourceObject* object = nullptr;
    // The carrier must both report success and fill in the pointer before the stack is given
    // anything.
    if (carrier->TryGetResourceObject(_receivableResource.Get(), _state, object) && object) stack->ReceiveObject(object);
}

bool ResourceReceiver::HasResource() const {
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    return stack && stack->HasObject();
}

bool ResourceReceiver::HasSpace() const {
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    // Objects still flying in are on the stack and count too, so the zone does not take more than
    // it can hold. With capacity 3, a count of 2 leaves space and 3 does not.
    return stack && stack->ObjectCount() < _capacityReference.Value();
}

// Searches from the top down for an object that has landed. With three on the stack and index 2
// still in flight, index 1 is taken. The result can be nullptr while HasResource is true, so
// callers must be ready to ask again.
ResourceObject* ResourceReceiver::GetObjectFromStack() {
    ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack) return nullptr;
    const auto& list = stack->GetObjectList();
    for (int i = stack->ObjectCount() - 1; i >= 0; --i) {
        ResourceObject* object = list[static_cast<size_t>(i)].Get();
        if (object && !object->AnimationHandler().IsAnimating()) return stack->GetObject(i);
    }
    return nullptr;
}

// Capping by the capacity lets a full zone score 0: with capacity 3 and limiter 5 the divisor is
// 3, whereas 5 would leave a score of 0.4 with no space left.
int ResourceReceiver::GetFixedLimiterForAssistant() const {
    return std::min(_capacityReference.Value(), _stackCapacityLimiterForAssistant);
}

// With a divisor of 2, one object gives 0.5 and two give 0. If the capacity is larger, a third
// object takes the score to -0.5, so it can fall below zero.
float ResourceReceiver::GetNeedabilityScore() const {
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    const float count = stack ? static_cast<float>(stack->ObjectCount()) : 0.0f;
    return 1.0f - count / static_cast<float>(GetFixedLimiterForAssistant());
}

// Set the curve before OnStart runs, since that is where the first interval is read from it.
void ResourceReceiver::Configure(barkeep::Resource* resource, ResourceState state, int capacity,
                                 int limiterForAssistant, ObjectStackBase<ResourceObject>* stack,
                                 SimpleTrigger* trigger, engine::AnimationCurve intervalCurve) {
    _receivableResource = resource;
    _state = state;
    _capacityReference.SetValue(capacity);
    _stackCapacityLimiterForAssistant = limiterForAssistant;
    _resourceStack = stack;
    _simpleTrigger = trigger;
    _receiveIntervalCurve = std::move(intervalCurve);
}

// Describes the fields that content may set; the two timers are left out as running state.
struct ResourceReceiverFields {
    static void Describe(engine::ClassBuilder<ResourceReceiver>& c) {
        c.Field("_canReceiveResource", &ResourceReceiver::_canReceiveResource);
        c.Field("_receivableResource", &ResourceReceiver::_receivableResource);
        c.Field("_state", &ResourceReceiver::_state, ResourceState::Empty);
        c.Field("_capacityReference", &ResourceReceiver::_capacityReference);
        c.Field("_stackCapacityLimiterForAssistant", &ResourceReceiver::_stackCapacityLimiterForAssistant, 1);
        c.Field("_resourceStack", &ResourceReceiver::_resourceStack);
        c.Field("_receiveIntervalCurve", &ResourceReceiver::_receiveIntervalCurve);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceReceiver, ResourceZoneBase>("ResourceReceiver", &ResourceReceiverFields::Describe), true);
}  // namespace

}  // namespace barkeep
