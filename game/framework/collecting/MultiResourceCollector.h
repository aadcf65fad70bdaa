#pragma once
// A payment zone asking for several resources at once from one payer at a time (a second payer
// entering replaces the first). While a payer is set, each resource i waits CollectDelay, then
// takes one object every CollectInterval, worth _desiredAmountBySecondsCurve at the seconds of
// collecting (rounded half to even) and capped at what is still asked of i. Paid amounts count at
// once, when the object leaves the payer; the object flies to a random drop point and returns to
// its pool when it lands. Setting or clearing the payer restarts every delay and the value curve;
// the paid amounts stay.
//
// The paid amounts persist under _saveSystemId in the default save database (on every upload of
// the save manager and on completion). Completion deactivates the zone after _disableDelay; a
// zone whose saved amounts already cover everything is deactivated when created, raising nothing.
// A payer short of a resource simply gives nothing for that interval.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/save/Payload.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

struct ResourceToAmountMapping {
    engine::Handle<barkeep::Resource> Resource;
    int Amount = 0;                // asked amount
    float CollectInterval = 0.1f;  // seconds between two objects
    float CollectDelay = 0.0f;     // seconds before the first
};

struct ResourceCollectorSaveData {
    std::vector<int> CollectedAmounts;  // one per resource, in the order of _resourceData
};
BARKEEP_PAYLOAD_FIELDS(ResourceCollectorSaveData, CollectedAmounts)

class MultiResourceCollector : public engine::Component {
public:
    // Resources more than this are cut off (logged): content is bounded.
    static constexpr size_t kMaxResources = 32;

    engine::Event<> CollectBegan;
    engine::Event<> CollectEnded;
    engine::Event<> CollectCompleted;
    engine::Event<> CollectProgressed;
    engine::Event<ResourceObject*> ObjectReceiveBegan;
    engine::Event<ResourceObject*> ObjectReceiveCompleted;
    engine::Event<ResourceObject*> ObjectReceived;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    BasicResourceObjectSource* ResourceSource() const { return _resourceSource.Get(); }
    // Restarts the timers, then raises CollectBegan (a payer) or CollectEnded (none).
    void SetResourceSource(BasicResourceObjectSource* source);
    bool IsCollecting() const { return _resourceSource.Get() != nullptr; }

    size_t ResourcesCount() const { return _requiredValues.size(); }
    const std::vector<int>& RequiredValues() const { return _requiredValues; }
    const std::vector<barkeep::Resource*>& Resources() const { return _resources; }
    const std::vector<int>& CollectedValues() const { return _saveData.CollectedAmounts; }
    bool IsAllCollected() const;
    bool IsIndexCollected(size_t i) const { return GetIndexRemainingAmount(i) <= 0; }
    // Out-of-range indices read as 0.
    int GetIndexRemainingAmount(size_t i) const {
        return GetIndexDesiredAmount(i) - GetIndexCollectedAmount(i);
    }
    int GetIndexDesiredAmount(size_t i) const;
    int GetIndexCollectedAmount(size_t i) const;

    // For zones set up in code (tests, tools); content sets these through the registry. Call
    // before the object is activated.
    void Configure(std::string saveSystemId, std::vector<ResourceToAmountMapping> resourceData,
                   std::vector<engine::Transform*> dropPoints);
    void SetDesiredAmountBySecondsCurve(engine::AnimationCurve curve) {
        _desiredAmountBySecondsCurve = std::move(curve);
    }
    void SetJumpTweenSettings(const ObjectJumpTweenSettings& jump) { _jumpTweenSettings = jump; }
    void SetDisableDelay(float seconds) { _disableDelay = seconds; }

protected:
    virtual void Load();
    virtual void HandleCollectCompleted();
    virtual void Save();
    virtual void UpdateTimers(float deltaTime);
    virtual void Collect();
    virtual bool CollectAtIndex(size_t i);
    virtual void AnimateReceivedObject(ResourceObject* object);
    virtual void ResetTimers();
    virtual bool IsDelayOver(size_t i) const;
    virtual void DeactivateSelf(float delay);

private:
    friend struct MultiResourceCollectorFields;

    std::string _saveSystemId;
    std::vector<engine::TransformRef> _resourceDropPoints;
    ObjectJumpTweenSettings _jumpTweenSettings;
    ObjectScaleTweenSettings _downscaleTweenSettings{0.4f, glm::vec3(0.0f)};
    std::vector<ResourceToAmountMapping> _resourceData;
    ResourceCollectorSaveData _saveData;
    engine::AnimationCurve _desiredAmountBySecondsCurve =
        engine::AnimationCurve::Linear(0.0f, 10.0f, 5.0f, 200.0f);
    float _disableDelay = 0.0f;
    float _collectingTimer = 0.0f;
    std::vector<float> _collectDelayTimer;
    std::vector<float> _collectIntervalTimer;
    engine::Handle<BasicResourceObjectSource> _resourceSource;
    std::vector<int> _requiredValues;
    std::vector<barkeep::Resource*> _resources;
    engine::EventToken _uploadToken;
};

}  // namespace barkeep
