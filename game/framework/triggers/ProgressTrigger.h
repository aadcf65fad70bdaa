#pragma once
// A progress from 0 to 1 that fills while something stands in the SimpleTrigger on the same
// object, after a start delay. Any accepted exit drops the progress back to 0 (even with another
// object still inside); a second enter restarts the delay but keeps the progress. With
// ResetOnComplete the zone completes again every 1 / ProgressPerSecond seconds while occupied.
// Subscription to the trigger follows the inherited subscribe mode.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/events/BaseEventListener.h"
#include "game/framework/triggers/IProgressEvents.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

class ProgressTrigger : public BaseEventListener, public IProgressEvents {
public:
    engine::Event<>& ProgressBegan() override { return _progressBegan; }
    engine::Event<>& ProgressCompleted() override { return _progressCompleted; }
    engine::Event<float>& ProgressChanged() override { return _progressChanged; }
    engine::Event<float>& ProgressCancelled() override { return _progressCancelled; }

    virtual float Progress() const { return _progress; }
    // Writing v over the stored p:
    //   v <= 0: ProgressCancelled(p) when p > 0, then store 0;
    //   else ProgressBegan when p <= 0; then for v >= 1: nothing at all when p >= 1 already,
    //   otherwise ProgressCompleted, and with ResetOnComplete a nested write of 0 instead of
    //   storing; finally store clamp(v, 0, 1) and raise ProgressChanged with it.
    virtual void SetProgress(float value);

    float ProgressPerSecond() const { return _progressPerSecond; }
    void SetProgressPerSecond(float value) { _progressPerSecond = value; }
    bool ResetOnComplete() const { return _resetOnComplete; }
    void SetResetOnComplete(bool value) { _resetOnComplete = value; }
    float Delay() const { return _delay; }
    void SetDelay(float value) { _delay = value; }
    bool IsTriggered() const { return _isTriggered; }

    void OnCreate() override;
    void OnUpdate() override;
    void SubscribeToEvents() override;
    void UnsubscribeToEvents() override;

    virtual void HandleTriggerEnter(engine::SceneObject* object);
    virtual void HandleTriggerExit(engine::SceneObject* object);

private:
    friend struct ProgressTriggerFields;
    engine::Event<> _progressBegan;
    engine::Event<> _progressCompleted;
    engine::Event<float> _progressChanged;
    engine::Event<float> _progressCancelled;
    engine::Handle<SimpleTrigger> _trigger;
    bool _resetOnComplete = false;
    float _delay = 0.0f;
    float _progressPerSecond = 0.0f;
    float _progress = 0.0f;
    float _remainingDelay = 0.0f;
    bool _isTriggered = false;
};

}  // namespace barkeep
