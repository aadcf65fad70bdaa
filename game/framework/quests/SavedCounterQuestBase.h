#pragma once
// A quest that counts events up to `_maxCount`. Its count is its saved record ({"Count": n}),
// read when the quest begins and written by the quest system when the previous quest is claimed.
// Writing Count raises OnProgressChanged and completes the quest once Count reaches the maximum.

#include <string>

#include "game/framework/quests/QuestBase.h"
#include "game/framework/save/Payload.h"

namespace barkeep {

struct CounterSaveData {
    int Count = 0;
};
BARKEEP_PAYLOAD_FIELDS(CounterSaveData, Count)

class SavedCounterQuestBase : public QuestBase {
public:
    int Count() const { return _saveData.Count; }
    void SetCount(int count);
    void IncrementCounter() { SetCount(_saveData.Count + 1); }
    int MaxCount() const { return _maxCount; }
    void SetMaxCount(int maxCount) { _maxCount = maxCount; }

    bool IsCompleted() const override { return _saveData.Count >= _maxCount; }
    std::string GetProgressString() const override;
    float GetProgress() const override;
    void Load(QuestSystem& system) override;
    void Save(QuestSystem& system) override;

protected:
    friend struct QuestBaseFields;
    CounterSaveData _saveData;
    int _maxCount = 1;
    // Completion ran for this activation (a count going on past the maximum completes once).
    bool _completed = false;
};

}  // namespace barkeep
