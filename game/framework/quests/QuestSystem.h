#pragma once
// The quest chain (scene singleton): a designer-ordered list of quests of which exactly one is
// current. At start it reads the chain position ({"CurrentQuestIndex": n} under `_saveSystemKey`,
// absent: 0) and begins the current quest after `_questsActivationDelay` seconds, unless that
// quest waits for a gameplay signal (PauseQuestSystemBeforeBegin: it raises OnPausedQuestSystem
// and waits for BeginCurrentQuest or ContinueQuests).
//
// A claim of the current quest raises OnQuestClaim, deletes the current quest's record, moves to
// the next quest and, when the claimed quest has SaveOnComplete, writes the next quest's record
// and the position; then the next quest begins after `_delayAfterQuestCompleted`. Nothing else
// saves the chain: counting progress of an unclaimed quest starts over after a restart. At the
// end of the chain (index = number of quests) nothing begins any more.
//
// A saved position resumes after the quest named by LastClaimedQuestId when the chain still has
// it. Saves that hold only the index were written with the chain `_legacyChainQuestIds` lists
// (when set): the quest claimed last is looked up there. A position that lands elsewhere than the
// saved index drops the current quest's record (it was written for another quest).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/framework/quests/QuestBase.h"
#include "game/framework/save/Payload.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

// The chain position, and the id of the quest whose claim wrote it: a chain whose quests moved
// since (one inserted, one taken out) resumes after that quest rather than at the bare index.
struct QuestSystemSaveData {
    int CurrentQuestIndex = 0;
    std::string LastClaimedQuestId;
};
BARKEEP_PAYLOAD_FIELDS(QuestSystemSaveData, CurrentQuestIndex, LastClaimedQuestId)

struct QuestStatusEventArgs {
    QuestBase* Quest = nullptr;
    QuestStatus Status = QuestStatus::Started;
    int QuestIndex = 0;
    const std::string& QuestId() const { return Quest->QuestId; }
    const std::string& EventGroupId() const { return Quest->EventGroupId; }
};

class QuestSystem : public Singleton<QuestSystem> {
public:
    // Content limit: quests beyond it are left out (logged).
    static constexpr size_t MAX_QUESTS = 1000;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static int CurrentIndex();
    // The current quest, or nullptr (no system, chain finished).
    static QuestBase* CurrentQuest();
    static void ContinueQuests();
    static engine::Event<const QuestStatusEventArgs&>& OnQuestBegin() { return _onQuestBegin; }
    static engine::Event<const QuestStatusEventArgs&>& OnQuestClaim() { return _onQuestClaim; }

    const std::vector<std::shared_ptr<QuestBase>>& Quests() const { return _quests; }
    int CurrentQuestIndex() const { return _questSaveData.CurrentQuestIndex; }
    void SetCurrentQuestIndex(int index) { _questSaveData.CurrentQuestIndex = index; }
    bool IsFinished() const { return CurrentQuestIndex() >= QuestCount(); }
    void BeginCurrentQuest();
    // The current quest has begun (and not been claimed): it counts and can be claimed.
    bool CurrentQuestBegun() const { return _listenedIndex >= 0 && _listenedIndex == CurrentQuestIndex(); }
    // Deletes the current quest's saved record.
    void ClearQuestSaveData() { SaveManager::Delete(_currentQuestSaveSystemKey); }
    template <class T>
    bool TryLoadData(T& data) const {
        return SaveManager::TryDownload(_currentQuestSaveSystemKey, data);
    }
    template <class T>
    void SaveData(const T& data) const {
        SaveManager::Upload(_currentQuestSaveSystemKey, data);
    }
    // Seconds until the scheduled begin (negative: none scheduled).
    float PendingBeginDelay() const { return _beginTimer; }

    // For chains set up in code (tests, tools); content sets these through the registry.
    void SetQuests(std::vector<std::shared_ptr<QuestBase>> quests) { _quests = std::move(quests); }
    void SetLegacyChainQuestIds(std::vector<std::string> ids) { _legacyChainQuestIds = std::move(ids); }
    void SetDelays(float activationDelay, float delayAfterCompleted) {
        _questsActivationDelay = activationDelay;
        _delayAfterQuestCompleted = delayAfterCompleted;
    }

private:
    friend struct QuestSystemFields;
    int QuestCount() const;
    void BeginQuestIfShouldStartAutomatically(float delay);
    void HandleQuestClaimed();
    void Save(const std::string& claimedQuestId);
    // The index of the quest with this id, or -1.
    int IndexOf(const std::string& questId) const;
    // Where a saved position resumes in this chain (see the top of the file).
    int ResumeIndex(const QuestSystemSaveData& saved) const;

    std::string _saveSystemKey = "questSystemSaveData";
    std::string _currentQuestSaveSystemKey = "currentQuestSaveData";
    float _questsActivationDelay = 1.0f;
    float _delayAfterQuestCompleted = 1.0f;
    std::vector<std::shared_ptr<QuestBase>> _quests;
    std::vector<std::string> _legacyChainQuestIds;
    bool _continueQuests = false;
    QuestSystemSaveData _questSaveData;

    float _beginTimer = -1.0f;
    int _listenedIndex = -1;  // the quest whose OnClaimed the system listens to
    engine::EventToken _claimToken;

    static inline engine::Event<const QuestStatusEventArgs&> _onQuestBegin;
    static inline engine::Event<const QuestStatusEventArgs&> _onQuestClaim;
};

}  // namespace barkeep
