#pragma once
// A character that moves, carries or fights: owns a small set of typed stats (designer data, one
// per type) and a life flag. Stats are set up once, lazily: at creation, or on the first
// GetStat / EnumerateStats / AddStatModifier, whichever comes first.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/units/IUnitStat.h"
#include "game/framework/units/UnitStatType.h"

namespace barkeep {

class IUnitStatModifier;
class UnitStatModifierManager;

struct TypedStat {
    UnitStatType Type = UnitStatType::MaxHealth;
    std::shared_ptr<IUnitStat> Stat;  // UnitStatInt or UnitStatFloat
};

class Unit : public engine::Component {
public:
    engine::Event<> Died;

    void OnCreate() override;
    void OnDestroy() override;

    // The stat of that type over T; nullptr when the unit has none (silently) or when it is of
    // another value type (logged).
    template <class T>
    UnitStat<T>* GetStat(UnitStatType type) {
        IUnitStat* stat = FindStat(type);
        if (!stat) return nullptr;
        auto* typed = dynamic_cast<UnitStat<T>*>(stat);
        if (!typed) ReportCastFailure(*stat);
        return typed;
    }
    // Every stat, set up first.
    std::vector<IUnitStat*> EnumerateStats();
    // Updates every stat (their timed modifiers); allocates nothing.
    void UpdateStats();
    // Applies a copy of a designer-made modifier through the unit's modifier manager (or
    // directly when there is none, in which case it never expires). Returns the applied copy.
    std::shared_ptr<IUnitStatModifier> AddStatModifier(const std::shared_ptr<IUnitStatModifier>& modifier);

    bool IsAlive() const { return _isAlive; }
    bool IsDead() const { return !_isAlive; }
    // Ignored when unchanged; raises Died when the unit becomes dead.
    void SetAlive(bool alive);

    // Designer stats; refused (logged) once the stats are set up.
    void SetStatsByType(std::vector<TypedStat> stats);
    UnitStatModifierManager* ModifierManager() const;

private:
    friend struct UnitFields;
    void EnsureStatsInitialized();
    IUnitStat* FindStat(UnitStatType type);
    void ReportCastFailure(const IUnitStat& stat) const;

    engine::Handle<UnitStatModifierManager> _modifierManager;
    std::vector<TypedStat> _statsByType;
    bool _initialized = false;
    std::map<UnitStatType, IUnitStat*> _stats;  // points into _statsByType
    bool _isAlive = true;
};

}  // namespace barkeep
