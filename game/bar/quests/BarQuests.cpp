#include "game/bar/quests/BarQuests.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void Quest_BringResourceToTable::Activate() {
    SavedCounterQuestBase::Activate();
    Unsubscribe();
    TableBase* table = _table.Get();
    if (!table) {
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no table; it cannot count");
        return;
    }
    _subscribed = _table;
    _token = table->ResourceReceived.Subscribe([this] { IncrementCounter(); });
}

void Quest_BringResourceToTable::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_BringResourceToTable::Unsubscribe() {
    if (TableBase* table = _subscribed.Get(); table && _token) table->ResourceReceived.Unsubscribe(_token);
    _subscribed = {};
    _token = {};
}

void Quest_PickUpDirtyResourceFromTable::Activate() {
    SavedCounterQuestBase::Activate();
    Unsubscribe();
    TableBase* table = _table.Get();
    if (!table) {
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no table; it cannot count");
        return;
    }
    _subscribed = _table;
    _token = table->DirtyResourceGave.Subscribe([this] { IncrementCounter(); });
}

void Quest_PickUpDirtyResourceFromTable::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_PickUpDirtyResourceFromTable::Unsubscribe() {
    if (TableBase* table = _subscribed.Get(); table && _token) table->DirtyResourceGave.Unsubscribe(_token);
    _subscribed = {};
    _token = {};
}

void Quest_BringDirtyResourceToDishwasher::Activate() {
    SavedCounterQuestBase::Activate();
    Unsubscribe();
    if (!_dishWasher) {
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no dishwasher; it cannot count");
        return;
    }
    _token = DishWasher::GlassWashed().Subscribe([this](DishWasher* washer) {
        if (washer && washer == _dishWasher.Get()) IncrementCounter();
    });
}

void Quest_BringDirtyResourceToDishwasher::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void Quest_BringDirtyResourceToDishwasher::Unsubscribe() {
    if (_token) DishWasher::GlassWashed().Unsubscribe(_token);
    _token = {};
}

struct BarQuestsFields {
    static void Bring(engine::ClassBuilder<Quest_BringResourceToTable>& c) {
        c.Field("_table", &Quest_BringResourceToTable::_table);
    }
    static void PickUp(engine::ClassBuilder<Quest_PickUpDirtyResourceFromTable>& c) {
        c.Field("_table", &Quest_PickUpDirtyResourceFromTable::_table);
    }
    static void Wash(engine::ClassBuilder<Quest_BringDirtyResourceToDishwasher>& c) {
        c.Field("_dishWasher", &Quest_BringDirtyResourceToDishwasher::_dishWasher);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<Quest_BringResourceToTable, SavedCounterQuestBase>("Quest_BringResourceToTable",
                                                                         &BarQuestsFields::Bring),
     engine::Register<Quest_PickUpDirtyResourceFromTable, SavedCounterQuestBase>("Quest_PickUpDirtyResourceFromTable",
                                                                                 &BarQuestsFields::PickUp),
     engine::Register<Quest_BringDirtyResourceToDishwasher, SavedCounterQuestBase>(
         "Quest_BringDirtyResourceToDishwasher", &BarQuestsFields::Wash),
     true);
}  // namespace

}  // namespace barkeep
