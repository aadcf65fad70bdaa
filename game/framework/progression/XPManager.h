#pragma once
// The player level (scene singleton, execution order -185). Experience is an ordinary wallet
// kind whose balance only grows; the manager turns the balance into a level by the thresholds of
// its XPLevelData.
//
// When created it reads the level index saved under `_lastSavedLevelIndexDatabaseKey` in the
// default save database (absent or unreadable: 0) and catches up with the balance at once. While
// enabled every change of the balance runs CheckLevelUp, then raises XpChanged. CheckLevelUp
// steps the index one level at a time while the balance reaches the next threshold; each step
// raises LevelChanged, advances the level manager when the new entry has IncrementLevel, and
// saves the index.
//
// The static operations act on the registered instance; without one they log and do nothing
// (queries answer level 1, last level, no entry).

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/progression/XPLevelData.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class XPManager : public Singleton<XPManager> {
public:
    static constexpr int kExecutionOrder = -185;
    int ExecutionOrder() const override { return kExecutionOrder; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static int CurrentLevelIndex() { return _currentLevelIndex; }
    static void SetCurrentLevelIndexValue(int index) { _currentLevelIndex = index; }
    static int CurrentLevel() { return _currentLevelIndex + 1; }
    static barkeep::Resource* XpResource();
    // Adds experience to the wallet (its change drives the level); with `publishOnRewardEventsChannel`
    // the grant is also announced so its icons fly in from the quest display.
    static void AddXp(int amount, bool publishOnRewardEventsChannel);
    static bool IsLastLevel();
    // The current and next entries, or nullptr (no manager, empty table, at the last level).
    static const LevelData* GetCurrentLevelData();
    static const LevelData* GetNextLevelData();

    static engine::Event<>& LevelChanged() { return _levelChanged; }
    static engine::Event<>& XpChanged() { return _xpChanged; }

    // Sets the index without events or saving.
    void InitializeCurrentLevelIndex(int index) { _currentLevelIndex = index; }

    // For managers set up in code (tests, tools); content sets these through the registry.
    void SetLevelData(XPLevelData* data) { _levelData = data; }
    void SetSaveKey(std::string key) { _lastSavedLevelIndexDatabaseKey = std::move(key); }

private:
    friend struct XPManagerFields;
    int LevelCount() const;
    void CheckLevelUp();
    void SetCurrentLevelIndex(int index);
    void OnXpAmountChanged(int amount);

    std::string _lastSavedLevelIndexDatabaseKey = "lastSavedXpLevelIndex";
    engine::Handle<XPLevelData> _levelData;

    engine::Handle<barkeep::Resource> _subscribedResource;
    engine::EventToken _amountToken;

    static inline int _currentLevelIndex = 0;
    static inline engine::Event<> _levelChanged;
    static inline engine::Event<> _xpChanged;
};

}  // namespace barkeep
