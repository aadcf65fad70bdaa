#pragma once
// A modifier of one int or float stat: adds ModifierValue (Additive) or multiplies by it
// (Multiplicative; an integer multiplication for int stats). With HasDuration an applied copy
// removes itself once Duration game seconds have passed; without, it stays until removed.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "game/framework/units/IUnitStatModifier.h"
#include "game/framework/units/UnitStatType.h"

namespace barkeep {

template <class T>
class UnitStat;

template <class T>
class UnitStatModifier : public IUnitStatModifier {
public:
    UnitStatType TargetUnitStatType = UnitStatType::MaxHealth;
    UnitStatModifierType ModifierType = UnitStatModifierType::Additive;
    T ModifierValue{};
    std::string IconPath;
    bool HasDurationValue = true;
    float DurationValue = 2.0f;

    barkeep::Unit* Unit() const override { return _unit.Get(); }
    const std::string& Icon() const override { return IconPath; }
    bool HasDuration() const override { return HasDurationValue; }
    float Duration() const override { return DurationValue; }
    UnitStatModifierType Type() const override { return ModifierType; }
    const std::shared_ptr<IUnitStatModifier>& Original() const override { return _original; }
    bool IsOriginal() const { return !_original; }
    // Seconds left on an applied copy.
    float TimeLeft() const { return _time; }

    virtual void ModifyValue(T& value) const;
    // The unit's stat of TargetUnitStatType over T, or nullptr.
    virtual UnitStat<T>* GetTargetUnitStat(barkeep::Unit& unit) const;
    std::shared_ptr<IUnitStatModifier> AddTo(barkeep::Unit& unit) override;
    // Binds this copy to the unit, starts its timer and adds it to the target stat.
    virtual void ApplyTo(barkeep::Unit& unit);
    virtual void OnApplyToUnit(barkeep::Unit& /*unit*/) {}
    virtual void OnRemoveFromUnit(barkeep::Unit& /*unit*/) {}
    // A member-by-member copy.
    virtual std::shared_ptr<UnitStatModifier<T>> Clone() const = 0;
    void Update() override;

protected:
    // Removes this copy from its unit's stat.
    void RemoveFromUnit();

    float _time = 0.0f;
    engine::Handle<barkeep::Unit> _unit;
    std::shared_ptr<IUnitStatModifier> _original;
};

class UnitStatModifierInt : public UnitStatModifier<int> {
public:
    std::shared_ptr<UnitStatModifier<int>> Clone() const override { return std::make_shared<UnitStatModifierInt>(*this); }
};

class UnitStatModifierFloat : public UnitStatModifier<float> {
public:
    std::shared_ptr<UnitStatModifier<float>> Clone() const override {
        return std::make_shared<UnitStatModifierFloat>(*this);
    }
};

extern template class UnitStatModifier<int>;
extern template class UnitStatModifier<float>;

}  // namespace barkeep
