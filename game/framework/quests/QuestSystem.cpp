/*
 * Walks the quest chain one entry at a time. OnStart restores the position and schedules the
 * current quest; OnUpdate counts the delay down and calls BeginCurrentQuest, which loads and
 * activates the quest and listens for its claim; HandleQuestClaimed then advances, saves and
 * schedules again. _beginTimer is negative while nothing is scheduled, and _listenedIndex is the
 * begun quest or -1.
 */
#include "game/framework/quests/QuestSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void QuestSystem::OnCreate() {
    if (!RegisterInstance()) return;
    if (_quests.size() > MAX_QUESTS)
        VaskelLogger::LogError("the quest chain lists " + std::to_string(_quests.size()) + " quests; only the first " +
                                   std::to_string(MAX_QUESTS) + " are used",
                               this);
    for (size_t i = 0; i < _quests.size() && i < MAX_QUESTS; ++i)
        if (!_quests[i]) VaskelLogger::LogError("quest " + std::to_string(i) + " of the chain is empty", this);
}

int QuestSystem::QuestCount() const { return static_cast<int>(std::min(_quests.size(), MAX_QUESTS)); }

void QuestSystem::OnStart() {
    if (!IsRegisteredInstance()) return;
    QuestSystemSaveData saved;
    if (!SaveManager::TryDownload(_saveSystemKey, saved)) saved = {};
    // Comes before the range check, so an index past the end of a shortened chain can still be
    // rescued: saved index 12 with its claimed quest now at 4 resumes at 5.
    const int resumed = ResumeIndex(saved);
    if (resumed != saved.CurrentQuestIndex) {
        VaskelLogger::LogMessage("the quest chain changed since the save: position " +
                                     std::to_string(saved.CurrentQuestIndex) + " resumes at " + std::to_string(resumed),
                                 this);
        ClearQuestSaveData();
        saved.CurrentQuestIndex = resumed;
    }
    // An index equal to the count is valid and means a finished chain.
    if (saved.CurrentQuestIndex < 0 || saved.CurrentQuestIndex > QuestCount()) {
        VaskelLogger::LogError("the saved quest position " + std::to_string(saved.CurrentQuestIndex) +
                                   " is outside the chain of " + std::to_string(QuestCount()) +
                                   "; the chain starts over",
                               this);
        saved = {};
    }
    _questSaveData = saved;
    BeginQuestIfShouldStartAutomatically(_questsActivationDelay);
}

// An empty id finds nothing, as it would otherwise match a quest that has none. With duplicate ids
// the first one wins.
int QuestSystem::IndexOf(const std::string& questId) const {
    if (questId.empty()) return -1;
    for (int i = 0; i < QuestCount(); ++i)
        if (_quests[static_cast<size_t>(i)] && _quests[static_cast<size_t>(i)]->QuestId == questId) return i;
    return -1;
}

// With index 3, no id and a legacy chain a, b, c, d, the claimed quest is c; if c now stands at 4,
// the chain resumes at 5. An id that is not found falls back to the bare index.
int QuestSystem::ResumeIndex(const QuestSystemSaveData& saved) const {
    std::string claimed = saved.LastClaimedQuestId;
    const int index = saved.CurrentQuestIndex;
    // A save holding only the index: the quest before it in the chain it was written with.
    if (claimed.empty() && index > 0 && static_cast<size_t>(index) <= _legacyChainQuestIds.size())
        claimed = _legacyChainQuestIds[static_cast<size_t>(index) - 1];
    const int found = IndexOf(claimed);
    return found >= 0 ? found + 1 : index;
}

// The listener captures this, and the quests are shared and may outlive the system.
void QuestSystem::OnDestroy() {
    if (_listenedIndex >= 0 && _listenedIndex < QuestCount() && _quests[static_cast<size_t>(_listenedIndex)])
        _quests[static_cast<size_t>(_listenedIndex)]->OnClaimed.RemoveListener(_claimToken);
    _listenedIndex = -1;
}

int QuestSystem::CurrentIndex() {
    const QuestSystem* system = Instance();
    return system ? system->CurrentQuestIndex() : 0;
}

// Also null for an empty entry or a negative index.
QuestBase* QuestSystem::CurrentQuest() {
    const QuestSystem* system = Instance();
    if (!system || system->IsFinished() || system->CurrentQuestIndex() < 0) return nullptr;
    return system->_quests[static_cast<size_t>(system->CurrentQuestIndex())].get();
}

// Sets a flag for the next OnUpdate, which drops it if the current quest is not paused.
void QuestSystem::ContinueQuests() {
    if (QuestSystem* system = Instance()) system->_continueQuests = true;
}

void QuestSystem::OnUpdate() {
    if (QuestBase* quest = CurrentQuest(); quest && !quest->IsPaused) quest->Update();
    // A delay of 1 with frames of 0.25 s begins on the fourth update; a delay of 0 begins on the
    // next one.
    if (_beginTimer >= 0.0f) {
        _beginTimer -= engine::Time::DeltaTime();
        if (_beginTimer <= 0.0f) {
            // Reset first, since the begin may lead to a claim that schedules the next quest.
            _beginTimer = -1.0f;
            BeginCurrentQuest();
        }
    }
    if (_continueQuests) {
        _continueQuests = false;
        if (QuestBase* quest = CurrentQuest(); quest && quest->IsPaused) BeginCurrentQuest();
    }
}

void QuestSystem::BeginQuestIfShouldStartAutomatically(float delay) {
    QuestBase* quest = CurrentQuest();
    if (IsFinished()) return;  // a finished chain begins nothing
    if (!quest) return;        // an empty entry (logged at creation) stops the chain here
    if (!quest->PauseQuestSystemBeforeBegin) {
        // Clamped because a negative timer means nothing is scheduled.
        _beginTimer = std::max(delay, 0.0f);
        return;
    }
    // Set before the event: a listener may begin the quest at once, and pausing afterwards would
    // undo that.
    quest->IsPaused = true;
    quest->OnPausedQuestSystem.Invoke();
}

// Load comes before Activate so that activation sees the saved count, and the claim listener is in
// place by then in case activation leads to a claim.
void QuestSystem::BeginCurrentQuest() {
    QuestBase* quest = CurrentQuest();
    if (!quest) return;
    _beginTimer = -1.0f;
    if (_listenedIndex == CurrentQuestIndex()) return;  // already begun
    quest->IsPaused = false;
    quest->Load(*this);
    _listenedIndex = CurrentQuestIndex();
    _claimToken = quest->OnClaimed.AddListener([this] { HandleQuestClaimed(); });
    quest->Activate();
    _onQuestBegin.Raise(QuestStatusEventArgs{quest, QuestStatus::Started, CurrentQuestIndex()});
}

void QuestSystem::HandleQuestClaimed() {
    QuestBase* quest = CurrentQuest();
    if (!quest || _listenedIndex != CurrentQuestIndex()) return;
    quest->OnClaimed.RemoveListener(_claimToken);
    _listenedIndex = -1;
    // Raised before the index moves, so listeners still find the claimed quest as the current one.
    _onQuestClaim.Raise(QuestStatusEventArgs{quest, QuestStatus::Completed, CurrentQuestIndex()});
    // Both quests' records share one key, so the delete has to come before Save writes the next
    // one's.
    ClearQuestSaveData();
    _questSaveData.CurrentQuestIndex += 1;
    // Without SaveOnComplete the new position stays in memory until a later claim saves it.
    if (quest->SaveOnComplete) Save(quest->QuestId);
    BeginQuestIfShouldStartAutomatically(_delayAfterQuestCompleted);
}

// Expects the index to be advanced already, so CurrentQuest is the next quest; past the end there
// is none and just the position is uploaded.
void QuestSystem::Save(const std::string& claimedQuestId) {
    _questSaveData.LastClaimedQuestId = claimedQuestId;
    if (QuestBase* next = CurrentQuest()) next->Save(*this);
    SaveManager::Upload(_saveSystemKey, _questSaveData);  // marks the save manager dirty
}

struct QuestSystemFields {
    static void Describe(engine::ClassBuilder<QuestSystem>& c) {
        using S = QuestSystem;
        c.Field("_saveSystemKey", &S::_saveSystemKey, std::string("questSystemSaveData"));
        c.Field("_currentQuestSaveSystemKey", &S::_currentQuestSaveSystemKey, std::string("currentQuestSaveData"));
        c.Field("_questsActivationDelay", &S::_questsActivationDelay, 1.0f);
        c.Field("_delayAfterQuestCompleted", &S::_delayAfterQuestCompleted, 1.0f);
        c.Field("_quests", &S::_quests);
        c.Field("_legacyChainQuestIds", &S::_legacyChainQuestIds);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<QuestSystem, engine::Component>("QuestSystem", &QuestSystemFields::Describe), true);
}  // namespace

}  // namespace barkeep
