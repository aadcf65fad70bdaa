/*
 * Turns trigger contacts into payer changes on a MultiResourceCollector and answers them with
 * scale tweens. Enter and exit resolve the collector and the payer on each call, change the payer
 * first, then animate, then raise the base class's event. Completion arrives separately through
 * the collector's CollectCompleted event and sets _disappearing, which blocks later start and end
 * animations. All three animations share one tween handle, so a new one replaces the one still
 * running.
 */
#include "game/framework/collecting/MultiResourceCollectorTriggerDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void MultiResourceCollectorTriggerDetector::OnStart() {
    // Overwrites the end scale supplied by content; the other settings of this tween stay as
    // configured.
    _scaleDownTweenSettings.EndScale = GetTransform().LocalScale();
    // Content fills _collector without subscribing, so the same handle goes through SetCollector
    // once. If a collector was set in code earlier, its subscription is dropped and made again,
    // leaving one.
    SetCollector(_collector.Get());
}

void MultiResourceCollectorTriggerDetector::SetCollector(MultiResourceCollector* collector) {
    // Uses _subscribedCollector rather than _collector, because the token belongs to the collector
    // actually subscribed to.
    if (MultiResourceCollector* old = _subscribedCollector.Get())
        old->CollectCompleted.Unsubscribe(_completedToken);
    _subscribedCollector = {};
    _collector = collector;
    if (!collector) {
        VaskelLogger::LogError("MultiResourceCollectorTriggerDetector: no collector is set", this);
        return;
    }
    _completedToken = collector->CollectCompleted.Subscribe(
        this, &MultiResourceCollectorTriggerDetector::PlayCollectCompleteAnimation);
    _subscribedCollector = collector;
}

void MultiResourceCollectorTriggerDetector::OnDestroy() {
    if (MultiResourceCollector* old = _subscribedCollector.Get())
        old->CollectCompleted.Unsubscribe(_completedToken);
    _subscribedCollector = {};
    _scaleTween.Kill();
}

void MultiResourceCollectorTriggerDetector::OnTriggerEnter(engine::Collider& other) {
    MultiResourceCollector* collector = _collector.Get();
    auto* source = other.GetObject().GetComponent<BasicResourceObjectSource>();
    if (!collector || !source) return;
    collector->SetResourceSource(source);
    PlayCollectStartAnimation();
    RaiseEnterEvent();
}

void MultiResourceCollectorTriggerDetector::OnTriggerExit(engine::Collider& other) {
    MultiResourceCollector* collector = _collector.Get();
    auto* source = other.GetObject().GetComponent<BasicResourceObjectSource>();
    // If payer A entered and B then replaced it, A leaving stops here: B keeps paying, and neither
    // the end animation nor the exit event follows.
    if (!collector || !source || collector->ResourceSource() != source) return;
    collector->SetResourceSource(nullptr);
    PlayCollectEndAnimation();
    RaiseExitEvent();
}

void MultiResourceCollectorTriggerDetector::Play(const ObjectScaleTweenSettings& settings) {
    engine::Transform* scaled = _collectingScaledObject.Get();
    if (!scaled) return;
    _scaleTween.Kill();
    _scaleTween = settings.CreateTween(*scaled);
}

void MultiResourceCollectorTriggerDetector::PlayCollectStartAnimation() {
    if (!_disappearing) Play(_scaleUpTweenSettings);
}

void MultiResourceCollectorTriggerDetector::PlayCollectEndAnimation() {
    if (!_disappearing) Play(_scaleDownTweenSettings);
}

void MultiResourceCollectorTriggerDetector::PlayCollectCompleteAnimation() {
    // Set before playing, and Play is called directly because the flag would block the other two
    // animations.
    _disappearing = true;
    Play(_disappearTweenSettings);
}

struct MultiResourceCollectorTriggerDetectorFields {
    static void Describe(engine::ClassBuilder<MultiResourceCollectorTriggerDetector>& c) {
        using D = MultiResourceCollectorTriggerDetector;
        c.Field("_collectingScaledObject", &D::_collectingScaledObject);
        c.Field("_collector", &D::_collector);
        c.Field("_scaleUpTweenSettings", &D::_scaleUpTweenSettings);
        c.Field("_scaleDownTweenSettings", &D::_scaleDownTweenSettings);
        c.Field("_disappearTweenSettings", &D::_disappearTweenSettings);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<MultiResourceCollectorTriggerDetector, engine::Component>(
         "MultiResourceCollectorTriggerDetector", &MultiResourceCollectorTriggerDetectorFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
