/*
 * Drives one assistant: it checks the setup once at the start, runs the state machine each frame
 * and carries out the walks the states ask for. The states call GoTo or ReturnToWaitingPoint,
 * which both end in Walk, where the carrier's interaction is tied to the arrival. The last walk is
 * remembered so that it can be repeated after the object was switched off. If the setup check
 * fails, the machine is never entered or updated.
 */
#include "game/bar/assistants/MainAssistant_Behaviour.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/movement/DestinationControllers.h"

namespace barkeep {

CharacterControllerDestinationBase* MainAssistant_Behaviour::Controller() const { return _controller.Get(); }
ResourceCarrierAssistant* MainAssistant_Behaviour::Carrier() const { return _carrier.Get(); }

// Call this before OnStart, which checks these parts once and starts the machine. The machine is
// owned jointly through the shared pointer, while the controller and carrier are only referred to
// by handles.
void MainAssistant_Behaviour::Configure(CharacterControllerDestinationBase* controller,
                                        ResourceCarrierAssistant* carrier,
                                        std::shared_ptr<IAdvancedStateMachine> stateMachine) {
    _controller = controller;
    _carrier = carrier;
    _stateMachine = std::move(stateMachine);
}

bool MainAssistant_Behaviour::CheckSetUp() {
    if (!_controller || !_carrier) {
        engine::Log::Error("MainAssistant_Behaviour: the controller or the carrier is not set; the assistant stands still",
                           this);
        return false;
    }
    auto* machine = dynamic_cast<MainAssistant_StateMachine*>(_stateMachine.get());
    if (!machine) {
        engine::Log::Error("MainAssistant_Behaviour: the state machine is not a MainAssistant_StateMachine; the "
                           "assistant stands still",
                           this);
        return false;
    }
    // Only a warning: the assistant still works with a different first state.
    if (!dynamic_cast<MainAssistant_FindJobState*>(machine->DefaultState()))
        engine::Log::Warning("MainAssistant_Behaviour: the first state is not MainAssistant_FindJobState", this);
    // Links each state to this behaviour, which the states' helpers use without a null check. A
    // state already linked elsewhere means two assistants share it, and its walks would move the
    // other one.
    for (const auto& element : machine->StateArray()) {
        auto* state = dynamic_cast<BaseMainAssistantState*>(element.get());
        if (!state) continue;  // the machine refuses it with its own error
        if (!state->MainBehaviour()) {
            state->SetMainBehaviour(this);
        } else if (state->MainBehaviour() != this) {
            engine::Log::Error("MainAssistant_Behaviour: a state belongs to another assistant; the assistant stands still",
                               this);
            return false;
        }
    }
    return true;
}

void MainAssistant_Behaviour::OnStart() {
    // Taken before anything can move the assistant, so the waiting point is the place where it
    // started.
    WaitingPoint = GetTransform().Position();
    _working = CheckSetUp();
    if (!_working) return;
    // The agent may come switched off in content: an assistant shown when the level loads is
    // enabled before the level's navigation exists, which is built by this frame's starts.
    if (engine::nav::NavMeshAgent* agent = _controller.Get()->Agent(); agent && !agent->Enabled())
        agent->SetEnabled(true);
    _stateMachine->Initialize(nullptr);
    _stateMachine->Enter();
}

// Repeats the unfinished walk with the same target and arrival rule; without this a state would
// wait for an arrival that never comes. Before the start there is no walk to repeat, and a
// finished one is left alone.
void MainAssistant_Behaviour::OnEnable() {
    // Back from being switched off: the agent has forgotten the walk under way.
    if (!IsStarted() || !_working) return;
    CharacterControllerDestinationBase* controller = _controller.Get();
    if (controller && !controller->HasReachedDestination()) Walk(_walkTarget, _walkInteractsOnArrival);
}

void MainAssistant_Behaviour::OnUpdate() {
    if (_working) _stateMachine->Update();
}

void MainAssistant_Behaviour::ReturnToWaitingPoint() { Walk(WaitingPoint, false); }

void MainAssistant_Behaviour::GoTo(const glm::vec3& position) { Walk(position, true); }

void MainAssistant_Behaviour::Walk(const glm::vec3& position, bool interactOnArrival) {
    ResourceCarrierAssistant* carrier = _carrier.Get();
    CharacterControllerDestinationBase* controller = _controller.Get();
    if (!carrier || !controller) return;
    // Off for the whole walk, so the carrier does not exchange anything in zones it passes. It
    // must precede SetDestination, so that it cannot undo an arrival callback.
    carrier->SetCanInteract(false);
    // Stored for OnEnable, which needs both the target and the arrival rule to repeat the walk.
    _walkTarget = position;
    _walkInteractsOnArrival = interactOnArrival;
    if (!interactOnArrival) {
        // No arrival callback, so interaction stays off while the assistant waits for a job.
        controller->SetDestination(position);
        return;
    }
    // The carrier may be destroyed before the walk ends, so the callback holds a handle and checks
    // it on arrival.
    engine::Handle<ResourceCarrierAssistant> arriving(carrier);
    controller->SetDestination(position, [arriving] {
        if (ResourceCarrierAssistant* c = arriving.Get()) c->SetCanInteract(true);
    });
}

}  // namespace barkeep
