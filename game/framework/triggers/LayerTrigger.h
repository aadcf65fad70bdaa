#pragma once
// A trigger zone filtered by a layer mask only: reports every enter and exit of a collider whose
// object's layer is in the mask.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerListener.h"
#include "game/framework/triggers/ITrigger.h"

namespace barkeep {

class LayerTrigger : public engine::Component,
                     public engine::ITriggerListener,
                     public ITrigger<engine::SceneObject*> {
public:
    engine::Event<engine::SceneObject*> OnEnter;
    engine::Event<engine::SceneObject*> OnExit;

    engine::Event<engine::SceneObject*>& EnterEvent() override { return OnEnter; }
    engine::Event<engine::SceneObject*>& ExitEvent() override { return OnExit; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetTriggerLayerMask(engine::LayerMask mask) { _triggerLayerMask = mask; }

private:
    friend struct LayerTriggerFields;
    engine::LayerMask _triggerLayerMask{1};
};

}  // namespace barkeep
