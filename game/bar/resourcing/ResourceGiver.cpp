/*
 * Hands objects from an output stack to the carriers standing in the zone. Each update with a live
 * carrier inside adds to the time in use, and while the stack holds something it also counts down
 * to the next attempt. An attempt picks one carrier by priority, moves at most one object, and
 * then takes the next interval from the curve at the current time in use. Machines fill the same
 * stack through ReceiveObject.
 */
#include "game/bar/resourcing/ResourceGiver.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/carrying/ResourceCarrierBase.h"

namespace barkeep {

// Loads the first interval, so a carrier does not get an object on the very first frame; with the
// default curve it is 0.25 seconds.
void ResourceGiver::OnStart() { _giveTimer = _giveIntervalCurve.Evaluate(0.0f); }

void ResourceGiver::OnUpdate() { ResourcesGiving(); }

void ResourceGiver::ResourcesGiving() {
    if (_resourceCarriersList.Empty()) {
        _inUsingTimer = 0.0f;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _inUsingTimer += dt;
    // Time in use has already been counted, so it grows even while the stack is empty; the
    // countdown is what pauses.
    if (!HasObject()) return;
    _giveTimer -= dt;
    if (_giveTimer <= 0.0f) {
        TryGiveResource();
        // Restarted whether or not anything was given, so a full carrier is told at the pace of
        // the interval, not on each frame. With 0.25 and frames of 0.1 seconds the third frame
        // makes the attempt, and the overshoot of 0.05 is dropped.
        _giveTimer = _giveIntervalCurve.Evaluate(_inUsingTimer);
    }
}

void ResourceGiver::TryGiveResource() {
    // HasObject also proves that the stack is set, which the unchecked use of _resourceStack below
    // relies on.
    if (!_canGiveResource.Value() || !HasObject()) return;
    ResourceCarrierBase* carrier = _resourceCarriersList.FindHighestPriorityResourceCarrier([](ResourceCarrierBase& c) {
        if (c.CapacityIsFull()) {
            c.ActionOnMaxCapacity();
            return false;
        }
        return c.CanInteract();
    });
    if (!carrier) return;
    // The object leaves the stack only after a carrier has been found, so none is taken off
    // without a receiver.
    if (ResourceObject* object = _resourceStack->GetObject()) carrier->ReceiveResourceObject(object);
}

bool ResourceGiver::HasObject() const {
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    return stack && stack->HasObject();
}

int ResourceGiver::ObjectCount() const {
    const ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    return stack ? stack->ObjectCount() : 0;
}

void ResourceGiver::ReceiveObject(ResourceObject* object) {
    ObjectStackBase<ResourceObject>* stack = _resourceStack.Get();
    if (!stack) {
        engine::Log::Error("ResourceGiver: no output stack is set; the object goes back to its pool", this);
        if (object) object->ReturnToPool();
        return;
    }
    stack->ReceiveObject(object);
}

void ResourceGiver::ReceiveResourceObject(ResourceObject* object) { ReceiveObject(object); }

float ResourceGiver::GetNeedabilityScore() const {
    // With a limiter of 4, one object gives 0.75, four give 0 and six give -0.5. The limiter must
    // not be 0.
    return 1.0f - static_cast<float>(ObjectCount()) / static_cast<float>(_stackCapacityLimiterForAssistant);
}

void ResourceGiver::Configure(int limiterForAssistant, ObjectStackBase<ResourceObject>* stack, SimpleTrigger* trigger,
                              engine::AnimationCurve intervalCurve) {
    _stackCapacityLimiterForAssistant = limiterForAssistant;
    _resourceStack = stack;
    _simpleTrigger = trigger;
    _giveIntervalCurve = std::move(intervalCurve);
}

struct ResourceGiverFields {
    static void Describe(engine::ClassBuilder<ResourceGiver>& c) {
        c.Field("_canGiveResource", &ResourceGiver::_canGiveResource);
        c.Field("_stackCapacityLimiterForAssistant", &ResourceGiver::_stackCapacityLimiterForAssistant, 1);
        c.Field("_resourceStack", &ResourceGiver::_resourceStack);
        c.Field("_giveIntervalCurve", &ResourceGiver::_giveIntervalCurve);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceGiver, ResourceZoneBase>("ResourceGiver", &ResourceGiverFields::Describe), true);
}  // namespace

}  // namespace barkeep
