#pragma once
// A temporary change of one unit stat. Designers make originals; applying one to a unit makes an
// independent copy (with its own timer) that remembers its original, so the same boost can be
// applied any number of times to any units.

#include <memory>
#include <string>

#include "game/framework/units/UnitStatType.h"

namespace barkeep {

class Unit;

class IUnitStatModifier : public std::enable_shared_from_this<IUnitStatModifier> {
public:
    virtual ~IUnitStatModifier() = default;

    // The unit an applied copy works on; nullptr for an original.
    virtual barkeep::Unit* Unit() const = 0;
    // Content path of the image shown for the modifier.
    virtual const std::string& Icon() const = 0;
    virtual bool HasDuration() const = 0;
    virtual float Duration() const = 0;
    virtual UnitStatModifierType Type() const = 0;
    // The modifier this one was copied from; empty for an original.
    virtual const std::shared_ptr<IUnitStatModifier>& Original() const = 0;
    // Applies a copy to the unit and returns it; an applied copy is refused (logged, empty).
    virtual std::shared_ptr<IUnitStatModifier> AddTo(barkeep::Unit& unit) = 0;
    // Counts the copy's time down; at 0 it removes itself from its stat.
    virtual void Update() = 0;

    static bool AreOfSameOrigin(const IUnitStatModifier& x, const IUnitStatModifier& y) {
        return x.Original() == y.Original();
    }
};

}  // namespace barkeep
