#pragma once
// Scale feedback on a zone's visual: counts what stands in its trigger and scales the visual up
// when the count becomes exactly 1 (from 0 or from 2 alike) and down when it becomes exactly 0.
// It subscribes to the trigger when it starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"

namespace barkeep {

class SimpleTriggerAnimator : public engine::Component {
public:
    int Count() const { return _count; }
    void SetCount(int count);

    void PlayCollectStartAnimation();
    void PlayCollectEndAnimation();

    void OnStart() override;
    void OnDestroy() override;

    void SetTrigger(SimpleTrigger* trigger) { _trigger = trigger; }
    void SetAnimatedTransform(engine::Transform* t) { _animatedTransform = t; }
    void SetScaleSettings(const ObjectScaleTweenSettings& up, const ObjectScaleTweenSettings& down) {
        _scaleUpSettings = up;
        _scaleDownSettings = down;
    }

private:
    friend struct SimpleTriggerAnimatorFields;
    void HandleEnter(engine::SceneObject* object);
    void HandleExit(engine::SceneObject* object);
    void Play(const ObjectScaleTweenSettings& settings);

    engine::Handle<SimpleTrigger> _trigger;
    engine::TransformRef _animatedTransform;
    ObjectScaleTweenSettings _scaleUpSettings;
    ObjectScaleTweenSettings _scaleDownSettings;
    int _count = 0;
};

}  // namespace barkeep
