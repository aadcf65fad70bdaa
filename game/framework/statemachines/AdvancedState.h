#pragma once
// The advanced state-machine kit's interfaces and its plain state base.
//
// An advanced state knows the machine it belongs to (its parent, set by Initialize). A machine
// looks its states up by class and can configure a state just before entering it
// (EnterStateWith). Every advanced machine is itself an advanced state, so a machine can be a
// state of a parent machine; that is why IAdvancedStateMachine extends IAdvancedState here.

#include <typeindex>
#include <utility>

#include "game/framework/statemachines/IState.h"

namespace barkeep {

class IAdvancedStateMachine;

class IAdvancedState : public IState {
public:
    virtual IAdvancedStateMachine* ParentStateMachine() const = 0;
    virtual void Initialize(IAdvancedStateMachine* parent) = 0;
};

class IAdvancedStateMachine : public IAdvancedState {
public:
    // The state of class `type`, or nullptr (logged: callers only ask for states they hold).
    virtual IState* GetState(std::type_index type) = 0;
    // Exits the active state, if any; the state of class `type` becomes active and is entered.
    // A class the machine does not hold is logged and changes nothing.
    virtual void EnterState(std::type_index type) = 0;
    // Defined by each machine; a nested machine typically has its parent enter a sibling.
    virtual void Return() = 0;

    template <class T>
    T* GetState() {
        return dynamic_cast<T*>(GetState(std::type_index(typeid(T))));
    }
    template <class T>
    void EnterState() {
        EnterState(std::type_index(typeid(T)));
    }
    // Hands the state of class T to `enterAction` while the previous state is still active,
    // then enters it (the previous state exits only then, the new one's Enter comes last).
    template <class T, class Action>
    void EnterStateWith(Action&& enterAction) {
        T* state = GetState<T>();
        if (!state) return;
        std::forward<Action>(enterAction)(*state);
        EnterState<T>();
    }
};

// A state that keeps its parent; Enter, Exit and Update do nothing unless overridden.
class AdvancedStateBase : public IAdvancedState {
public:
    IAdvancedStateMachine* ParentStateMachine() const override { return _parentStateMachine; }
    void Initialize(IAdvancedStateMachine* parent) override { _parentStateMachine = parent; }
    void Enter() override {}
    void Exit() override {}
    void Update() override {}

private:
    IAdvancedStateMachine* _parentStateMachine = nullptr;  // the machine holding this state
};

}  // namespace barkeep
