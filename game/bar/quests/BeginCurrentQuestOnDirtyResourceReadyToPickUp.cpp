/*
 * Waits for two conditions that may come in either order, enough used glasses at a table and a
 * request to begin, and then starts the current quest once. The event callback only counts;
 * OnUpdate makes the decision, so the quest begins from the frame update and not from inside the
 * table's event.
 */
#include "game/bar/quests/BeginCurrentQuestOnDirtyResourceReadyToPickUp.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/quests/QuestSystem.h"

namespace barkeep {

void BeginCurrentQuestOnDirtyResourceReadyToPickUp::OnCreate() {
    TableBase* table = _table.Get();
    if (!table) {
        VaskelLogger::LogError("BeginCurrentQuestOnDirtyResourceReadyToPickUp: no table is set", this);
        return;
    }
    // Counting does not wait for the request: if 3 glasses are needed and 4 arrive before the flag
    // is set, the next update after setting it begins the quest.
    _token = table->DirtyResourceReceived.Subscribe([this] { ++_currentCount; });
}

void BeginCurrentQuestOnDirtyResourceReadyToPickUp::OnUpdate() {
    // An empty token means there was no table or the quest was already begun, so setting the flag
    // again later has no effect.
    if (!ShouldBeginCurrentQuest || !_token || _currentCount < _resourceCountToReceive) return;
    ShouldBeginCurrentQuest = false;
    _currentCount = 0;
    StopListening();
    if (QuestSystem* system = QuestSystem::Instance()) system->BeginCurrentQuest();
    else VaskelLogger::LogError("a quest starter fired but there is no quest system in the scene", this);
}

void BeginCurrentQuestOnDirtyResourceReadyToPickUp::OnDestroy() { StopListening(); }

void BeginCurrentQuestOnDirtyResourceReadyToPickUp::StopListening() {
    if (TableBase* table = _table.Get(); table && _token) table->DirtyResourceReceived.Unsubscribe(_token);
    _token = {};
}

struct BeginCurrentQuestOnDirtyResourceReadyToPickUpFields {
    static void Describe(engine::ClassBuilder<BeginCurrentQuestOnDirtyResourceReadyToPickUp>& c) {
        using B = BeginCurrentQuestOnDirtyResourceReadyToPickUp;
        c.Field("_table", &B::_table);
        c.Field("_resourceCountToReceive", &B::_resourceCountToReceive, 1);
        c.Field("ShouldBeginCurrentQuest", &B::ShouldBeginCurrentQuest, false);
        c.Method("SetShouldBeginCurrentQuest", &B::SetShouldBeginCurrentQuest);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BeginCurrentQuestOnDirtyResourceReadyToPickUp, engine::Component>(
         "BeginCurrentQuestOnDirtyResourceReadyToPickUp", &BeginCurrentQuestOnDirtyResourceReadyToPickUpFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
