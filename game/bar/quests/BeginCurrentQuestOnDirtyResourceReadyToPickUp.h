#pragma once
// Begins a waiting quest once its table has received `_resourceCountToReceive` used glasses
// (counted from creation): every frame, when asked (ShouldBeginCurrentQuest) and the count is
// reached, it clears the flag and the count, begins the current quest and stops listening.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/bar/tables/TableBase.h"

namespace barkeep {

class BeginCurrentQuestOnDirtyResourceReadyToPickUp : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void SetShouldBeginCurrentQuest(bool should) { ShouldBeginCurrentQuest = should; }
    bool ShouldBeginCurrentQuest = false;
    void Configure(TableBase* table, int count) {
        _table = table;
        _resourceCountToReceive = count;
    }

private:
    friend struct BeginCurrentQuestOnDirtyResourceReadyToPickUpFields;
    void StopListening();
    engine::Handle<TableBase> _table;
    int _resourceCountToReceive = 1;
    int _currentCount = 0;
    engine::EventToken _token;
};

}  // namespace barkeep
