#pragma once
// The quest kinds that count the bar's own events: drinks a table receives, used glasses a table
// hands out, glasses a dishwasher takes.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/quests/SavedCounterQuestBase.h"

namespace barkeep {

// Counts every raise of one of a table's events; the two table quests differ only in the event.
class TableEventQuest : public SavedCounterQuestBase {
public:
    ~TableEventQuest() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;
    void Configure(TableBase* table, int maxCount) {
        _table = table;
        _maxCount = maxCount;
    }

protected:
    explicit TableEventQuest(engine::Event<> TableBase::*event) : event_(event) {}
    engine::Handle<TableBase> _table;

private:
    void Unsubscribe();
    engine::Event<> TableBase::*event_;
    engine::Handle<TableBase> _subscribed;
    engine::EventToken _token;
};

// +1 per drink the table receives.
class Quest_BringResourceToTable : public TableEventQuest {
public:
    Quest_BringResourceToTable() : TableEventQuest(&TableBase::ResourceReceived) {}

private:
    friend struct BarQuestsFields;
};

// +1 per used glass the table hands to a carrier.
class Quest_PickUpDirtyResourceFromTable : public TableEventQuest {
public:
    Quest_PickUpDirtyResourceFromTable() : TableEventQuest(&TableBase::DirtyResourceGave) {}

private:
    friend struct BarQuestsFields;
};

// +1 per glass the dishwasher takes in.
class Quest_BringDirtyResourceToDishwasher : public SavedCounterQuestBase {
public:
    ~Quest_BringDirtyResourceToDishwasher() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;
    void Configure(DishWasher* dishWasher, int maxCount) {
        _dishWasher = dishWasher;
        _maxCount = maxCount;
    }

private:
    friend struct BarQuestsFields;
    void Unsubscribe();
    engine::Handle<DishWasher> _dishWasher;
    engine::EventToken _token;
};

}  // namespace barkeep
