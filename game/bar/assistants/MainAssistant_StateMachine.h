#pragma once
// The assistant's state machine and the base of its states. The machine holds only states of
// its marker interface IValidState; the states share the walking, pausing and leftover steps
// of BaseMainAssistantState.

#include <functional>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/framework/statemachines/AdvancedStateMachineBase.h"

namespace barkeep {

class BarManager;
class MainAssistant_Behaviour;
class MainAssistant_TransitionState;
class ResourceCarrierAssistant;

// Marker of the states the assistant's machine may hold (MainAssistant_StateMachine::IValidState).
class MainAssistant_StateMachine_IValidState {
public:
    virtual ~MainAssistant_StateMachine_IValidState() = default;
};

class MainAssistant_StateMachine : public AdvancedStateMachineBase<MainAssistant_StateMachine_IValidState> {
public:
    using IValidState = MainAssistant_StateMachine_IValidState;
    // Writes a fixed debug line: nothing in the assistant's machine returns.
    void Return() override;
};

class BaseMainAssistantState : public AdvancedStateBase, public MainAssistant_StateMachine::IValidState {
public:
    MainAssistant_Behaviour* MainBehaviour() const;
    void SetMainBehaviour(MainAssistant_Behaviour* behaviour);

protected:
    friend struct MainAssistantStateFields;

    // Interaction off; walk to `position`; interaction on at arrival.
    void GoTo(const glm::vec3& position);
    // A timed pause, then the state T (configured by `configure` just before it is entered).
    template <class T>
    void TransitionTo(float delay) {
        IAdvancedStateMachine* machine = ParentStateMachine();
        BeginTransition(delay, [machine] { machine->EnterState<T>(); });
    }
    template <class T, class Configure>
    void TransitionToWith(float delay, Configure configure) {
        IAdvancedStateMachine* machine = ParentStateMachine();
        BeginTransition(delay, [machine, configure] { machine->EnterStateWith<T>(configure); });
    }
    template <class T>
    void EnterState() {
        ParentStateMachine()->EnterState<T>();
    }
    // Whatever the carrier still holds goes to a dishwasher (any used glass) or a trash bin
    // after 0.5 s; with empty hands, the next job is looked for after `seconds` (at once for 0).
    void CheckToGoNewJobOrThrowUnusedResources(float seconds);
    bool StakFilled() const;

    ResourceCarrierAssistant& Carrier() const;
    static BarManager* Manager();

private:
    void BeginTransition(float delay, std::function<void()> action);

    engine::Handle<MainAssistant_Behaviour> _mainBehaviour;
};

}  // namespace barkeep
