/*
 * Moves the given states into a list keyed by runtime class and forwards updates to the active
 * one. Initialize has to fill the list before Enter can find anything.
 */
#include "game/framework/statemachines/StateMachine.h"

#include "engine/core/Log.h"
#include "game/framework/statemachines/StateNames.h"

namespace barkeep {

void StateMachine::Initialize(std::vector<std::unique_ptr<IState>> states) {
    // Dropped first because clearing the list destroys the states it points into; the old state
    // gets no Exit call.
    _activeState = nullptr;
    _states.clear();
    _states.reserve(states.size());
    for (std::unique_ptr<IState>& state : states) {
        if (!state) {
            engine::Log::Error("StateMachine: a state of the list is empty; it is left out");
            continue;
        }
        const IState& added = *state;
        const std::type_index type(typeid(added));
        // Searches the states accepted so far; a rejected duplicate is destroyed along with the
        // parameter.
        if (GetState(type)) {
            engine::Log::Error("StateMachine: a second state of class " + StateClassName(type) +
                               " was given; only the first is kept");
            continue;
        }
        _states.emplace_back(type, std::move(state));
    }
}

void StateMachine::Update() {
    if (_activeState) _activeState->Update();
}

void StateMachine::Enter(std::type_index type) {
    IState* next = GetState(type);
    if (!next) {
        engine::Log::Error("StateMachine: there is no state of class " + StateClassName(type) +
                           "; the active state stays");
        return;
    }
    if (_activeState) _activeState->Exit();
    _activeState = next;
    next->Enter();
}

// Matches the exact class, so asking for a base class gives nullptr even when a derived state is
// held.
IState* StateMachine::GetState(std::type_index type) const {
    for (const auto& [key, state] : _states)
        if (key == type) return state.get();
    return nullptr;
}

}  // namespace barkeep
