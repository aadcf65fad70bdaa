#pragma once
// What the manager's global unlock event carries: copied from the live object unlocked.

#include <string>
#include <tuple>

namespace barkeep {

struct ObjectUnlockEventArgs {
    std::string Guid;
    std::string Name;
    std::string EventGroupId;

    // auto [name, guid, eventGroupId] = args.Deconstruct();
    std::tuple<std::string, std::string, std::string> Deconstruct() const { return {Name, Guid, EventGroupId}; }
};

}  // namespace barkeep
