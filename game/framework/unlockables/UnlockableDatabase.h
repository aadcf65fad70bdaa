#pragma once
// The designer list of a level's unlockables: each entry is a named on/off flag with a stable id,
// its default state and its prerequisite groups. The array order is the order in which the
// unlockable manager creates and resolves the live objects.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace barkeep {

// One prerequisite group: complete when every listed unlockable is open.
struct UnlockableDataObjectIdsArray {
    std::vector<std::string> UnlockableIds;
};

struct UnlockableDataObject {
    std::string Name;
    // The unlockable id: a lower-case 8-4-4-4-12 GUID made when the entry is created.
    std::string Guid;
    bool UnlockedByDefault = false;
    // Passed on in events for analytics.
    std::string EventGroupId;
    // The entry opens by itself when any one group is complete.
    std::vector<UnlockableDataObjectIdsArray> Dependencies;

    // Whether Name contains the text (editor search).
    bool IsMatch(std::string_view text) const { return Name.find(text) != std::string::npos; }
};

class UnlockableDatabase : public engine::Asset {
public:
    const std::vector<UnlockableDataObject>& Unlockables() const { return _unlockables; }

    // For databases set up in code (tests); content sets the fields through the registry.
    void SetId(std::string id) { _id = std::move(id); }
    void SetUnlockables(std::vector<UnlockableDataObject> unlockables) { _unlockables = std::move(unlockables); }
    const std::string& Id() const { return _id; }

private:
    friend struct UnlockableDatabaseFields;
    std::string _id;
    std::vector<UnlockableDataObject> _unlockables;
};

}  // namespace barkeep
