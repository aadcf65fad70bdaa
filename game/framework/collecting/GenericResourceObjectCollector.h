#pragma once
// A payment zone asking for one amount of one resource. Any number of payers pay at once, each
// on its own clock: a payer's first object comes _collectIntervalPerSource +
// _collectDelayPerSource after it entered, then one every _collectIntervalPerSource, the n-th
// (from 0) worth _desiredValueByTime at n x interval (rounded half to even), the last capped at
// what is still asked. Objects fly to the zone through the absorber; their value counts as
// pending while in flight and lands in CurrentValue on arrival, so a payer leaving mid-flight
// neither loses nor doubles anything, and nothing more is asked than what is still missing
// counting what is in flight.
//
// Completion (CurrentValue reaches NeededValue, once: a completed zone never changes) clears the
// payers, raises OnCollectEnded, CollectCompleteEvent, and deactivates the zone's object (with
// _deactivateSelfIfCollected). Every OnCollectCompleted subscriber runs in subscription order.
//
// A payer lacking the resource is reported once through ObjectAddedOrRemovedWithMissingResource
// (true), and again (false) when it pays or leaves; it is asked every frame until then.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/collecting/CollectData.h"
#include "game/framework/collecting/GenericResourceObjectSource.h"
#include "game/framework/collecting/ISingleResourceTypeCollector.h"
#include "game/framework/delayed/DelayedAction.h"
#include "game/framework/pickup/AnimatedPooledObjectAbsorber.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

template <class TResource, class TResourceObject>
struct GenericResourceObjectCollectorFields;

template <class TResource, class TResourceObject>
class GenericResourceObjectCollector : public AnimatedPooledObjectAbsorber<TResourceObject>,
                                       public ISingleResourceTypeCollector {
public:
    using Source = GenericResourceObjectSource<TResource, TResourceObject>;
    using Absorber = AnimatedPooledObjectAbsorber<TResourceObject>;

    engine::Event<>& OnCollectStarted() override { return _onCollectStarted; }
    engine::Event<>& OnCollectEnded() override { return _onCollectEnded; }
    engine::Event<int>& OnValueReceived() override { return _onValueReceived; }
    engine::Event<int>& OnCollectAmountChanged() override { return _onCollectAmountChanged; }
    engine::Event<>& OnCollectCompleted() override { return _onCollectCompleted; }
    engine::Event<engine::SceneObject*, bool>& ObjectAddedOrRemovedWithMissingResource() override {
        return _objectAddedOrRemovedWithMissingResource;
    }
    engine::DesignerEvent<>& CollectCompleteEvent() { return _collectCompleteEvent; }

    barkeep::Resource* Resource() const override { return _resource.Get(); }
    TResource* TypedResource() const { return _resource.Get(); }

    void OnCreate() override {
        Absorber::OnCreate();
        _remainingCollectTimes.clear();
        _onCollectCompleted.Subscribe(this, &GenericResourceObjectCollector::ClearSourcesAndEndCollecting);
        this->ObjectReceiveBegan().Subscribe(this, &GenericResourceObjectCollector::HandleReceiveBegin);
        this->ObjectReceiveCompleted().Subscribe(this, &GenericResourceObjectCollector::HandleReceiveComplete);
    }
    void OnStart() override { Initialize(); }

    void Initialize(int value, bool hasInvokedCollectCompletedEvent) override {
        Initialize();
        _currentValue = value;
        if (_currentValue < NeededValue()) return;
        if (hasInvokedCollectCompletedEvent) {
            HandleSelfActivationOnCollected();
            return;
        }
        // Completed but not yet acted on: complete again once loading is over.
        auto subscribers = _onCollectCompleted.Snapshot();
        DelayedAction::ExecuteOnNextUpdate([subscribers] { subscribers.Raise(); });
    }

    int NeededValue() const override { return _neededValue.Value(); }
    int CurrentValue() const override { return _currentValue; }
    int PendingValue() const override { return _pendingValue; }
    int RemainingValue() const override { return NeededValue() - CurrentValue(); }
    int RemainingValueIncludingPending() const override { return RemainingValue() - PendingValue(); }
    int CurrentValueIncludingPending() const override { return CurrentValue() + PendingValue(); }
    bool IsCollected() const override { return CurrentValue() >= NeededValue(); }
    bool IsCollectedIncludingPending() const override { return CurrentValueIncludingPending() >= NeededValue(); }

    // Ignored for equal values and once the zone is complete; otherwise stores min(v, needed).
    virtual void SetCurrentValue(int value) {
        if (value == _currentValue || _currentValue >= NeededValue()) return;
        const int old = _currentValue;
        _currentValue = std::min(value, NeededValue());
        _onCollectAmountChanged.Raise(value);
        _onValueReceived.Raise(_currentValue - old);
        if (_currentValue == NeededValue()) _onCollectCompleted.Raise();
    }

    virtual void BeginCollecting(Source* source) {
        if (!source || IsCollectedIncludingPending() || Find(source) != _remainingCollectTimes.end()) return;
        _remainingCollectTimes.push_back(
            {engine::Handle<Source>(source), CollectData{_collectIntervalPerSource + _collectDelayPerSource, 0.0f}});
        if (_remainingCollectTimes.size() == 1) _onCollectStarted.Raise();
    }

    virtual void EndCollecting(Source* source) {
        auto it = Find(source);
        if (it != _remainingCollectTimes.end()) _remainingCollectTimes.erase(it);
        if (_remainingCollectTimes.empty()) ClearSourcesAndEndCollecting();
    }

    virtual void ClearSourcesAndEndCollecting() {
        _remainingCollectTimes.clear();
        _onCollectEnded.Raise();
    }

    void OnObjectEnter(engine::SceneObject* object) override {
        if (!object) return;
        if (Source* source = object->GetComponent<Source>()) BeginCollecting(source);
    }
    void OnObjectExit(engine::SceneObject* object) override {
        if (!object) return;
        if (Source* source = object->GetComponent<Source>()) EndCollecting(source);
        RemoveMissing(object);
    }

    void OnUpdate() override { Step(engine::Time::DeltaTime()); }

    // Payers now paying, in the order they began.
    size_t PayerCount() const { return _remainingCollectTimes.size(); }
    const std::vector<engine::SceneObject*>& ObjectsWithMissingResources() const { return _objectsWithMissingResources; }

    // For collectors set up in code (tests, tools); content sets these through the registry.
    void Configure(TResource* resource, int neededValue, float intervalPerSource = 0.1f, float delayPerSource = 1.0f) {
        _resource = resource;
        _neededValue.SetValue(neededValue);
        _collectIntervalPerSource = intervalPerSource;
        _collectDelayPerSource = delayPerSource;
    }
    void SetDesiredValueByTime(engine::AnimationCurve curve) { _desiredValueByTime = std::move(curve); }
    void SetDeactivateSelfIfCollected(bool deactivate) { _deactivateSelfIfCollected = deactivate; }

protected:
    friend struct GenericResourceObjectCollectorFields<TResource, TResourceObject>;
    using Payers = std::vector<std::pair<engine::Handle<Source>, CollectData>>;

    virtual void HandleReceiveComplete(TResourceObject* object) {
        if (!object) return;
        _pendingValue -= object->Value();
        SetCurrentValue(_currentValue + object->Value());
    }
    virtual void HandleReceiveBegin(TResourceObject* object) {
        if (object) _pendingValue += object->Value();
    }

    // One frame of paying, over a snapshot of the payers: each gives at most one object.
    virtual void Step(float deltaTime) {
        const Payers snapshot = _remainingCollectTimes;
        for (const auto& [handle, before] : snapshot) {
            if (IsCollectedIncludingPending()) return;
            Source* source = handle.Get();
            if (!source) {  // the payer is gone without leaving
                Erase(handle);
                continue;
            }
            CollectData data = before;
            data.RemainingTime -= deltaTime;
            if (data.RemainingTime <= 0.0f) {
                const int desired = std::min(collecting_detail::RoundHalfToEven(_desiredValueByTime.Evaluate(data.TotalTime)),
                                             RemainingValueIncludingPending());
                TResourceObject* object = nullptr;
                bool outOfResource = false;
                if (source->TryGetObject(_resource.Get(), desired, object, outOfResource)) {
                    data.RemainingTime = _collectIntervalPerSource;
                    data.TotalTime += _collectIntervalPerSource;
                    this->ReceiveObject(object);
                    RemoveMissing(&source->GetObject());
                } else {
                    data.RemainingTime = 0.0f;
                    if (outOfResource) AddMissing(&source->GetObject());
                }
            }
            auto it = Find(source);
            if (it != _remainingCollectTimes.end()) it->second = data;
        }
    }

    virtual void Initialize() {
        if (_initialized) return;
        _initialized = true;
        _onCollectCompleted.Subscribe(this, &GenericResourceObjectCollector::HandleCollectComplete);
    }
    virtual void HandleCollectComplete() {
        _collectCompleteEvent.Invoke();
        HandleSelfActivationOnCollected();
    }
    virtual void HandleSelfActivationOnCollected() {
        if (_deactivateSelfIfCollected) this->GetObject().SetActive(false);
    }

private:
    typename Payers::iterator Find(const Source* source) {
        return std::find_if(_remainingCollectTimes.begin(), _remainingCollectTimes.end(),
                            [source](const auto& entry) { return entry.first.Get() == source; });
    }
    void Erase(const engine::Handle<Source>& handle) {
        std::erase_if(_remainingCollectTimes, [&](const auto& entry) { return entry.first == handle; });
        if (_remainingCollectTimes.empty()) ClearSourcesAndEndCollecting();
    }
    void AddMissing(engine::SceneObject* object) {
        if (std::find(_objectsWithMissingResources.begin(), _objectsWithMissingResources.end(), object) !=
            _objectsWithMissingResources.end())
            return;
        _objectsWithMissingResources.push_back(object);
        _objectAddedOrRemovedWithMissingResource.Raise(object, true);
    }
    void RemoveMissing(engine::SceneObject* object) {
        auto it = std::find(_objectsWithMissingResources.begin(), _objectsWithMissingResources.end(), object);
        if (it == _objectsWithMissingResources.end()) return;
        _objectsWithMissingResources.erase(it);
        _objectAddedOrRemovedWithMissingResource.Raise(object, false);
    }

    engine::Event<> _onCollectStarted;
    engine::Event<> _onCollectEnded;
    engine::Event<int> _onValueReceived;
    engine::Event<int> _onCollectAmountChanged;
    engine::Event<> _onCollectCompleted;
    engine::Event<engine::SceneObject*, bool> _objectAddedOrRemovedWithMissingResource;
    engine::Handle<TResource> _resource;
    bool _deactivateSelfIfCollected = true;
    float _collectIntervalPerSource = 0.1f;
    float _collectDelayPerSource = 1.0f;
    IntReference _neededValue;
    engine::AnimationCurve _desiredValueByTime = engine::AnimationCurve::Linear(0.0f, 10.0f, 5.0f, 200.0f);
    engine::DesignerEvent<> _collectCompleteEvent;
    bool _initialized = false;
    int _currentValue = 0;
    int _pendingValue = 0;
    Payers _remainingCollectTimes;
    // Identities only: never dereferenced, removed when the payer pays or leaves.
    std::vector<engine::SceneObject*> _objectsWithMissingResources;
};

template <class TResource, class TResourceObject>
struct GenericResourceObjectCollectorFields {
    template <class C>
    static void Describe(C& c) {
        using R = GenericResourceObjectCollector<TResource, TResourceObject>;
        c.Field("_resource", &R::_resource);
        c.Field("_deactivateSelfIfCollected", &R::_deactivateSelfIfCollected, true);
        c.Field("_collectIntervalPerSource", &R::_collectIntervalPerSource, 0.1f);
        c.Field("_collectDelayPerSource", &R::_collectDelayPerSource, 1.0f);
        c.Field("_neededValue", &R::_neededValue);
        c.Field("_desiredValueByTime", &R::_desiredValueByTime);
        c.Field("CollectCompleteEvent", &R::_collectCompleteEvent);
    }
};

}  // namespace barkeep
