#pragma once
// The assistant's states. Each job takes a target from the bar manager, reserves it (a
// reserved machine or table scores 0 for other assistants), walks there and lets the zone do
// the hand-over once it has arrived. A target that is destroyed or switched off mid-job drops
// the job: the reservation is cleared and what the assistant holds goes to a dishwasher or a
// trash bin.

#include <functional>

#include "engine/core/Handle.h"
#include "game/bar/assistants/MainAssistant_StateMachine.h"

namespace barkeep {

class DishWasher;
class ResourceConverter;
class TableBase;
class TrashBin;

// A timed pause between two states: Action runs once Timer has run out.
class MainAssistant_TransitionState : public BaseMainAssistantState {
public:
    void Update() override;

    float Timer = 0.0f;
    std::function<void()> Action;
};

// Walks back to the waiting point and, every frame, takes the job the bar needs most.
class MainAssistant_FindJobState : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;
};

// --- filling a machine with empty glasses ------------------------------------------------------

class MainAssistant_FillResourceConverter : public BaseMainAssistantState {
public:
    void Enter() override;

private:
    engine::Handle<ResourceConverter> _selectedResourceConverter;
};

// At the glass spawner until the tray is full.
class MainAssistant_PickEmptyResourcesFor_FillResourceConverter : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

    engine::Handle<ResourceConverter> Converter;
};

// At the machine's input while it has space and the tray holds something.
class MainAssistant_BringEmptyResourcesFor_FillResourceConverter : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

    engine::Handle<ResourceConverter> Converter;
};

// --- bringing drinks to a table ----------------------------------------------------------------

class MainAssistant_BringResourceToTable : public BaseMainAssistantState {
public:
    void Enter() override;

private:
    engine::Handle<TableBase> _selectedTable;
};

// At the machine making the drink the table needs most, until the tray holds as many as the
// table asks for (or is full, or the machine can give no more).
class MainAssistant_PickFilledResourcesFor_BringResourceToTable : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

    engine::Handle<TableBase> Table;

private:
    engine::Handle<ResourceConverter> _resourceConverter;
};

// At the table while it can still take a drink from the tray.
class MainAssistant_BringResourceToTableFor_BringResourceToTable : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

    engine::Handle<TableBase> Table;
};

// --- clearing used glasses off a table ---------------------------------------------------------

class MainAssistant_CleanTable : public BaseMainAssistantState {
public:
    void Enter() override;

private:
    engine::Handle<TableBase> _selectedTable;
};

class MainAssistant_PickDirtyResourcesFor_CleanTable : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

    engine::Handle<TableBase> Table;
};

// --- leftovers ---------------------------------------------------------------------------------

class MainAssistant_GoToDishwasher : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

private:
    engine::Handle<DishWasher> _dishWasher;
};

class MainAssistant_GoToTrashBin : public BaseMainAssistantState {
public:
    void Enter() override;
    void Update() override;

private:
    engine::Handle<TrashBin> _trashBin;
};

}  // namespace barkeep
