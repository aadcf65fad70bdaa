/*
 * Keeps a running count from a trigger's enter and exit events and plays a scale tween on another
 * transform when that count lands on 1 or 0. OnStart subscribes the two handlers, both go through
 * SetCount, and OnDestroy removes them again. The trigger has to be assigned before OnStart, since
 * assigning it subscribes nothing.
 */
#include "game/framework/triggers/SimpleTriggerAnimator.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void SimpleTriggerAnimator::OnStart() {
    SimpleTrigger* trigger = _trigger.Get();
    if (!trigger) {
        VaskelLogger::LogError("SimpleTriggerAnimator: _trigger is not set", this);
        return;
    }
    trigger->OnEnter.Subscribe(this, &SimpleTriggerAnimator::HandleEnter);
    trigger->OnExit.Subscribe(this, &SimpleTriggerAnimator::HandleExit);
}

void SimpleTriggerAnimator::OnDestroy() {
    // No error is logged here: an unset trigger was already reported by OnStart, and there is
    // nothing to unsubscribe from.
    if (SimpleTrigger* trigger = _trigger.Get()) {
        trigger->OnEnter.Unsubscribe(this, &SimpleTriggerAnimator::HandleEnter);
        trigger->OnExit.Unsubscribe(this, &SimpleTriggerAnimator::HandleExit);
    }
}

void SimpleTriggerAnimator::HandleEnter(engine::SceneObject* /*object*/) { SetCount(_count + 1); }
void SimpleTriggerAnimator::HandleExit(engine::SceneObject* /*object*/) { SetCount(_count - 1); }

void SimpleTriggerAnimator::SetCount(int count) {
    _count = count;
    // Two enters followed by two exits give counts 1, 2, 1, 0, which play up, nothing, up, down.
    // Any other count, negative ones included, is stored silently.
    if (count == 1) PlayCollectStartAnimation();
    else if (count == 0) PlayCollectEndAnimation();
}

void SimpleTriggerAnimator::PlayCollectStartAnimation() { Play(_scaleUpSettings); }
void SimpleTriggerAnimator::PlayCollectEndAnimation() { Play(_scaleDownSettings); }

void SimpleTriggerAnimator::Play(const ObjectScaleTweenSettings& settings) {
    engine::Transform* t = _animatedTransform.Get();
    if (!t) {
        VaskelLogger::LogError("SimpleTriggerAnimator: _animatedTransform is not set", this);
        return;
    }
    // The returned tween can be dropped because the tween system runs it.
    settings.CreateTween(*t);
}

// The header befriends this struct, which lets it take pointers to private fields.
struct SimpleTriggerAnimatorFields {
    static void Describe(engine::ClassBuilder<SimpleTriggerAnimator>& c) {
        c.Field("_trigger", &SimpleTriggerAnimator::_trigger);
        c.Field("_animatedTransform", &SimpleTriggerAnimator::_animatedTransform);
        c.Field("_scaleUpSettings", &SimpleTriggerAnimator::_scaleUpSettings);
        c.Field("_scaleDownSettings", &SimpleTriggerAnimator::_scaleDownSettings);
        c.Method("PlayCollectStartAnimation", &SimpleTriggerAnimator::PlayCollectStartAnimation);
        c.Method("PlayCollectEndAnimation", &SimpleTriggerAnimator::PlayCollectEndAnimation);
        c.Method("SetCount", &SimpleTriggerAnimator::SetCount);
    }
};

namespace {
// Initialising this constant performs the registration during static initialisation; the comma
// operator makes it true whatever Register returns.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SimpleTriggerAnimator, engine::Component>("SimpleTriggerAnimator",
                                                                &SimpleTriggerAnimatorFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
