#pragma once
// The basic state-machine kit: a plain dictionary of states keyed by their class, exactly one
// instance per class, and at most one active state that is updated every frame. Entering a
// state exits the active one first; entering the active state exits and re-enters it.
//
// The machine owns its states. Looking up a class the machine does not hold gives none;
// entering one is logged as an error and leaves the machine as it was.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/framework/statemachines/IState.h"

namespace barkeep {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual void Update() = 0;
    // Exits the active state, if any, and enters the state of class `type`.
    virtual void Enter(std::type_index type) = 0;
    // The state of class `type`, or nullptr.
    virtual IState* GetState(std::type_index type) const = 0;

    template <class T>
    void Enter() {
        Enter(std::type_index(typeid(T)));
    }
    template <class T>
    T* GetState() const {
        return dynamic_cast<T*>(GetState(std::type_index(typeid(T))));
    }
};

class StateMachine : public IStateMachine {
public:
    using IStateMachine::Enter;
    using IStateMachine::GetState;

    // Keys every state by its runtime class. A null state or a second state of one class is
    // logged as an error and left out. Replaces what an earlier call set (no state is active).
    virtual void Initialize(std::vector<std::unique_ptr<IState>> states);
    void Update() override;
    void Enter(std::type_index type) override;
    IState* GetState(std::type_index type) const override;

    IState* ActiveState() const { return _activeState; }
    size_t StateCount() const { return _states.size(); }

private:
    std::vector<std::pair<std::type_index, std::unique_ptr<IState>>> _states;
    IState* _activeState = nullptr;  // one of _states, or none
};

// A state of the basic kit: knows its machine (which owns it) and forwards to it.
class StateBase : public IState {
public:
    explicit StateBase(StateMachine& stateMachine) : _stateMachine(stateMachine) {}

    template <class T>
    void EnterState() {
        _stateMachine.Enter<T>();
    }
    template <class T>
    T* GetState() const {
        return _stateMachine.GetState<T>();
    }
    void Enter() override {}
    void Exit() override {}
    void Update() override {}

protected:
    StateMachine& _stateMachine;
};

}  // namespace barkeep
