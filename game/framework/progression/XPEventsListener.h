#pragma once
// Runs designer events and opens unlockables when the player reaches a level. While enabled it
// listens to XPManager::LevelChanged; on each change every entry whose `Level` (1-based) is the
// new current level runs, in array order: a log line, its OnLevelUp, then an unlock of each of its
// ids. It reacts only to changes: a game started at a level from the save runs nothing for it,
// unless `_catchUpUnlocksOnStart` is set: then, when it starts, the ids of every entry at or below
// the current level are opened (a save that passed the level before the entry existed, or lost
// the unlock, gets it; the events are not raised again).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serialize/DesignerEvent.h"

namespace barkeep {

struct LevelUpEventData {
    int Level = 0;
    engine::DesignerEvent<> OnLevelUp;
    std::vector<std::string> Unlockables;
};

class XPEventsListener : public engine::Component {
public:
    static constexpr size_t MAX_ENTRIES = 1000;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    std::vector<LevelUpEventData>& LevelUpEvents() { return _levelUpEvents; }
    void SetCatchUpUnlocksOnStart(bool catchUp) { _catchUpUnlocksOnStart = catchUp; }

private:
    friend struct XPEventsListenerFields;
    void OnLevelChanged();

    void Unlock(const std::string& id);

    std::vector<LevelUpEventData> _levelUpEvents;
    bool _catchUpUnlocksOnStart = false;
    engine::EventToken _token;
};

}  // namespace barkeep
