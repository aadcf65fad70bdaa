#pragma once
// The advanced state-machine kit's machine. Its states come from `_stateArray`, designer data
// of polymorphic state records; the first element is the default state. The machine holds only
// states of its marker interface TValidState: Initialize refuses (with a logged error) any
// element that does not implement it, and any second element of a class already held.
//
// Initialize(parent) must come before any state is entered: it keeps the parent (none for a
// top-level machine), builds the dictionary and initialises every state with this machine as
// parent (nested machines initialise their own states in turn). Entering the machine enters its
// default state; exiting it exits the active state and leaves none.

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/framework/statemachines/AdvancedState.h"
#include "game/framework/statemachines/StateNames.h"

namespace barkeep {

// Everything of the machine that does not depend on the marker interface.
class AdvancedStateMachineCore : public IAdvancedStateMachine {
public:
    using IAdvancedStateMachine::EnterState;
    using IAdvancedStateMachine::GetState;

    IAdvancedStateMachine* ParentStateMachine() const override { return _parentStateMachine; }
    void Initialize(IAdvancedStateMachine* parent) override;
    // `_stateArray`'s first element, or nullptr when it is empty.
    virtual IAdvancedState* DefaultState() const;
    void Update() override;
    IState* GetState(std::type_index type) override;
    void EnterState(std::type_index type) override;
    // Enters the default state.
    void Enter() override;
    void Exit() override;

    IAdvancedState* ActiveState() const { return _activeState; }
    bool IsInitialized() const { return _initialized; }
    size_t StateCount() const { return _states.size(); }
    // Designer data, for machines built in code; takes effect at the next Initialize.
    void SetStateArray(std::vector<std::shared_ptr<IAdvancedState>> states) { _stateArray = std::move(states); }
    const std::vector<std::shared_ptr<IAdvancedState>>& StateArray() const { return _stateArray; }

protected:
    friend struct AdvancedStateMachineFields;

    // Whether a state implements the machine's marker interface, and that interface's name.
    virtual bool IsValidState(const IAdvancedState& state) const = 0;
    virtual std::string ValidStateName() const = 0;

    std::vector<std::shared_ptr<IAdvancedState>> _stateArray;

private:
    void BuildStates();
    IAdvancedState* FindState(std::type_index type);

    std::vector<std::pair<std::type_index, IAdvancedState*>> _states;  // entries of _stateArray
    IAdvancedState* _activeState = nullptr;
    IAdvancedStateMachine* _parentStateMachine = nullptr;
    bool _statesBuilt = false;
    bool _initialized = false;
};

template <class TValidState>
class AdvancedStateMachineBase : public AdvancedStateMachineCore {
protected:
    bool IsValidState(const IAdvancedState& state) const override {
        return dynamic_cast<const TValidState*>(&state) != nullptr;
    }
    std::string ValidStateName() const override { return StateClassName(std::type_index(typeid(TValidState))); }
};

}  // namespace barkeep
