#pragma once
// Components that begin a waiting quest on a gameplay signal. The designer wires the waiting
// quest's OnPausedQuestSystem to ShouldBeginCurrentQuest(true); the next signal then clears the
// flag and begins the current quest.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace barkeep {

// For a designer-bound unlock event: OnBuildingUnlock begins the quest when asked to.
class BeginCurrentQuestOnBuildingUnlock : public engine::Component {
public:
    void OnBuildingUnlock();
    void SetShouldBeginCurrentQuest(bool should) { ShouldBeginCurrentQuest = should; }
    bool ShouldBeginCurrentQuest = false;
};

// The first resource object its stack receives while asked begins the quest; then it stops.
class BeginCurrentQuestOnStackObjectReceiveComplete : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    void SetShouldBeginCurrentQuest(bool should) { ShouldBeginCurrentQuest = should; }
    bool ShouldBeginCurrentQuest = false;
    void SetStack(engine::Component* stack) { _resourceStack = stack; }

private:
    friend struct QuestStartersFields;
    void StopListening();
    engine::Handle<engine::Component> _resourceStack;
    engine::EventToken _token;
};

}  // namespace barkeep
