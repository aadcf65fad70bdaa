#pragma once
// Applies modifiers to the unit on its object and, every frame, lets the unit's stats count
// their modifiers' time down.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace barkeep {

class IUnitStatModifier;
class Unit;

class UnitStatModifierManager : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    // Applies a copy of `modifier` to the unit; returns the copy (empty when refused).
    std::shared_ptr<IUnitStatModifier> AddModifier(const std::shared_ptr<IUnitStatModifier>& modifier);

private:
    barkeep::Unit* FindUnit();
    engine::Handle<barkeep::Unit> _unit;
};

}  // namespace barkeep
