#pragma once
// The list of save databases: database N is the N-th identifier, which is the database's file
// name relative to the persistent data folder (sub-folders allowed, no extension added).
// Database 0 is the shared one; the others belong to one level each.

#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace barkeep {

class DatabaseIdsSO : public engine::Asset {
public:
    const std::vector<std::string>& GetEveryId() const;

    // For databases set up in code (tests, tools); content sets the list through the registry.
    void SetIds(std::vector<std::string> ids);

private:
    friend struct DatabaseIdsSOFields;
    std::vector<std::string> _databaseIds;
};

}  // namespace barkeep
