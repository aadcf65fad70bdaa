/*
 * Gives the assistant's states their shared helpers and implements the two states that join one
 * job to the next. A finished or abandoned job goes through CheckToGoNewJobOrThrowUnusedResources,
 * which gets rid of what is still carried before a new job is looked for. Pauses are a state of
 * their own, holding a timer and the action that enters the following state. The helpers reach the
 * carrier and the walking code through the owning behaviour, so that link must be set before any
 * state runs.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/assistants/MainAssistant_Behaviour.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"

namespace barkeep {

// Only logs, so a state cannot use it to go back to the one before; it has to enter the next state
// by type.
void MainAssistant_StateMachine::Return() { engine::Log::Debug("MainAssistant_StateMachine: Return is not used"); }

MainAssistant_Behaviour* BaseMainAssistantState::MainBehaviour() const { return _mainBehaviour.Get(); }

void BaseMainAssistantState::SetMainBehaviour(MainAssistant_Behaviour* behaviour) { _mainBehaviour = behaviour; }

// The behaviour checks at its start that it owns every state and has a carrier; states run only then.
ResourceCarrierAssistant& BaseMainAssistantState::Carrier() const { return *_mainBehaviour.Get()->Carrier(); }

BarManager* BaseMainAssistantState::Manager() { return BarManager::Instance(); }

void BaseMainAssistantState::GoTo(const glm::vec3& position) { _mainBehaviour.Get()->GoTo(position); }

bool BaseMainAssistantState::StakFilled() const { return Carrier().CapacityIsFull(); }

// The lambda captures the parameters by reference, so it must run before this call returns. A
// delay of zero still waits for the pause state's next Update.
void BaseMainAssistantState::BeginTransition(float delay, std::function<void()> action) {
    ParentStateMachine()->EnterStateWith<MainAssistant_TransitionState>([&](MainAssistant_TransitionState& s) {
        s.Timer = delay;
        s.Action = std::move(action);
    });
}

// The pause length counts only for an empty tray; with a load, the trip starts after 0.5 seconds
// whatever was asked. Dirty glasses go first: a mixed tray is taken to the dishwasher, which leads
// back here once no dirty ones are left, and the rest then goes to the trash bin.
void BaseMainAssistantState::CheckToGoNewJobOrThrowUnusedResources(float seconds) {
    ResourceCarrierAssistant& carrier = Carrier();
    if (carrier.HasResource()) {
        if (carrier.HasResource(nullptr, ResourceState::Dirty))
            TransitionTo<MainAssistant_GoToDishwasher>(0.5f);
        else
            TransitionTo<MainAssistant_GoToTrashBin>(0.5f);
        return;
    }
    // Without a pause the new state is entered within this same call, so callers should do nothing
    // more with their own state afterwards.
    if (seconds <= 0.0f)
        EnterState<MainAssistant_FindJobState>();
    else
        TransitionTo<MainAssistant_FindJobState>(seconds);
}

// --- pause and job choice -----------------------------------------------------------------------

void MainAssistant_TransitionState::Update() {
    // With Timer at 0.5 and frames of 0.2 seconds it falls to 0.3, 0.1 and then below zero, so the
    // action runs in the third frame.
    Timer -= engine::Time::DeltaTime();
    if (Timer > 0.0f) return;
    // The action enters another state, which may configure this one again.
    std::function<void()> action = std::move(Action);
    // A moved-from std::function has no guaranteed content, hence the explicit reset. It has to
    // come before the call, or it would wipe an action that the call stores here.
    Action = nullptr;
    if (action) action();
}

void MainAssistant_FindJobState::Enter() {
    Carrier().SetCanInteract(false);
    MainBehaviour()->ReturnToWaitingPoint();
}

// Asks on each update, so a job can be taken while the assistant is still walking back. With no
// job it stays in this state and asks again.
void MainAssistant_FindJobState::Update() {
    BarManager* manager = Manager();
    if (!manager) return;
    switch (manager->GetMostNeededJob()) {
        case JobType::FillResourceConverter: EnterState<MainAssistant_FillResourceConverter>(); break;
        case JobType::BringResourceToTable: EnterState<MainAssistant_BringResourceToTable>(); break;
        case JobType::CleanTable: EnterState<MainAssistant_CleanTable>(); break;
        case JobType::None: break;
    }
}

}  // namespace barkeep
