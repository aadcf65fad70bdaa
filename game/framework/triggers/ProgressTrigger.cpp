/*
 * Fills a progress value over time while its trigger is occupied and reports the changes as
 * events. The trigger handlers set the occupied flag and the delay, OnUpdate counts the delay down
 * and then adds progress, and every change goes through SetProgress, which decides which events to
 * raise.
 */
#include "game/framework/triggers/ProgressTrigger.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void ProgressTrigger::OnCreate() {
    // Looked up before the base OnCreate so that the handle is ready whenever the base calls
    // SubscribeToEvents.
    _trigger = GetComponent<SimpleTrigger>();
    BaseEventListener::OnCreate();
}

void ProgressTrigger::SubscribeToEvents() {
    SimpleTrigger* trigger = _trigger.Get();
    if (!trigger) {
        VaskelLogger::LogError("ProgressTrigger: no SimpleTrigger on this object; the progress never fills", this);
        return;
    }
    trigger->OnEnter.Subscribe(this, &ProgressTrigger::HandleTriggerEnter);
    trigger->OnExit.Subscribe(this, &ProgressTrigger::HandleTriggerExit);
}

void ProgressTrigger::UnsubscribeToEvents() {
    SimpleTrigger* trigger = _trigger.Get();
    if (!trigger) return;
    trigger->OnEnter.Unsubscribe(this, &ProgressTrigger::HandleTriggerEnter);
    trigger->OnExit.Unsubscribe(this, &ProgressTrigger::HandleTriggerExit);
}

void ProgressTrigger::HandleTriggerEnter(engine::SceneObject* /*object*/) {
    _isTriggered = true;
    _remainingDelay = _delay;
}

void ProgressTrigger::HandleTriggerExit(engine::SceneObject* /*object*/) {
    SetProgress(0.0f);
    _isTriggered = false;
    _remainingDelay = _delay;
}

void ProgressTrigger::OnUpdate() {
    if (!_isTriggered) return;
    const float dt = engine::Time::DeltaTime();
    // With a delay of 0.5 and frames of 0.2 seconds, the remainder goes 0.3, 0.1, -0.1, so filling
    // starts in the third frame.
    if (_remainingDelay > 0.0f) {
        _remainingDelay -= dt;
        if (_remainingDelay > 0.0f) return;
    }
    // The frame in which the delay runs out already adds a whole frame's progress.
    SetProgress(Progress() + _progressPerSecond * dt);
}

// Began, Completed and Cancelled are raised before the new value is stored, so their handlers
// still read the old Progress(); Changed handlers read the new one.
void ProgressTrigger::SetProgress(float value) {
    const float previous = _progress;
    if (value <= 0.0f) {
        if (previous > 0.0f) _progressCancelled.Raise(previous);
    } else {
        if (previous <= 0.0f) _progressBegan.Raise();
        if (value >= 1.0f) {
            if (previous >= 1.0f) return;  // a completed zone stays at 1 silently
            _progressCompleted.Raise();
            if (_resetOnComplete) {
                // The old value is still stored here. Going from 0.98 to 1.03 raises Completed,
                // then the nested call raises Cancelled with 0.98 and Changed with 0. The delay is
                // not restarted, so the next fill begins at once.
                SetProgress(0.0f);
                return;
            }
        }
    }
    _progress = std::clamp(value, 0.0f, 1.0f);
    _progressChanged.Raise(_progress);
}

struct ProgressTriggerFields {
    static void Describe(engine::ClassBuilder<ProgressTrigger>& c) {
        c.Field("_resetOnComplete", &ProgressTrigger::_resetOnComplete, false);
        c.Field("_delay", &ProgressTrigger::_delay, 0.0f);
        c.Field("_progressPerSecond", &ProgressTrigger::_progressPerSecond, 0.0f);
        c.Method("SetProgress", &ProgressTrigger::SetProgress);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ProgressTrigger, BaseEventListener>("ProgressTrigger", &ProgressTriggerFields::Describe), true);
}  // namespace

}  // namespace barkeep
