#pragma once
// Components that apply a designer-made modifier to a unit.
//   UnitCustomModifier  on request, to the given unit (designer events)
//   UnitPickupModifier  to a unit whose collider enters its trigger, then optionally destroys
//                       its own object

#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener.h"
#include "game/framework/units/IUnitStatModifier.h"

namespace barkeep {

class Unit;

class UnitCustomModifier : public engine::Component {
public:
    void AddModifier(barkeep::Unit* unit);
    void SetModifier(std::shared_ptr<IUnitStatModifier> modifier) { _modifier = std::move(modifier); }

private:
    friend struct UnitModifierSourceFields;
    std::shared_ptr<IUnitStatModifier> _modifier;
};

class UnitPickupModifier : public engine::Component, public engine::ITriggerListener {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void SetModifier(std::shared_ptr<IUnitStatModifier> modifier) { _modifier = std::move(modifier); }
    void SetDestroySelf(bool destroySelf) { _destroySelf = destroySelf; }

private:
    friend struct UnitModifierSourceFields;
    std::shared_ptr<IUnitStatModifier> _modifier;
    bool _destroySelf = false;
};

}  // namespace barkeep
