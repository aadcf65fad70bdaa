/*
 * Filters physics trigger callbacks through one predicate and reports the accepted ones as events.
 * OnCreate builds the predicate, TriggerCheck, from the configured filter type; OnTriggerEnter and
 * OnTriggerExit both consult it and hand the collider's object to Entered or Exited.
 */
#include "game/framework/triggers/SimpleTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

// Linear scan that stops at the first component the kind accepts as an instance.
bool HasComponentOfKind(const engine::SceneObject& object, const engine::KindInfo& kind) {
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (kind.isInstance(*object.ComponentAt(i))) return true;
    return false;
}

}  // namespace

void SimpleTrigger::OnCreate() {
    // Cleared first so that ComponentType() stays null for layer, tag and unknown filter types.
    _componentType = nullptr;
    switch (_triggerType) {
        case TriggerType::Interface:
        case TriggerType::Component:
            // An empty name skips the lookup and takes the same error path as an unregistered one.
            SetUpComponentFilter(_stringValue.empty() ? nullptr : engine::FindKind(_stringValue), _stringValue);
            break;
        case TriggerType::GenericInterface:
        case TriggerType::GenericComponent:
            // The text form serves only the error message; it is empty when the type name is.
            SetUpComponentFilter(_genericTypeInfo.Resolve(), _genericTypeInfo.ToString().value_or(""));
            break;
        case TriggerType::Layer:
            // The mask is captured by value, as is the tag below, so calling the setters after
            // creation does not alter the running filter.
            TriggerCheck = [mask = _triggerLayerMask](const engine::Collider& c) { return mask.Contains(c.Layer()); };
            break;
        case TriggerType::Tag:
            TriggerCheck = [tag = _stringValue](const engine::Collider& c) { return c.CompareTag(tag); };
            break;
        // Reached when the stored number matches none of the listed types; the filter is still
        // assigned, so it rejects everything.
        default:
            VaskelLogger::LogError("SimpleTrigger: unknown trigger type " +
                                       std::to_string(static_cast<int>(_triggerType)) + "; accepting nothing",
                                   this);
            TriggerCheck = [](const engine::Collider&) { return false; };
            break;
    }
}

// Shared by the plain and generic kind filters. The predicate keeps the kind pointer rather than a
// copy, so the kind must outlive this trigger.
void SimpleTrigger::SetUpComponentFilter(const engine::KindInfo* kind, const std::string& name) {
    _componentType = kind;
    if (!kind) {
        VaskelLogger::LogError("SimpleTrigger: no component kind named '" + name + "'; accepting nothing", this);
        TriggerCheck = [](const engine::Collider&) { return false; };
        return;
    }
    // Only the collider's own object counts, never its parents or children.
    TriggerCheck = [kind](const engine::Collider& c) { return HasComponentOfKind(c.GetObject(), *kind); };
}

void SimpleTrigger::Entered(engine::SceneObject* object) {
    if (_useDesignerEvents) OnDesignerEnter.Invoke(object);
    OnEnter.Raise(object);
}

void SimpleTrigger::Exited(engine::SceneObject* object) {
    if (_useDesignerEvents) OnDesignerExit.Invoke(object);
    OnExit.Raise(object);
}

void SimpleTrigger::OnTriggerEnter(engine::Collider& other) {
    // Calling an empty std::function throws, so the first test makes callbacks that arrive before
    // OnCreate count as rejected.
    if (TriggerCheck && TriggerCheck(other)) Entered(&other.GetObject());
}

void SimpleTrigger::OnTriggerExit(engine::Collider& other) {
    // The filter is evaluated afresh on exit; the outcome at enter is not remembered.
    if (TriggerCheck && TriggerCheck(other)) Exited(&other.GetObject());
}

struct SimpleTriggerFields {
    static void Describe(engine::ClassBuilder<SimpleTrigger>& c) {
        // These defaults mirror the header's initializers and must stay equal to them.
        c.Field("_triggerType", &SimpleTrigger::_triggerType, TriggerType::GenericInterface);
        c.Field("_triggerLayerMask", &SimpleTrigger::_triggerLayerMask, engine::LayerMask{1});
        c.Field("_stringValue", &SimpleTrigger::_stringValue);
        c.Field("_genericTypeInfo", &SimpleTrigger::_genericTypeInfo);
        c.Field("_useDesignerEvents", &SimpleTrigger::_useDesignerEvents, true);
        c.Field("OnDesignerEnter", &SimpleTrigger::OnDesignerEnter);
        c.Field("OnDesignerExit", &SimpleTrigger::OnDesignerExit);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SimpleTrigger, engine::Component>("SimpleTrigger", &SimpleTriggerFields::Describe), true);
}  // namespace

}  // namespace barkeep
