/*
 * Changes the wallet amount of a kind and tells subscribers about it. Add and TrySpend both end in
 * SetAmount, so the event is raised only when the stored amount differs; InitializeValue bypasses
 * it.
 */
#include "game/framework/resources/Resource.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void Resource::SetAmount(int amount) {
    if (amount == _amount) return;
    // Stored before the event is raised, so a subscriber that reads Amount() sees the new value.
    _amount = amount;
    _amountChanged.Raise(amount);
}

void Resource::Add(int delta) {
    // Summed in 64 bits: 2147483647 + 1 becomes 2147483648, which the next check can see, where an
    // int would overflow.
    const std::int64_t sum = std::int64_t{_amount} + delta;
    if (sum > std::numeric_limits<int>::max()) {
        if (!_reportedFull) {
            _reportedFull = true;
            VaskelLogger::LogWarning("the amount of " + _id + " is at its maximum (" +
                                         std::to_string(std::numeric_limits<int>::max()) + "); more is not added",
                                     this);
        }
        SetAmount(std::numeric_limits<int>::max());
        return;
    }
    // The test on delta lets a gain through on a negative amount: -10 plus 4 is stored as -6, not
    // raised to 0.
    if (delta < 0 && sum < 0) {
        if (!_reportedShort) {
            _reportedShort = true;
            // Widened before negating, because the int minimum has no positive int counterpart.
            VaskelLogger::LogError(std::to_string(-std::int64_t{delta}) + " " + _id + " taken with " +
                                       std::to_string(_amount) + " held; the amount stops at 0",
                                   this);
        }
        // Holding 3 and taking 5 gives 0. Holding -2 stays at -2, and SetAmount then raises
        // nothing.
        SetAmount(std::min(_amount, 0));
        return;
    }
    SetAmount(static_cast<int>(sum));
}

bool Resource::TrySpend(int amount) {
    // A negative amount is refused because subtracting it would add. Past both checks the result
    // lies between 0 and the held amount, so it cannot overflow.
    if (amount < 0 || _amount < amount) return false;
    SetAmount(_amount - amount);
    return true;
}

void Resource::InitializeValue(int amount) {
    _amount = amount;
    _amountChanged.Clear();
}

struct ResourceFields {
    static void Describe(engine::ClassBuilder<Resource>& c) {
        c.Field("_icon", &Resource::_icon);
        c.Field("_backgroundIcon", &Resource::_backgroundIcon);
        c.Field("_id", &Resource::_id);
        c.Field("_displayName", &Resource::_displayName);
        c.Field("_startingAmount", &Resource::_startingAmount, 0);
        c.Field("_meshHeight", &Resource::_meshHeight, 0.0f);
        c.Field("_prefab", &Resource::_prefab);
        c.Field("_dropPlayableId", &Resource::_dropPlayableId);
        c.Field("_collectPlayableId", &Resource::_collectPlayableId);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Resource, engine::Asset>("Resource", &ResourceFields::Describe), true);
}  // namespace

}  // namespace barkeep
