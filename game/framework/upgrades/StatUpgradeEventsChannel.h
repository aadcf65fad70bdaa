#pragma once
// The process-wide channel on which every stat upgrade is announced (analytics, quests, the
// run's tally): the group, its event group, the upgrade and the index it reached.

#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace barkeep {

class Resource;

struct StatUpgradeEventArgs {
    std::string UpgradeGroup;
    std::string EventGroupId;
    std::string UpgradeId;
    int UpgradeIndex = 0;

    std::tuple<std::string, std::string, std::string, int> Deconstruct() const {
        return {UpgradeGroup, EventGroupId, UpgradeId, UpgradeIndex};
    }
};

// Also a component with no behaviour of its own, so scenes may carry it.
class StatUpgradeEventsChannel : public engine::Component {
public:
    static engine::Event<const StatUpgradeEventArgs&>& UpgradeEvent();
    // Raised each time the wallet pays an upgrade's price: the kind and the amount (for tallies).
    static engine::Event<Resource*, int>& PricePaid();
    static void InvokeUpgradeEvent(const StatUpgradeEventArgs& args) { UpgradeEvent().Raise(args); }
};

}  // namespace barkeep
