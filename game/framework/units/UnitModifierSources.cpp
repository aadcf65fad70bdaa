/*
 * Hands a designer-made modifier to Unit::AddStatModifier, either on request or when a collider
 * enters a trigger. The unit receives a copy, so the modifier held here stays an original and can
 * be applied again.
 */
#include "game/framework/units/UnitModifierSources.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/units/Unit.h"

namespace barkeep {

void UnitCustomModifier::AddModifier(barkeep::Unit* unit) {
    if (!unit) {
        VaskelLogger::LogError("UnitCustomModifier: no unit given", this);
        return;
    }
    // An unset modifier is logged by the unit. The returned copy is dropped, so this component
    // cannot take the change back later.
    unit->AddStatModifier(_modifier);
}

void UnitPickupModifier::OnTriggerEnter(engine::Collider& other) {
    barkeep::Unit* unit = other.GetObject().GetComponent<barkeep::Unit>();
    // Colliders of objects without a Unit are expected in a trigger and are ignored without a log.
    if (!unit) return;
    unit->AddStatModifier(_modifier);
    // Destroying its own object comes last, after the final use of the component's members. With
    // _destroySelf off, the pickup stays and gives another copy on each entry.
    if (_destroySelf) GetWorld().Destroy(GetObject());
}

// One friend struct describes both classes, since each keeps its fields private.
struct UnitModifierSourceFields {
    static void Custom(engine::ClassBuilder<UnitCustomModifier>& c) {
        c.Field("_modifier", &UnitCustomModifier::_modifier);
        c.Method("AddModifier", &UnitCustomModifier::AddModifier);
    }
    static void Pickup(engine::ClassBuilder<UnitPickupModifier>& c) {
        c.Field("_modifier", &UnitPickupModifier::_modifier);
        c.Field("_destroySelf", &UnitPickupModifier::_destroySelf, false);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<UnitCustomModifier, engine::Component>("UnitCustomModifier", &UnitModifierSourceFields::Custom);
    engine::Register<UnitPickupModifier, engine::Component>("UnitPickupModifier", &UnitModifierSourceFields::Pickup);
    return true;
}();
}  // namespace

}  // namespace barkeep
