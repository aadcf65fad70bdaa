#pragma once
// A machine's (or spawner's) output zone: while a carrier stands in it, the objects of its
// output stack are handed to the carrier, one at a time, top first. The time between two
// hand-overs is _giveIntervalCurve of the time the zone has been in use (counted whenever a
// carrier is inside); the count restarts when the zone empties. A full carrier is told so at
// each attempt and is not given anything.

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "game/bar/resourcing/ResourceZoneBase.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/stacks/ObjectStackBase.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class ResourceGiver : public ResourceZoneBase {
public:
    void OnStart() override;
    void OnUpdate() override;

    // The output stack is not empty.
    bool HasObject() const;
    int ObjectCount() const;
    // Both put the object on the output stack (the stack animates it into its slot).
    void ReceiveObject(ResourceObject* object);
    void ReceiveResourceObject(ResourceObject* object);

    // 1 - output count / _stackCapacityLimiterForAssistant.
    float GetNeedabilityScore() const;

    ObjectStackBase<ResourceObject>* ResourceStack() const { return _resourceStack.Get(); }
    float InUsingTimer() const { return _inUsingTimer; }
    float GiveTimer() const { return _giveTimer; }
    BoolReference& CanGiveResource() { return _canGiveResource; }

    // Set-up from code (content sets the same fields).
    void Configure(int limiterForAssistant, ObjectStackBase<ResourceObject>* stack, SimpleTrigger* trigger,
                   engine::AnimationCurve intervalCurve);

private:
    friend struct ResourceGiverFields;
    void ResourcesGiving();
    void TryGiveResource();

    BoolReference _canGiveResource{true};
    int _stackCapacityLimiterForAssistant = 1;
    engine::Handle<ObjectStackBase<ResourceObject>> _resourceStack;
    engine::AnimationCurve _giveIntervalCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.25f);
    float _inUsingTimer = 0.0f;
    float _giveTimer = 0.0f;
};

}  // namespace barkeep
