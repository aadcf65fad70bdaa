#pragma once
// Scales a zone's visual up while something enters it and down when it leaves: uniform scale
// _upScale on enter, _downScale on exit. Tweens are started without stopping a running one.
// Subscribed to its trigger while enabled.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "engine/math/Ease.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

class InteractionTriggerAnimation : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SetSimpleTrigger(SimpleTrigger* trigger) { _simpleTrigger = trigger; }
    void SetScaleTransform(engine::Transform* t) { _scaleTransform = t; }

private:
    friend struct InteractionTriggerAnimationFields;
    void HandleEnter(engine::SceneObject* object);
    void HandleExit(engine::SceneObject* object);
    void ScaleTo(float scale, float duration, engine::Ease ease);

    engine::Handle<SimpleTrigger> _simpleTrigger;
    engine::Handle<SimpleTrigger> _subscribed;
    engine::TransformRef _scaleTransform;
    float _upScaleDuration = 0.25f;
    float _downScaleDuration = 0.25f;
    engine::Ease _upScaleEase = engine::Ease::InOutSine;
    engine::Ease _downScaleEase = engine::Ease::InOutSine;
    float _upScale = 4.0f;
    float _downScale = 3.0f;
};

}  // namespace barkeep
