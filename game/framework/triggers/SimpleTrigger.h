#pragma once
// A trigger zone with one filter chosen by the designer (component kind, layer or tag). Every
// accepted enter and exit of a collider is reported with the collider's own scene object: the
// designer event first (when _useDesignerEvents), then the code event. The zone remembers
// nothing about what is inside.
//
// The filter is set up once, at creation. Kind names that resolve to no registered kind are a
// configuration error: it is logged and the zone accepts nothing.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerListener.h"
#include "engine/serialize/DesignerEvent.h"
#include "game/framework/triggers/GenericTypeInfo.h"
#include "game/framework/triggers/ITrigger.h"
#include "game/framework/triggers/TriggerType.h"

namespace engine {
struct KindInfo;
}

namespace barkeep {

class SimpleTrigger : public engine::Component,
                      public engine::ITriggerListener,
                      public ITrigger<engine::SceneObject*> {
public:
    engine::DesignerEvent<engine::SceneObject*> OnDesignerEnter;
    engine::DesignerEvent<engine::SceneObject*> OnDesignerExit;
    engine::Event<engine::SceneObject*> OnEnter;
    engine::Event<engine::SceneObject*> OnExit;
    // The filter chosen at creation; rejects everything before that.
    std::function<bool(const engine::Collider&)> TriggerCheck;

    engine::Event<engine::SceneObject*>& EnterEvent() override { return OnEnter; }
    engine::Event<engine::SceneObject*>& ExitEvent() override { return OnExit; }

    void OnCreate() override;
    // Raise the designer event (when enabled), then the code event.
    virtual void Entered(engine::SceneObject* object);
    virtual void Exited(engine::SceneObject* object);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Designer settings; read at creation.
    void SetTriggerType(TriggerType type) { _triggerType = type; }
    void SetTriggerLayerMask(engine::LayerMask mask) { _triggerLayerMask = mask; }
    void SetStringValue(std::string value) { _stringValue = std::move(value); }
    void SetGenericTypeInfo(GenericTypeInfo info) { _genericTypeInfo = std::move(info); }
    void SetUseDesignerEvents(bool use) { _useDesignerEvents = use; }
    TriggerType GetTriggerType() const { return _triggerType; }
    // The component kind the filter tests, or nullptr (layer and tag filters, unresolved names).
    const engine::KindInfo* ComponentType() const { return _componentType; }

private:
    friend struct SimpleTriggerFields;
    void SetUpComponentFilter(const engine::KindInfo* kind, const std::string& name);

    TriggerType _triggerType = TriggerType::GenericInterface;
    engine::LayerMask _triggerLayerMask{1};
    std::string _stringValue;
    GenericTypeInfo _genericTypeInfo;
    bool _useDesignerEvents = true;
    const engine::KindInfo* _componentType = nullptr;
};

}  // namespace barkeep
