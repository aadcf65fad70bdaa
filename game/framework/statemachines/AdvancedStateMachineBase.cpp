/*
 * Turns the designer's state array into a lookup by runtime class and drives one active state
 * through it. The lookup holds plain pointers, while _stateArray keeps the states alive. Lookups
 * work before Initialize, but entering a state does not. Since a machine is itself a state, Enter,
 * Update and Exit pass down through nested machines in the same way.
 */
#include "game/framework/statemachines/AdvancedStateMachineBase.h"

#include "engine/core/Log.h"
#include "game/framework/statemachines/StateNames.h"

namespace barkeep {

namespace {
std::string MachineName(const AdvancedStateMachineCore& machine) {
    return StateClassName(std::type_index(typeid(machine)));
}
}  // namespace

// Filters the array in order, keeping the first state of each exact class: A, empty, B, A becomes
// A, B with two errors logged. A class derived from A counts as a different class.
void AdvancedStateMachineCore::BuildStates() {
    _statesBuilt = true;
    _states.clear();
    _states.reserve(_stateArray.size());
    for (size_t i = 0; i < _stateArray.size(); ++i) {
        IAdvancedState* state = _stateArray[i].get();
        if (!state) {
            engine::Log::Error(MachineName(*this) + ": state " + std::to_string(i) + " is empty; it is left out");
            continue;
        }
        const std::type_index type(typeid(*state));
        if (state == this) {
            engine::Log::Error(MachineName(*this) + ": a machine cannot be a state of itself; it is left out");
            continue;
        }
        if (!IsValidState(*state)) {
            engine::Log::Error(MachineName(*this) + ": state " + StateClassName(type) + " is not a " +
                               ValidStateName() + "; this machine cannot hold it and leaves it out");
            continue;
        }
        bool taken = false;
        for (const auto& entry : _states) taken = taken || entry.first == type;
        if (taken) {
            engine::Log::Error(MachineName(*this) + ": a second state of class " + StateClassName(type) +
                               " was given; only the first is kept");
            continue;
        }
        _states.emplace_back(type, state);
    }
}

// The lookup is built and the machine marked initialised before the states are, so a state can
// already look up its siblings from its own Initialize. A state that was active is forgotten
// without its Exit being called.
void AdvancedStateMachineCore::Initialize(IAdvancedStateMachine* parent) {
    _parentStateMachine = parent;
    _activeState = nullptr;
    BuildStates();
    _initialized = true;
    for (const auto& entry : _states) entry.second->Initialize(this);
}

// Reads the raw array, so an empty first element gives nullptr even when usable states follow it.
IAdvancedState* AdvancedStateMachineCore::DefaultState() const {
    return _stateArray.empty() ? nullptr : _stateArray.front().get();
}

void AdvancedStateMachineCore::Update() {
    if (_activeState) _activeState->Update();
}

IState* AdvancedStateMachineCore::GetState(std::type_index type) { return FindState(type); }

IAdvancedState* AdvancedStateMachineCore::FindState(std::type_index type) {
    if (!_statesBuilt) BuildStates();
    for (const auto& entry : _states)
        if (entry.first == type) return entry.second;
    engine::Log::Error(MachineName(*this) + ": there is no state of class " + StateClassName(type));
    return nullptr;
}

void AdvancedStateMachineCore::EnterState(std::type_index type) {
    if (!_initialized) {
        engine::Log::Error(MachineName(*this) + ": entered before Initialize; nothing is entered");
        return;
    }
    // Looking up first means an unknown class leaves the active state running, with no Exit
    // called.
    IAdvancedState* next = FindState(type);
    if (!next) return;
    if (_activeState) _activeState->Exit();
    // Set before Enter runs, so a state that enters another from its own Enter is exited properly
    // and the later one stays active.
    _activeState = next;
    next->Enter();
}

void AdvancedStateMachineCore::Enter() {
    IAdvancedState* state = DefaultState();
    if (!state) {
        engine::Log::Error(MachineName(*this) + ": has no default state to enter");
        return;
    }
    EnterState(std::type_index(typeid(*state)));
}

void AdvancedStateMachineCore::Exit() {
    IAdvancedState* state = _activeState;
    // Cleared before the call, so the state's Exit sees a machine without an active state, and a
    // nested call to Exit does nothing.
    _activeState = nullptr;
    if (state) state->Exit();
}

}  // namespace barkeep

