// The parts of the stat upgrades that do not depend on the value type.
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/upgrades/StatUpgrade.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"

namespace barkeep {

// Returns true when nothing is owed or the wallet has paid, and false, with an error logged, when
// no payment was made.
bool PayStatUpgradePrice(const Price& price) {
    const int amount = price.Amount();
    // Tested before the resource kind, so a free price needs no kind and raises no PricePaid.
    if (amount <= 0) return true;
    Resource* kind = price.Resource();
    if (!kind) {
        VaskelLogger::LogError("a stat upgrade's price names no resource kind; nothing was paid");
        return false;
    }
    if (!kind->TrySpend(amount)) {
        VaskelLogger::LogError("the wallet could not pay " + std::to_string(amount) + " " + kind->Id() +
                               " for a stat upgrade");
        return false;
    }
    // Raised only after TrySpend succeeded, so refused payments never reach the tallies.
    StatUpgradeEventsChannel::PricePaid().Raise(kind, amount);
    return true;
}

void ReportMissingStat(const std::string& upgradeName) {
    VaskelLogger::LogError("the stat upgrade level " + upgradeName + " has no stat asset to write");
}

// The function-local static is built on first call, so code running during static initialization
// can already subscribe.
engine::Event<Resource*, int>& StatUpgradeEventsChannel::PricePaid() {
    static engine::Event<Resource*, int> event;
    return event;
}

engine::Event<const StatUpgradeEventArgs&>& StatUpgradeEventsChannel::UpgradeEvent() {
    static engine::Event<const StatUpgradeEventArgs&> event;
    return event;
}

}  // namespace barkeep
