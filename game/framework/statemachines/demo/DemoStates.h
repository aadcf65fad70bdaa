#pragma once
// The demonstration's machines and states: each state logs its enter and exit under its key.

#include <string>

#include "engine/core/Log.h"
#include "game/framework/statemachines/AdvancedStateMachineBase.h"

namespace barkeep {

// Markers of the three machines' states.
class IDemoRootState {
public:
    virtual ~IDemoRootState() = default;
};
class IDemoYState {
public:
    virtual ~IDemoYState() = default;
};
class IDemoFState {
public:
    virtual ~IDemoFState() = default;
};

// Every demonstration state and nested machine answers its key.
class IDemoKeyed {
public:
    virtual ~IDemoKeyed() = default;
    virtual char DemoKey() const = 0;
};

// A key's state, valid in the machine whose marker it carries.
template <char Key, class Marker>
class DemoKeyState : public AdvancedStateBase, public Marker, public IDemoKeyed {
public:
    char DemoKey() const override { return Key; }
    void Enter() override { engine::Log::Message(std::string("StateMachineDemo: enter ") + Key); }
    void Exit() override { engine::Log::Message(std::string("StateMachineDemo: exit ") + Key); }
};

// A nested machine is the state of its key in the machine above it.
template <char Key, class Marker, class ParentMarker>
class DemoKeyMachine : public AdvancedStateMachineBase<Marker>, public ParentMarker, public IDemoKeyed {
public:
    char DemoKey() const override { return Key; }
    void Enter() override {
        engine::Log::Message(std::string("StateMachineDemo: enter ") + Key);
        AdvancedStateMachineBase<Marker>::Enter();
    }
    void Exit() override {
        AdvancedStateMachineBase<Marker>::Exit();
        engine::Log::Message(std::string("StateMachineDemo: exit ") + Key);
    }
    // Back to the first state of the machine above.
    void Return() override {
        if (IAdvancedStateMachine* parent = this->ParentStateMachine()) parent->Enter();
    }
};

class DemoRootMarkerNone {
public:
    virtual ~DemoRootMarkerNone() = default;
};

using DemoState_Q = DemoKeyState<'Q', IDemoRootState>;
using DemoState_W = DemoKeyState<'W', IDemoRootState>;
using DemoState_E = DemoKeyState<'E', IDemoRootState>;
using DemoState_R = DemoKeyState<'R', IDemoRootState>;
using DemoState_T = DemoKeyState<'T', IDemoRootState>;
using DemoState_A = DemoKeyState<'A', IDemoYState>;
using DemoState_S = DemoKeyState<'S', IDemoYState>;
using DemoState_D = DemoKeyState<'D', IDemoYState>;
using DemoState_G = DemoKeyState<'G', IDemoFState>;
using DemoState_H = DemoKeyState<'H', IDemoFState>;
using DemoY_StateMachine = DemoKeyMachine<'Y', IDemoYState, IDemoRootState>;
using DemoF_StateMachine = DemoKeyMachine<'F', IDemoFState, IDemoYState>;

class DemoRoot_StateMachine : public AdvancedStateMachineBase<IDemoRootState> {
public:
    void Return() override { engine::Log::Message("StateMachineDemo: the root machine has nothing to return to"); }
};

}  // namespace barkeep
