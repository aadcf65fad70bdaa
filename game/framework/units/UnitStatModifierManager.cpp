/*
 * Connects a unit's stats to the component life cycle: the frame update goes to UpdateStats, and a
 * new modifier is handed the unit through AddTo.
 */
#include "game/framework/units/UnitStatModifierManager.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/units/IUnitStatModifier.h"
#include "game/framework/units/Unit.h"

namespace barkeep {

void UnitStatModifierManager::OnCreate() { _unit = GetComponent<barkeep::Unit>(); }

// Looks again while the handle is empty, so AddModifier also works before OnCreate or when the
// unit arrived later. OnUpdate reads the handle directly and skips a missing unit without logging.
barkeep::Unit* UnitStatModifierManager::FindUnit() {
    if (!_unit) _unit = GetComponent<barkeep::Unit>();
    return _unit.Get();
}

void UnitStatModifierManager::OnUpdate() {
    barkeep::Unit* unit = _unit.Get();
    if (!unit) return;
    unit->UpdateStats();
}

std::shared_ptr<IUnitStatModifier> UnitStatModifierManager::AddModifier(
    const std::shared_ptr<IUnitStatModifier>& modifier) {
    barkeep::Unit* unit = FindUnit();
    if (!unit) {
        VaskelLogger::LogError("UnitStatModifierManager: no Unit on this object", this);
        return nullptr;
    }
    if (!modifier) return nullptr;
    return modifier->AddTo(*unit);
}

BARKEEP_REGISTER_CLASS(UnitStatModifierManager, engine::Component) {}

}  // namespace barkeep
