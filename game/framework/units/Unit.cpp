/*
 * Sets up a unit's typed stats on demand and routes lookups, updates and modifiers to them. The
 * designer list owns the stats, and a map by type points into it for lookup. Stat access goes
 * through EnsureStatsInitialized, so callers need not wait for OnCreate. The life flag is separate
 * from the stats: nothing here changes it when a stat changes.
 */
#include "game/framework/units/Unit.h"

#include <typeindex>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/units/IUnitStatModifier.h"
#include "game/framework/units/UnitStatModifierManager.h"

namespace barkeep {

void Unit::OnCreate() {
    _isAlive = true;
    EnsureStatsInitialized();
}

// Walks the owning list, not the map, so a duplicate entry that never reached the map is disposed
// of too.
void Unit::OnDestroy() {
    for (TypedStat& entry : _statsByType)
        if (entry.Stat) entry.Stat->Dispose();
}

UnitStatModifierManager* Unit::ModifierManager() const { return _modifierManager.Get(); }

void Unit::SetStatsByType(std::vector<TypedStat> stats) {
    // The map holds raw pointers to stats owned by this list, so replacing the list after set-up
    // would leave them dangling.
    if (_initialized) {
        VaskelLogger::LogError("Unit: stats cannot be replaced once they are set up", this);
        return;
    }
    _statsByType = std::move(stats);
}

void Unit::EnsureStatsInitialized() {
    if (_initialized) return;
    // Set before the work starts: a stat that calls GetStat from its Initialize comes back here
    // and must return at once instead of starting the set-up again.
    _initialized = true;
    _stats.clear();
    for (size_t i = 0; i < _statsByType.size(); ++i) {
        TypedStat& entry = _statsByType[i];
        if (!entry.Stat) {
            VaskelLogger::LogError("Unit: stat entry " + std::to_string(i) + " has no stat", this);
            continue;
        }
        // The first entry wins because emplace does not overwrite. If entries 0 and 2 share a
        // type, entry 0 is used and entry 2 is logged, never initialised or updated.
        if (!_stats.emplace(entry.Type, entry.Stat.get()).second) {
            VaskelLogger::LogError("Unit: more than one stat of type " + std::to_string(static_cast<int>(entry.Type)) +
                                       "; the first one is used",
                                   this);
        }
    }
    _modifierManager = GetComponent<UnitStatModifierManager>();
    // Runs only once the map is complete, so a stat can find any other during its own set-up,
    // though one of a higher type is not initialised yet.
    for (auto& [type, stat] : _stats) stat->Initialize();
}

IUnitStat* Unit::FindStat(UnitStatType type) {
    EnsureStatsInitialized();
    auto it = _stats.find(type);
    return it == _stats.end() ? nullptr : it->second;
}

void Unit::ReportCastFailure(const IUnitStat& stat) const {
    // typeid on a reference to a polymorphic object gives its dynamic type, so the log names the
    // concrete stat class. An unregistered class falls back to the compiler's own name for it.
    const engine::ClassInfo* info = engine::ClassRegistry::Instance().FindClass(std::type_index(typeid(stat)));
    const std::string name = info ? info->Name() : typeid(stat).name();
    VaskelLogger::LogError("unable to cast stat of type " + name + " to UnitStat", this);
}

void Unit::UpdateStats() {
    EnsureStatsInitialized();
    for (auto& [type, stat] : _stats) stat->Update();
}

// The pointers come in ascending order of type and stay owned by the unit.
std::vector<IUnitStat*> Unit::EnumerateStats() {
    EnsureStatsInitialized();
    std::vector<IUnitStat*> out;
    out.reserve(_stats.size());
    for (auto& [type, stat] : _stats) out.push_back(stat);
    return out;
}

std::shared_ptr<IUnitStatModifier> Unit::AddStatModifier(const std::shared_ptr<IUnitStatModifier>& modifier) {
    EnsureStatsInitialized();
    if (!modifier) {
        VaskelLogger::LogError("Unit: no modifier to add", this);
        return nullptr;
    }
    if (UnitStatModifierManager* manager = _modifierManager.Get()) return manager->AddModifier(modifier);
    return modifier->AddTo(*this);
}

void Unit::SetAlive(bool alive) {
    if (_isAlive == alive) return;
    _isAlive = alive;
    // Raised after the flag has changed, so listeners already see IsDead as true. Coming back to
    // life raises nothing.
    if (!alive) Died.Raise();
}

struct UnitFields {
    static void Describe(engine::ClassBuilder<Unit>& c) {
        c.Field("_statsByType", &Unit::_statsByType);
        c.Method("SetAlive", &Unit::SetAlive);
    }
};

namespace {
// TypedStat is registered with void as its base because it is a plain struct, while Unit is a
// component.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<TypedStat, void>("TypedStat", [](engine::ClassBuilder<TypedStat>& c) {
        c.Field("Type", &TypedStat::Type);
        c.Field("Stat", &TypedStat::Stat);
    });
    engine::Register<Unit, engine::Component>("Unit", &UnitFields::Describe);
    return true;
}();
}  // namespace

}  // namespace barkeep
