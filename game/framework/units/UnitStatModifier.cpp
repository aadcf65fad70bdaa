/*
 * Carries a timed stat change from the designer's original to a unit and back off again. AddTo
 * clones the original, links the copy to it and lets ApplyTo start the timer and hand the copy to
 * the matching stat. Update then counts down until RemoveFromUnit detaches the copy. The original
 * is only a template: its own unit and timer are not touched.
 */
#include "game/framework/units/UnitStatModifier.h"

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"

namespace barkeep {

// A value of 10 with a ModifierValue of 3 becomes 13 when additive and 30 when multiplicative.
// Another modifier type leaves it unchanged.
template <class T>
void UnitStatModifier<T>::ModifyValue(T& value) const {
    switch (ModifierType) {
        case UnitStatModifierType::Additive: value += ModifierValue; break;
        case UnitStatModifierType::Multiplicative: value *= ModifierValue; break;
        default: break;
    }
}

template <class T>
UnitStat<T>* UnitStatModifier<T>::GetTargetUnitStat(barkeep::Unit& unit) const {
    return unit.GetStat<T>(TargetUnitStatType);
}

template <class T>
std::shared_ptr<IUnitStatModifier> UnitStatModifier<T>::AddTo(barkeep::Unit& unit) {
    // Copies always point straight at the designer's modifier, never at another copy.
    // AreOfSameOrigin relies on this, as it compares only one step back.
    if (_original) {
        VaskelLogger::LogError("unable to add modifier that is not original", &unit);
        return nullptr;
    }
    // weak_from_this().lock() gives an empty pointer when no shared pointer owns the object, where
    // shared_from_this() would throw, so the case can be logged.
    std::shared_ptr<IUnitStatModifier> self = weak_from_this().lock();
    if (!self) {
        VaskelLogger::LogError("unable to add a modifier that is not held by a shared pointer", &unit);
        return nullptr;
    }
    std::shared_ptr<UnitStatModifier<T>> copy = Clone();
    copy->_original = std::move(self);
    copy->ApplyTo(unit);
    // Returned even when the unit lacks the stat, so a non-empty result does not prove that a
    // value changed.
    return copy;
}

template <class T>
void UnitStatModifier<T>::ApplyTo(barkeep::Unit& unit) {
    _unit = &unit;
    _time = DurationValue;
    UnitStat<T>* stat = GetTargetUnitStat(unit);
    if (!stat) {
        VaskelLogger::LogWarning("unit has no stat " + std::to_string(static_cast<int>(TargetUnitStatType)) +
                                     " of this value type; the modifier does nothing",
                                 &unit);
        return;
    }
    // shared_from_this comes from the IUnitStatModifier base, so the pointer has to be cast back
    // to this class. The copy must already be owned by a shared pointer, as it is in AddTo.
    auto self = std::static_pointer_cast<UnitStatModifier<T>>(shared_from_this());
    stat->AddModifier(std::move(self));
    OnApplyToUnit(unit);
}

template <class T>
void UnitStatModifier<T>::Update() {
    if (!HasDurationValue) return;
    _time -= engine::Time::DeltaTime();
    // With a duration of 2 and frames of 0.5 seconds, the time left runs 1.5, 1, 0.5, 0, and the
    // fourth update removes the copy.
    if (_time <= 0.0f) RemoveFromUnit();
}

template <class T>
void UnitStatModifier<T>::RemoveFromUnit() {
    barkeep::Unit* unit = _unit.Get();
    if (!unit) return;
    // Keep this copy alive while the stat lets go of it.
    auto self = std::static_pointer_cast<UnitStatModifier<T>>(shared_from_this());
    if (UnitStat<T>* stat = GetTargetUnitStat(*unit)) stat->RemoveModifier(self);
    // Called after the stat has let go, mirroring OnApplyToUnit, which follows the adding.
    OnRemoveFromUnit(*unit);
}

// The member bodies live in this source file, so other files can link only against the value types
// instantiated here. Another value type needs its own line.
template class UnitStatModifier<int>;
template class UnitStatModifier<float>;

// M is the registered concrete class and T its value type; the fields belong to the shared base.
// The names in quotes are the registered ones and differ from some members, such as "Duration" for
// DurationValue, so keep them when renaming a member.
template <class M>
struct UnitStatModifierFields {
    template <class T>
    static void Describe(engine::ClassBuilder<M>& c) {
        using Base = UnitStatModifier<T>;
        c.Field("TargetUnitStatType", &Base::TargetUnitStatType);
        c.Field("Type", &Base::ModifierType, UnitStatModifierType::Additive);
        c.Field("ModifierValue", &Base::ModifierValue);
        c.Field("Icon", &Base::IconPath);
        c.Field("HasDuration", &Base::HasDurationValue, true);
        c.Field("Duration", &Base::DurationValue, 2.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<UnitStatModifierInt, IUnitStatModifier>(
        "UnitStatModifierInt", &UnitStatModifierFields<UnitStatModifierInt>::Describe<int>);
    engine::Register<UnitStatModifierFloat, IUnitStatModifier>(
        "UnitStatModifierFloat", &UnitStatModifierFields<UnitStatModifierFloat>::Describe<float>);
    // The plain stats are registered here as well, under IUnitStat, the type that TypedStat::Stat
    // points to.
    engine::Register<UnitStatInt, IUnitStat>("UnitStatInt", [](engine::ClassBuilder<UnitStatInt>& c) {
        c.Field("BaseValue", &UnitStatInt::BaseValue);
    });
    engine::Register<UnitStatFloat, IUnitStat>("UnitStatFloat", [](engine::ClassBuilder<UnitStatFloat>& c) {
        c.Field("BaseValue", &UnitStatFloat::BaseValue);
    });
    return true;
}();
}  // namespace

}  // namespace barkeep
