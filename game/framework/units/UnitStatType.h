#pragma once
// The stats a unit can have, and how a modifier changes one. Values are stored in content.

#include <cstdint>

namespace barkeep {

// MaxHealth, AttackDamage and StackCapacity are read as int stats; the others as float stats.
enum class UnitStatType : int32_t {
    MaxHealth = 0,
    HealthRegen = 1,
    AttackDamage = 2,
    AttackSpeed = 3,
    MoveSpeed = 4,
    StackCapacity = 5,
};

enum class UnitStatModifierType : int32_t {
    Additive = 0,
    Multiplicative = 1,
};

}  // namespace barkeep
