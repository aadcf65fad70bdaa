/*
 * Plays a scale tween whenever the configured trigger reports an enter or an exit. OnEnable
 * subscribes both handlers and OnDisable removes them; each handler passes its own scale, duration
 * and ease to ScaleTo, which starts the tween on the object owning the target transform.
 */
#include "game/framework/triggers/InteractionTriggerAnimation.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void InteractionTriggerAnimation::OnEnable() {
    // Remembers which trigger was subscribed to. SetSimpleTrigger may replace _simpleTrigger while
    // this is enabled; OnDisable must still unsubscribe from the old one, and the new one is used
    // from the next enable.
    _subscribed = _simpleTrigger;
    SimpleTrigger* trigger = _subscribed.Get();
    if (!trigger) {
        VaskelLogger::LogError("InteractionTriggerAnimation: _simpleTrigger is not set", this);
        return;
    }
    trigger->OnEnter.Subscribe(this, &InteractionTriggerAnimation::HandleEnter);
    trigger->OnExit.Subscribe(this, &InteractionTriggerAnimation::HandleExit);
}

void InteractionTriggerAnimation::OnDisable() {
    // The handle is empty when OnEnable found no trigger, and then there is nothing to
    // unsubscribe.
    if (SimpleTrigger* trigger = _subscribed.Get()) {
        trigger->OnEnter.Unsubscribe(this, &InteractionTriggerAnimation::HandleEnter);
        trigger->OnExit.Unsubscribe(this, &InteractionTriggerAnimation::HandleExit);
    }
    _subscribed.Reset();
}

void InteractionTriggerAnimation::HandleEnter(engine::SceneObject* /*object*/) {
    ScaleTo(_upScale, _upScaleDuration, _upScaleEase);
}

void InteractionTriggerAnimation::HandleExit(engine::SceneObject* /*object*/) {
    ScaleTo(_downScale, _downScaleDuration, _downScaleEase);
}

// Looks up the transform and the tween system on each call, so a transform set later is picked up
// by the next enter or exit. If either is absent, no tween starts.
void InteractionTriggerAnimation::ScaleTo(float scale, float duration, engine::Ease ease) {
    engine::Transform* t = _scaleTransform.Get();
    if (!t) {
        VaskelLogger::LogError("InteractionTriggerAnimation: _scaleTransform is not set", this);
        return;
    }
    engine::tween::TweenSystem* tweens = RequireTweens("InteractionTriggerAnimation");
    if (!tweens) return;
    tweens->Scale(t->Owner(), scale, duration).SetEase(ease);
}

struct InteractionTriggerAnimationFields {
    static void Describe(engine::ClassBuilder<InteractionTriggerAnimation>& c) {
        using C = InteractionTriggerAnimation;
        c.Field("_simpleTrigger", &C::_simpleTrigger);
        c.Field("_scaleTransform", &C::_scaleTransform);
        // The defaults given here repeat the member initializers in the header; change both
        // together.
        c.Field("_upScaleDuration", &C::_upScaleDuration, 0.25f);
        c.Field("_downScaleDuration", &C::_downScaleDuration, 0.25f);
        c.Field("_upScaleEase", &C::_upScaleEase, engine::Ease::InOutSine);
        c.Field("_downScaleEase", &C::_downScaleEase, engine::Ease::InOutSine);
        c.Field("_upScale", &C::_upScale, 4.0f);
        c.Field("_downScale", &C::_downScale, 3.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<InteractionTriggerAnimation, engine::Component>("InteractionTriggerAnimation",
                                                                      &InteractionTriggerAnimationFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
