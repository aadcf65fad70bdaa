/*
 * Turns events of tables and dishwashers into quest progress. Activate subscribes a callback that
 * raises the counter inherited from the base, and Complete or destruction removes it. The
 * callbacks capture the quest itself, so none may stay subscribed after the quest is gone.
 */
#include "game/bar/quests/BarQuests.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void TableEventQuest::Activate() {
    SavedCounterQuestBase::Activate();
    // Dropping an earlier subscription first keeps a repeated Activate from counting each event
    // twice.
    Unsubscribe();
    TableBase* table = _table.Get();
    if (!table) {
        VaskelLogger::LogError("the quest \"" + QuestText + "\" names no table; it cannot count");
        return;
    }
    // Remembers the table actually listened to, so that Unsubscribe reaches it even if Configure
    // has since set another one.
    _subscribed = _table;
    _token = (table->*event_).Subscribe([this] { IncrementCounter(); });
}

void TableEventQuest::Complete() {
    SavedCounterQuestBase::Complete();
    Unsubscribe();
}

void TableEventQuest::Unsubscribe() {
    if (TableBase* table = _subscribed.Get(); table && _token) (table->*event_).Unsubscribe(_token);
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
        // The event is shared by all dishwashers, hence the comparison. Testing washer first keeps
        // a null argument from matching a handle whose dishwasher is gone.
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
    // The table field lives in the shared base; each quest names it as its own.
    template <class Q>
    static void TableField(engine::ClassBuilder<Q>& c) {
        // _table is protected in the base, so it must be named through Q, which befriends this
        // struct. The expression still has the base's member type, and the cast turns it into a
        // member of Q.
        c.Field("_table", static_cast<engine::Handle<TableBase> Q::*>(&Q::_table));
    }
    static void Bring(engine::ClassBuilder<Quest_BringResourceToTable>& c) { TableField(c); }
    static void PickUp(engine::ClassBuilder<Quest_PickUpDirtyResourceFromTable>& c) { TableField(c); }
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
