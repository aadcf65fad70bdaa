#pragma once
// The player-level table: which resource kind holds experience and, per level, the total
// experience needed to reach it. Entry i describes level i + 1; thresholds are totals, not steps.
// `IncrementLevel` also advances the level manager's last unlocked map level when reached.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

struct LevelData {
    int XpThreshold = 0;
    bool IncrementLevel = false;
};

class XPLevelData : public engine::Asset {
public:
    // Content limit: entries beyond it are left out (logged by the manager).
    static constexpr size_t MAX_LEVELS = 1000;

    barkeep::Resource* XpResource() const { return _xpResource.Get(); }
    const std::vector<LevelData>& Levels() const { return _levels; }

    // For tables set up in code (tests, tools); content sets these through the registry.
    void Configure(barkeep::Resource* resource, std::vector<LevelData> levels) {
        _xpResource = resource;
        _levels = std::move(levels);
    }

private:
    friend struct XPLevelDataFields;
    engine::Handle<barkeep::Resource> _xpResource;
    std::vector<LevelData> _levels;
};

}  // namespace barkeep
