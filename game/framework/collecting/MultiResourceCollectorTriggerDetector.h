#pragma once
// The trigger volume of a multi-resource payment zone: a collider whose own object carries a
// BasicResourceObjectSource becomes the collector's payer (replacing any other) and scales
// _collectingScaledObject up; the current payer leaving clears it and scales back down to the
// detector's own scale at start. On completion the scaled object plays its disappear tween and
// stops reacting to payers.

#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/physics/TriggerListener.h"
#include "engine/tween/Tween.h"
#include "game/framework/collecting/MultiResourceCollector.h"
#include "game/framework/triggers/TriggerEventsInvokerBase.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class MultiResourceCollectorTriggerDetector : public TriggerEventsInvokerBase,
                                              public engine::ITriggerListener {
public:
    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetCollector(MultiResourceCollector* collector);
    void PlayCollectStartAnimation();
    void PlayCollectEndAnimation();
    void PlayCollectCompleteAnimation();

    // For detectors set up in code (tests, tools); content sets these through the registry.
    void SetCollectingScaledObject(engine::Transform* scaled) { _collectingScaledObject = scaled; }
    void SetScaleUpTweenSettings(const ObjectScaleTweenSettings& s) { _scaleUpTweenSettings = s; }
    void SetDisappearTweenSettings(const ObjectScaleTweenSettings& s) { _disappearTweenSettings = s; }

private:
    friend struct MultiResourceCollectorTriggerDetectorFields;
    void Play(const ObjectScaleTweenSettings& settings);

    engine::TransformRef _collectingScaledObject;
    engine::Handle<MultiResourceCollector> _collector;
    ObjectScaleTweenSettings _scaleUpTweenSettings{0.25f, glm::vec3(1.1f)};
    ObjectScaleTweenSettings _scaleDownTweenSettings{0.25f, glm::vec3(1.0f)};
    ObjectScaleTweenSettings _disappearTweenSettings{0.25f, glm::vec3(0.0f)};
    bool _disappearing = false;

    engine::tween::Tween _scaleTween;
    engine::Handle<MultiResourceCollector> _subscribedCollector;
    engine::EventToken _completedToken;
};

}  // namespace barkeep
