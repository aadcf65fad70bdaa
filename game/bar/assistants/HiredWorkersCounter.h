#pragma once
// Hiring through payment zones: each id of _hiringUnlockableIds that is open counts as one hired
// assistant. The count is written to the _hiredWorkersCount asset when enabled and whenever one
// of the ids opens, so a WorkersSpawner reading that asset shows the hired assistants.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace barkeep {

class IntAsset;

class HiredWorkersCounter : public engine::Component {
public:
    static constexpr size_t kMaxIds = 64;

    void OnEnable() override;
    void OnDisable() override;

    // How many of the ids are open now.
    int CountHired() const;
    const std::vector<std::string>& HiringUnlockableIds() const { return _hiringUnlockableIds; }
    // Whether some enabled counter of the running world hires with this unlockable id.
    static bool IsHiringId(std::string_view id);

private:
    friend struct HiredWorkersCounterFields;
    void Recount();

    std::vector<std::string> _hiringUnlockableIds;
    engine::Handle<IntAsset> _hiredWorkersCount;
    std::vector<engine::EventToken> _unlockTokens;
};

}  // namespace barkeep
