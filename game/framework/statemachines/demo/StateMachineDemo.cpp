/*
 * Drives a tree of nested state machines from the keyboard and shows where it currently stands.
 * OnStart checks the configured root machine, initializes it and enters it; until that has
 * succeeded, OnUpdate and Press do nothing. Each frame OnUpdate turns key presses into Press calls
 * and then updates the root. Press walks down from the root, activating the machines above the
 * requested state before entering it, and ShowPath then writes the result of ActivePath to the
 * text. The static initializer at the end registers the component, its machines and its states.
 */
#include "game/framework/statemachines/demo/StateMachineDemo.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/framework/statemachines/demo/DemoStates.h"

namespace barkeep {

namespace {

using engine::ui::Key;

// Table order is also the order of handling within a frame: if Q and H go down together, Q is
// pressed first and H last.
constexpr std::pair<Key, char> kKeys[] = {{Key::Q, 'Q'}, {Key::W, 'W'}, {Key::E, 'E'}, {Key::R, 'R'},
                                          {Key::T, 'T'}, {Key::Y, 'Y'}, {Key::A, 'A'}, {Key::S, 'S'},
                                          {Key::D, 'D'}, {Key::F, 'F'}, {Key::G, 'G'}, {Key::H, 'H'}};

// Enters `T` in `machine` unless it is already the active state.
template <class T>
T* Ensure(IAdvancedStateMachine* machine) {
    // A null machine makes this cast null as well, so nested Ensure calls pass a failure down the
    // chain instead of crashing.
    auto* core = dynamic_cast<AdvancedStateMachineCore*>(machine);
    if (!core) return nullptr;
    T* state = core->GetState<T>();
    // An active machine is left alone, so pressing H after G switches states inside F without
    // entering Y or F again.
    if (state && core->ActiveState() != state) core->EnterState<T>();
    return state;
}

// Accepts the null that a failed Ensure returns, in which case the key press enters nothing.
template <class T>
void EnterIn(IAdvancedStateMachine* machine) {
    if (machine) machine->EnterState<T>();
}

}  // namespace

void StateMachineDemo::OnStart() {
    // An unset pointer fails this cast too, so both a missing and a wrong machine leave _started
    // false.
    if (!dynamic_cast<DemoRoot_StateMachine*>(_stateMachine.get())) {
        engine::Log::Error("StateMachineDemo: the state machine is not a DemoRoot_StateMachine", this);
        return;
    }
    _stateMachine->Initialize(nullptr);
    _stateMachine->Enter();
    _started = true;
    ShowPath();
}

void StateMachineDemo::OnUpdate() {
    if (!_started) return;
    for (const auto& [key, name] : kKeys)
        if (engine::ui::Input::GetKeyDown(key)) Press(name);
    // Runs after the key handling, so the update already sees the states entered in this frame.
    _stateMachine->Update();
}

void StateMachineDemo::Press(char key) {
    if (!_started) return;
    IAdvancedStateMachine* root = _stateMachine.get();
    switch (key) {
        case 'Q': EnterIn<DemoState_Q>(root); break;
        case 'W': EnterIn<DemoState_W>(root); break;
        case 'E': EnterIn<DemoState_E>(root); break;
        case 'R': EnterIn<DemoState_R>(root); break;
        case 'T': EnterIn<DemoState_T>(root); break;
        case 'Y': EnterIn<DemoY_StateMachine>(root); break;
        case 'A': EnterIn<DemoState_A>(Ensure<DemoY_StateMachine>(root)); break;
        case 'S': EnterIn<DemoState_S>(Ensure<DemoY_StateMachine>(root)); break;
        case 'D': EnterIn<DemoState_D>(Ensure<DemoY_StateMachine>(root)); break;
        case 'F': EnterIn<DemoF_StateMachine>(Ensure<DemoY_StateMachine>(root)); break;
        // Evaluated from the inside out: Y is ensured in the root, F in Y, and only then is G
        // entered in F.
        case 'G': EnterIn<DemoState_G>(Ensure<DemoF_StateMachine>(Ensure<DemoY_StateMachine>(root))); break;
        case 'H': EnterIn<DemoState_H>(Ensure<DemoF_StateMachine>(Ensure<DemoY_StateMachine>(root))); break;
        default: engine::Log::Warning(std::string("StateMachineDemo: no state for key ") + key, this); return;
    }
    ShowPath();
}

std::string StateMachineDemo::ActivePath() const {
    std::string path;
    const auto* machine = dynamic_cast<const AdvancedStateMachineCore*>(_stateMachine.get());
    // Each active state is tried as the next machine. For "Y > F > G", Y and F pass the cast at
    // the bottom of the loop; G is a plain state, so the cast gives null and the walk ends.
    while (machine && _started) {
        const IAdvancedState* state = machine->ActiveState();
        if (!state) break;
        if (!path.empty()) path += " > ";
        const auto* keyed = dynamic_cast<const IDemoKeyed*>(state);
        path += keyed ? keyed->DemoKey() : '?';
        machine = dynamic_cast<const AdvancedStateMachineCore*>(state);
    }
    return path.empty() ? "-" : path;
}

void StateMachineDemo::ShowPath() {
    if (engine::ui::Text* text = _pathText.Get()) text->SetText(ActivePath());
}

struct StateMachineDemoFields {
    static void Describe(engine::ClassBuilder<StateMachineDemo>& c) {
        c.Field("_stateMachine", &StateMachineDemo::_stateMachine);
        c.Field("_pathText", &StateMachineDemo::_pathText);
    }
};

namespace {
template <class T, class Base>
void RegisterRecord(const char* name) {
    engine::Register<T, Base>(name);
}

// The variable exists only for its initializer, which runs the registrations during static
// initialization.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<StateMachineDemo, engine::Component>("StateMachineDemo", &StateMachineDemoFields::Describe);
    RegisterRecord<DemoRoot_StateMachine, AdvancedStateMachineCore>("DemoRoot_StateMachine");
    RegisterRecord<DemoY_StateMachine, AdvancedStateMachineCore>("DemoY_StateMachine");
    RegisterRecord<DemoF_StateMachine, AdvancedStateMachineCore>("DemoF_StateMachine");
    RegisterRecord<DemoState_Q, AdvancedStateBase>("DemoState_Q");
    RegisterRecord<DemoState_W, AdvancedStateBase>("DemoState_W");
    RegisterRecord<DemoState_E, AdvancedStateBase>("DemoState_E");
    RegisterRecord<DemoState_R, AdvancedStateBase>("DemoState_R");
    RegisterRecord<DemoState_T, AdvancedStateBase>("DemoState_T");
    RegisterRecord<DemoState_A, AdvancedStateBase>("DemoState_A");
    RegisterRecord<DemoState_S, AdvancedStateBase>("DemoState_S");
    RegisterRecord<DemoState_D, AdvancedStateBase>("DemoState_D");
    RegisterRecord<DemoState_G, AdvancedStateBase>("DemoState_G");
    RegisterRecord<DemoState_H, AdvancedStateBase>("DemoState_H");
    return true;
}();
}  // namespace

}  // namespace barkeep
