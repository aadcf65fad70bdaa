/*
 * Runs a zone that collects several resources from one payer at a time and keeps the paid amounts
 * in the save data. Each frame it first tries to take one object per resource, then advances the
 * timers that decide when the next one is due. An amount counts as soon as the object is taken;
 * the flight to a drop point is only shown. The resource list, required values, timers and saved
 * amounts are parallel arrays, so an index must mean the same resource in each.
 */
#include "game/framework/collecting/MultiResourceCollector.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/collecting/CollectData.h"
#include "game/framework/delayed/DelayedAction.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/pickup/AnimatedPooledObjectAbsorber.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

// Call this before OnCreate, which loads by the save id and sizes the per-resource arrays from the
// list given here.
void MultiResourceCollector::Configure(std::string saveSystemId,
                                       std::vector<ResourceToAmountMapping> resourceData,
                                       std::vector<engine::Transform*> dropPoints) {
    _saveSystemId = std::move(saveSystemId);
    _resourceData = std::move(resourceData);
    _resourceDropPoints.clear();
    for (engine::Transform* point : dropPoints) _resourceDropPoints.emplace_back(point);
}

void MultiResourceCollector::OnCreate() {
    if (_resourceData.size() > kMaxResources) {
        VaskelLogger::LogError("MultiResourceCollector: more than " + std::to_string(kMaxResources) +
                                   " resources; the rest are ignored",
                               this);
        // Cut before Load and the arrays below, so they all take the shortened size.
        _resourceData.resize(kMaxResources);
    }
    Load();
    _requiredValues.clear();
    _resources.clear();
    for (const ResourceToAmountMapping& entry : _resourceData) {
        _requiredValues.push_back(entry.Amount);
        _resources.push_back(entry.Resource.Get());
    }
    _collectDelayTimer.assign(_resourceData.size(), 0.0f);
    _collectIntervalTimer.assign(_resourceData.size(), 0.0f);
    CollectCompleted.Subscribe(this, &MultiResourceCollector::HandleCollectCompleted);
    // The save manager's event is static and can outlive this component, so the token is kept for
    // OnDestroy to unsubscribe.
    _uploadToken = SaveManager::OnUpload.Subscribe(this, &MultiResourceCollector::Save);
    // A zone finished in an earlier session goes away at once, without raising CollectCompleted
    // again.
    if (IsAllCollected()) GetObject().SetActive(false);
}

void MultiResourceCollector::OnDestroy() {
    if (_uploadToken) SaveManager::OnUpload.Unsubscribe(_uploadToken);
    _uploadToken = {};
}

void MultiResourceCollector::Load() {
    _saveData = SaveManager::Download<ResourceCollectorSaveData>(_saveSystemId);
    std::vector<int>& amounts = _saveData.CollectedAmounts;
    if (!amounts.empty() && amounts.size() != _resourceData.size()) {
        // The zone's resources changed since the save: keep what matches by position.
        VaskelLogger::LogWarning("MultiResourceCollector: " + std::to_string(amounts.size()) +
                                     " saved amounts under " + _saveSystemId + " for " +
                                     std::to_string(_resourceData.size()) +
                                     " resources; the common part is kept",
                                 this);
    }
    // Amounts are matched by position only: saved {5, 3} for three resources becomes {5, 3, 0},
    // and for one resource becomes {5}. Reordering the resources would therefore credit the wrong
    // one.
    amounts.resize(_resourceData.size(), 0);
    for (int& amount : amounts) {
        if (amount >= 0) continue;
        VaskelLogger::LogError("MultiResourceCollector: a negative amount is saved under " + _saveSystemId +
                                   "; it counts as nothing paid",
                               this);
        amount = 0;
    }
}

void MultiResourceCollector::Save() {
    SaveManager::Upload(_saveSystemId, _saveData);  // marks the save manager dirty
}

void MultiResourceCollector::HandleCollectCompleted() {
    // Saved first, so the completed amounts are handed over before the zone is deactivated.
    Save();
    DeactivateSelf(_disableDelay);
}

void MultiResourceCollector::DeactivateSelf(float delay) {
    if (delay <= 0.0f) {
        GetObject().SetActive(false);
        return;
    }
    // The object may be destroyed during the delay, so the callback holds a handle and does
    // nothing if it no longer resolves.
    engine::Handle<engine::SceneObject> self(GetObject());
    DelayedAction::ExecuteInSeconds(delay, [self] {
        if (engine::SceneObject* object = self.Get()) object->SetActive(false);
    });
}

int MultiResourceCollector::GetIndexDesiredAmount(size_t i) const {
    return i < _requiredValues.size() ? _requiredValues[i] : 0;
}

int MultiResourceCollector::GetIndexCollectedAmount(size_t i) const {
    return i < _saveData.CollectedAmounts.size() ? _saveData.CollectedAmounts[i] : 0;
}

// With no resources the loop never runs and the zone counts as complete, so OnCreate deactivates
// it.
bool MultiResourceCollector::IsAllCollected() const {
    for (size_t i = 0; i < _requiredValues.size(); ++i)
        if (!IsIndexCollected(i)) return false;
    return true;
}

// Null ends collecting. Every call restarts the timers, so a new payer waits out the full delays
// and starts again at the beginning of the amount curve. The source is stored before the event, so
// subscribers already see the new state.
void MultiResourceCollector::SetResourceSource(BasicResourceObjectSource* source) {
    ResetTimers();
    _resourceSource = source;
    if (source)
        CollectBegan.Raise();
    else
        CollectEnded.Raise();
}

void MultiResourceCollector::ResetTimers() {
    _collectingTimer = 0.0f;
    std::fill(_collectDelayTimer.begin(), _collectDelayTimer.end(), 0.0f);
    std::fill(_collectIntervalTimer.begin(), _collectIntervalTimer.end(), 0.0f);
}

void MultiResourceCollector::OnUpdate() {
    // Collecting comes before the timers advance, so a payment is decided on the time gathered up
    // to the previous frame.
    Collect();
    UpdateTimers(engine::Time::DeltaTime());
}

bool MultiResourceCollector::IsDelayOver(size_t i) const {
    return i < _collectDelayTimer.size() && _collectDelayTimer[i] >= _resourceData[i].CollectDelay;
}

// A resource's interval timer starts in the frame its delay ends and gets that whole frame. With a
// delay of 1 and frames of 0.5, the second frame brings the delay timer to 1 and the interval
// timer to 0.5. The shared curve time grows once per frame, however many resources are past their
// delay.
void MultiResourceCollector::UpdateTimers(float deltaTime) {
    if (!IsCollecting()) return;
    bool anyDelayOver = false;
    for (size_t i = 0; i < _collectDelayTimer.size(); ++i) {
        _collectDelayTimer[i] += deltaTime;
        if (!IsDelayOver(i)) continue;
        _collectIntervalTimer[i] += deltaTime;
        anyDelayOver = true;
    }
    if (anyDelayOver) _collectingTimer += deltaTime;
}

void MultiResourceCollector::Collect() {
    // Stopping here once all is collected keeps CollectCompleted from being raised again while the
    // zone waits out its disable delay.
    if (!IsCollecting() || IsAllCollected()) return;
    bool anyObject = false;
    for (size_t i = 0; i < _resourceData.size(); ++i)
        if (CollectAtIndex(i)) anyObject = true;
    // Completion is raised before progress, so progress subscribers hear of the last payment after
    // the completion handlers have run.
    if (IsAllCollected()) CollectCompleted.Raise();
    if (anyObject) CollectProgressed.Raise();
}

bool MultiResourceCollector::CollectAtIndex(size_t i) {
    if (i >= _resourceData.size()) return false;
    const ResourceToAmountMapping& entry = _resourceData[i];
    if (!IsDelayOver(i) || _collectIntervalTimer[i] < entry.CollectInterval) return false;
    // With an interval of 0.25, a timer at 0.75 drops to 0.5 and the next objects follow on the
    // coming frames, one per frame. The interval is spent even if the payer then gives nothing, so
    // a refused attempt is retried an interval later, not every frame.
    _collectIntervalTimer[i] -= entry.CollectInterval;  // the surplus carries over
    const int remaining = GetIndexRemainingAmount(i);
    if (remaining <= 0) return false;
    BasicResourceObjectSource* source = _resourceSource.Get();
    if (!source) return false;
    // With 7 remaining and a curve value of 12.5, rounding gives 12 and the cap gives 7. A payer
    // holding only 4 then gives an object worth 4, which is why the object's own value is counted
    // below.
    const int desired =
        std::min(remaining,
                 collecting_detail::RoundHalfToEven(_desiredAmountBySecondsCurve.Evaluate(_collectingTimer)));
    ResourceObject* object = nullptr;
    bool outOfResource = false;
    if (!source->TryGetObject(entry.Resource.Get(), desired, object, outOfResource) || !object) return false;
    // Read before the animation starts, since a landing that completes at once returns the object
    // to the pool.
    const int value = object->Value();
    AnimateReceivedObject(object);
    _saveData.CollectedAmounts[i] += value;
    return true;
}

void MultiResourceCollector::AnimateReceivedObject(ResourceObject* object) {
    if (!object) return;
    ObjectReceiveBegan.Raise(object);
    ObjectReceived.Raise(object);
    engine::Transform* point = nullptr;
    if (!_resourceDropPoints.empty())
        point = _resourceDropPoints[static_cast<size_t>(engine::Random::Range(
                                        0, static_cast<int>(_resourceDropPoints.size())))]
                    .Get();
    if (!point) point = &GetTransform();  // no drop point set: land on the zone itself
    // Reparented before the landing is built, so the zero landing position refers to the chosen
    // point.
    object->AnimationHandler().Reparent(point);

    absorber_detail::LandingSpec spec;
    spec.position = glm::vec3(0.0f);
    spec.rotation = {engine::Random::Range(-360.0f, 360.0f), engine::Random::Range(-360.0f, 360.0f),
                     engine::Random::Range(-360.0f, 360.0f)};
    spec.duration = _jumpTweenSettings.Duration;
    spec.jumpPower = _jumpTweenSettings.JumpPower;
    spec.jumpCount = _jumpTweenSettings.JumpCount;
    spec.ease = _jumpTweenSettings.Ease;
    spec.rotationDuration = _jumpTweenSettings.Duration;
    spec.rotationEase = engine::Ease::Linear;
    spec.downscale = true;
    spec.downscaleEase = _downscaleTweenSettings.Ease;
    spec.scale = _downscaleTweenSettings.EndScale;
    engine::tween::Tween landing = absorber_detail::MakeLandingSequence(object->Transform(), spec);

    // Either side can disappear during the flight. Without the object there is nothing to finish;
    // without the collector the event is skipped but the object still returns to the pool.
    engine::Handle<MultiResourceCollector> self(this);
    engine::Handle<ResourceObject> landed(*object);
    auto complete = [self, landed] {
        ResourceObject* o = landed.Get();
        if (!o) return;
        // Position and effect id are copied out first, because the object must not be relied on
        // after ReturnToPool.
        const glm::vec3 position = o->Transform().Position();
        const barkeep::Resource* resource = o->Resource();
        const std::string dropEffect = resource ? resource->DropPlayableId() : std::string();
        if (MultiResourceCollector* collector = self.Get()) collector->ObjectReceiveCompleted.Raise(o);
        o->ReturnToPool();
        if (!dropEffect.empty()) PlayableManager::PlayAtPosition(dropEffect, position);
    };
    if (!landing.IsActive()) {  // no tween system: land at once rather than strand the object
        complete();
        return;
    }
    object->AnimationHandler().BeginAnimation(landing, complete);
}

struct MultiResourceCollectorFields {
    static void Describe(engine::ClassBuilder<MultiResourceCollector>& c) {
        using M = MultiResourceCollector;
        c.Field("_saveSystemId", &M::_saveSystemId);
        c.Field("_resourceDropPoints", &M::_resourceDropPoints);
        c.Field("_jumpTweenSettings", &M::_jumpTweenSettings);
        c.Field("_downscaleTweenSettings", &M::_downscaleTweenSettings);
        c.Field("_resourceData", &M::_resourceData);
        c.Field("_desiredAmountBySecondsCurve", &M::_desiredAmountBySecondsCurve);
        // The zero default makes DeactivateSelf switch the zone off immediately on completion.
        c.Field("_disableDelay", &M::_disableDelay, 0.0f);
    }
};

BARKEEP_REGISTER_RECORD(ResourceToAmountMapping) {
    // A default-constructed record supplies the defaults, so the registry cannot drift from the
    // struct's own initial values.
    ResourceToAmountMapping d;
    c.Field("Resource", &ResourceToAmountMapping::Resource);
    c.Field("Amount", &ResourceToAmountMapping::Amount, d.Amount);
    c.Field("CollectInterval", &ResourceToAmountMapping::CollectInterval, d.CollectInterval);
    c.Field("CollectDelay", &ResourceToAmountMapping::CollectDelay, d.CollectDelay);
}

namespace {
// The comma expression runs the registration during static initialisation and then yields true for
// the flag.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<MultiResourceCollector, engine::Component>("MultiResourceCollector",
                                                                 &MultiResourceCollectorFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
