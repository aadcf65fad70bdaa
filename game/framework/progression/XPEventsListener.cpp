/*
 * Answers level changes by comparing the level read from XPManager with a designer list, and
 * passes the matching ids to UnlockableManager. Two paths lead there: OnStart covers levels
 * already reached, and OnLevelChanged handles a change while the component is enabled. Both stop
 * at MAX_ENTRIES and share Unlock. The subscription lasts from OnEnable to OnDisable, tied
 * together by the stored token.
 */
#include "game/framework/progression/XPEventsListener.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/progression/XPManager.h"
#include "game/framework/unlockables/UnlockableManager.h"

namespace barkeep {

void XPEventsListener::OnEnable() {
    if (_levelUpEvents.size() > MAX_ENTRIES)
        VaskelLogger::LogError("XPEventsListener lists " + std::to_string(_levelUpEvents.size()) +
                                   " entries; only the first " + std::to_string(MAX_ENTRIES) + " are used",
                               this);
    _token = XPManager::LevelChanged().Subscribe(this, &XPEventsListener::OnLevelChanged);
}

void XPEventsListener::OnStart() {
    if (!_catchUpUnlocksOnStart) return;
    const int level = XPManager::CurrentLevel();
    for (size_t i = 0; i < _levelUpEvents.size() && i < MAX_ENTRIES; ++i) {
        // At level 5, entries for levels 3 and 5 pass and one for level 7 is skipped. The loop
        // goes on after a skip, so the list need not be sorted.
        if (_levelUpEvents[i].Level > level) continue;
        for (const std::string& id : _levelUpEvents[i].Unlockables)
            if (!UnlockableManager::IsObjectUnlocked(id)) Unlock(id);
    }
}

void XPEventsListener::Unlock(const std::string& id) {
    VaskelLogger::LogMessage("Unlocking " + id + ".", this);
    UnlockableManager::UnlockObject(id);
}

void XPEventsListener::OnDisable() {
    XPManager::LevelChanged().Unsubscribe(_token);
    _token = {};
}

void XPEventsListener::OnLevelChanged() {
    const int level = XPManager::CurrentLevel();
    for (size_t i = 0; i < _levelUpEvents.size() && i < MAX_ENTRIES; ++i) {
        const LevelUpEventData& entry = _levelUpEvents[i];
        // An exact match is enough because XPManager raises the event for each single step: a jump
        // from level 2 to 4 runs the entries for 3, then those for 4.
        if (entry.Level != level) continue;
        VaskelLogger::LogMessage("Level up event for level " + std::to_string(level) + " triggered.", this);
        // The entry is a reference into the list, so a handler must not resize _levelUpEvents.
        entry.OnLevelUp.Invoke();
        for (const std::string& id : entry.Unlockables) Unlock(id);
    }
}

struct XPEventsListenerFields {
    static void DescribeEntry(engine::ClassBuilder<LevelUpEventData>& c) {
        c.Field("Level", &LevelUpEventData::Level);
        c.Field("OnLevelUp", &LevelUpEventData::OnLevelUp);
        c.Field("Unlockables", &LevelUpEventData::Unlockables);
    }
    static void Describe(engine::ClassBuilder<XPEventsListener>& c) {
        c.Field("_levelUpEvents", &XPEventsListener::_levelUpEvents);
        c.Field("_catchUpUnlocksOnStart", &XPEventsListener::_catchUpUnlocksOnStart, false);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LevelUpEventData>("LevelUpEventData", &XPEventsListenerFields::DescribeEntry),
     engine::Register<XPEventsListener, engine::Component>("XPEventsListener", &XPEventsListenerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
