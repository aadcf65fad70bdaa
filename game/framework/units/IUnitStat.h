#pragma once
// A unit's stat. IUnitStat is what the unit drives (set-up, per-frame update of the modifiers'
// timers, release); UnitStat<T> is what readers use: the value, its change event and the
// modifier list.

#include <memory>

#include "engine/core/Event.h"

namespace barkeep {

template <class T>
class UnitStatModifier;

class IUnitStat {
public:
    virtual ~IUnitStat() = default;
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    // Lets go of the base value's change event. Safe to call more than once.
    virtual void Dispose() = 0;
};

template <class T>
class UnitStat : public IUnitStat {
public:
    // Raised with the new value whenever it is recomputed (not on the silent first computation).
    engine::Event<T> ValueChanged;

    virtual T Value() const { return _value; }
    // A plain stored value; the computed stats read their base value and modifiers instead.
    virtual void SetValue(T value) { _value = value; }
    virtual void AddModifier(std::shared_ptr<UnitStatModifier<T>> modifier) = 0;
    virtual void RemoveModifier(const std::shared_ptr<UnitStatModifier<T>>& modifier) = 0;

    void InvokeValueChanged(T value) { ValueChanged.Raise(value); }
    operator T() const { return Value(); }  // NOLINT: a stat stands for its value

private:
    T _value{};
};

}  // namespace barkeep
