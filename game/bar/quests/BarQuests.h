#pragma once
// The quest kinds that count the bar's own events: drinks a table receives, used glasses a table
// hands out, glasses a dishwasher takes.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/quests/SavedCounterQuestBase.h"

namespace barkeep {

// +1 per drink the table receives.
class Quest_BringResourceToTable : public SavedCounterQuestBase {
public:
    ~Quest_BringResourceToTable() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;
    void Configure(TableBase* table, int maxCount) {
        _table = table;
        _maxCount = maxCount;
    }

private:
    friend struct BarQuestsFields;
    void Unsubscribe();
    engine::Handle<TableBase> _table;
    engine::Handle<TableBase> _subscribed;
    engine::EventToken _token;
};

// +1 per used glass the table hands to a carrier.
class Quest_PickUpDirtyResourceFromTable : public SavedCounterQuestBase {
public:
    ~Quest_PickUpDirtyResourceFromTable() override { Unsubscribe(); }
    void Activate() override;
    void Complete() override;

private:
    friend struct BarQuestsFields;
    void Unsubscribe();
    engine::Handle<TableBase> _table;
    engine::Handle<TableBase> _subscribed;
    engine::EventToken _token;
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
