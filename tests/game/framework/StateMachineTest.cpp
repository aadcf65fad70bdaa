// Both state-machine kits: entering, exiting, nesting, configuring before entering, and the
// advanced machine's refusal of states outside its marker interface.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/statemachines/AdvancedStateMachineBase.h"
#include "game/framework/statemachines/StateMachine.h"

namespace {

using barkeep::AdvancedStateBase;
using barkeep::AdvancedStateMachineBase;
using barkeep::IAdvancedState;

using Journal = std::vector<std::string>;

// --- basic kit ----------------------------------------------------------------------------------

class BasicState : public barkeep::StateBase {
public:
    // The journal belongs to the test and is held by reference, so it has to outlive the states.
    // All states append to the same one, which makes the order of calls across states visible as a
    // single sequence.
    BasicState(barkeep::StateMachine& machine, Journal& journal, std::string name)
        : StateBase(machine), journal_(journal), name_(std::move(name)) {}
    void Enter() override { journal_.push_back(name_ + " enter"); }
    void Exit() override { journal_.push_back(name_ + " exit"); }
    void Update() override { journal_.push_back(name_ + " update"); }

private:
    Journal& journal_;
    std::string name_;
};
class BasicA : public BasicState {
public:
    using BasicState::BasicState;
};
class BasicB : public BasicState {
public:
    using BasicState::BasicState;
    void Update() override {
        BasicState::Update();
        // Asks for the transition while this state's own Update is still running, so the machine's
        // active state changes underneath it. The update is recorded first, giving "B update", "B
        // exit", "A enter".
        EnterState<BasicA>();
    }
};

TEST(BasicStateMachineTest, EntersByClassExitingTheActiveStateAndRunsOnlyTheActiveOne) {
    engine::ScopedLogCapture log;
    Journal journal;
    barkeep::StateMachine machine;
    std::vector<std::unique_ptr<barkeep::IState>> states;
    states.push_back(std::make_unique<BasicA>(machine, journal, "A"));
    states.push_back(std::make_unique<BasicB>(machine, journal, "B"));
    states.push_back(std::make_unique<BasicA>(machine, journal, "A2"));  // a second A: refused
    machine.Initialize(std::move(states));
    // Three went in and two remain. The journal below never names A2, so the first instance of a
    // class is the one kept.
    EXPECT_EQ(machine.StateCount(), 2u);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "a second state of class"));

    machine.Update();  // nothing active yet
    EXPECT_TRUE(journal.empty());
    machine.Enter<BasicA>();
    machine.Enter<BasicB>();
    machine.Update();  // B sends the machine back to A from its own update
    machine.Enter<BasicA>();  // re-entering the active state exits and enters it again
    // Entering A gives the first entry, entering B the next two, the update the following three,
    // and entering A again the last two.
    EXPECT_EQ(journal, (Journal{"A enter", "A exit", "B enter", "B update", "B exit", "A enter", "A exit", "A enter"}));
    EXPECT_NE(machine.GetState<BasicB>(), nullptr);
    EXPECT_EQ(machine.ActiveState(), machine.GetState<BasicA>());
}

// --- advanced kit -------------------------------------------------------------------------------

class IRootState {
public:
    virtual ~IRootState() = default;
};
// Unrelated to IRootState, so states of the two families can be told apart by type even though
// neither marker has any operations.
class IInnerState {
public:
    virtual ~IInnerState() = default;
};

// The advanced states are built without a journal argument and write through this pointer instead.
// The fixture sets it in its constructor and clears it in its destructor; entering, updating or
// exiting a state outside that span would dereference null.
Journal* gJournal = nullptr;

// The marker is a second base, so the recording code is written once and the template argument
// alone decides which family a state belongs to.
template <class Marker>
class Recorded : public AdvancedStateBase, public Marker {
public:
    explicit Recorded(std::string name = "") : name_(std::move(name)) {}
    void Enter() override { gJournal->push_back(name_ + " enter"); }
    void Exit() override { gJournal->push_back(name_ + " exit"); }
    void Update() override { gJournal->push_back(name_ + " update"); }
    std::string name_;
};
class RootQ : public Recorded<IRootState> {
public:
    RootQ() : Recorded("Q") {}
    // Written by the configuring callback before the state is entered.
    int parameter = 0;
};
class RootW : public Recorded<IRootState> {
public:
    RootW() : Recorded("W") {}
};
class InnerR : public Recorded<IInnerState> {
public:
    InnerR() : Recorded("R") {}
};
class InnerT : public Recorded<IInnerState> {
public:
    InnerT() : Recorded("T") {}
};

// Marker is the family of states this machine holds; ParentMarker is the family the machine itself
// belongs to. With IInnerState and IRootState it holds inner states and can also sit in the root's
// array.
template <class Marker, class ParentMarker>
class Machine : public AdvancedStateMachineBase<Marker>, public ParentMarker {
public:
    explicit Machine(std::string name) : name_(std::move(name)) {}
    void Enter() override {
        // Recorded before the base call, because that call enters the default state: "inner enter"
        // has to come ahead of "R enter".
        gJournal->push_back(name_ + " enter");
        AdvancedStateMachineBase<Marker>::Enter();
    }
    void Exit() override {
        // The reverse of Enter: the base call exits the active state first, so "T exit" comes
        // ahead of "inner exit".
        AdvancedStateMachineBase<Marker>::Exit();
        gJournal->push_back(name_ + " exit");
    }
    // Needs a parent that holds RootW, so the test calls it on the nested machine and not on the
    // root. The `template` keyword is required because the parent's type depends on the template
    // parameters.
    void Return() override { this->ParentStateMachine()->template EnterState<RootW>(); }
    std::string name_;
};
// Machine inherits a ParentMarker in every case, so a machine that is nobody's state needs an
// empty one.
struct NoMarker {
    virtual ~NoMarker() = default;
};
using RootMachine = Machine<IRootState, NoMarker>;
using InnerMachine = Machine<IInnerState, IRootState>;  // a state of the root machine

class AdvancedStateMachineTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
    Journal journal;
    RootMachine root{"root"};
    // Shared because both the fixture and the root's state array hold it, which lets the tests
    // drive the nested machine directly.
    std::shared_ptr<InnerMachine> inner = std::make_shared<InnerMachine>("inner");

    AdvancedStateMachineTest() {
        gJournal = &journal;
        inner->SetStateArray({std::make_shared<InnerR>(), std::make_shared<InnerT>()});
        root.SetStateArray({std::make_shared<RootQ>(), inner, std::make_shared<RootW>()});
    }
    ~AdvancedStateMachineTest() override { gJournal = nullptr; }
};

TEST_F(AdvancedStateMachineTest, NestedMachinesEnterAndExitInOrder) {
    // Null means no parent. Only the root is initialized here; the two checks below show that the
    // call reached the nested machine and, through it, that machine's own states.
    root.Initialize(nullptr);
    EXPECT_EQ(inner->ParentStateMachine(), &root);
    EXPECT_EQ(inner->GetState<InnerR>()->ParentStateMachine(), inner.get());

    root.Enter();  // the default state, Q
    root.EnterState<InnerMachine>();  // the nested machine enters its own default, R
    inner->EnterState<InnerT>();
    root.Update();  // reaches the inner machine's active state only
    // The request climbs to the root, which exits the nested machine, which exits T first. That
    // accounts for "T exit", "inner exit", "W enter".
    inner->Return();  // the nested machine has its parent enter a sibling
    root.Exit();
    EXPECT_EQ(journal, (Journal{"root enter", "Q enter", "Q exit", "inner enter", "R enter", "R exit", "T enter",
                                "T update", "T exit", "inner exit", "W enter", "W exit", "root exit"}));
    EXPECT_EQ(root.ActiveState(), nullptr);
    EXPECT_EQ(inner->ActiveState(), nullptr);
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error), 0u);
}

TEST_F(AdvancedStateMachineTest, EnterStateWithConfiguresWhileThePreviousStateIsStillActive) {
    root.Initialize(nullptr);
    root.EnterState<RootW>();
    // The callback gets the target state before W is exited, so the order is configure, exit,
    // enter, and Q's Enter could already read the parameter.
    root.EnterStateWith<RootQ>([&](RootQ& q) {
        journal.push_back("configure, active is W: " + std::to_string(root.ActiveState() == root.GetState<RootW>()));
        q.parameter = 7;
    });
    EXPECT_EQ(journal, (Journal{"W enter", "configure, active is W: 1", "W exit", "Q enter"}));
    EXPECT_EQ(root.GetState<RootQ>()->parameter, 7);
}

TEST_F(AdvancedStateMachineTest, StateOfTheWrongMarkerIsRefusedWithAnError) {
    // Replaces the array set by the fixture. The array accepts states of either family, so the
    // mismatch shows up at run time and not at compile time.
    root.SetStateArray({std::make_shared<RootQ>(), std::make_shared<InnerR>()});
    root.Initialize(nullptr);
    EXPECT_EQ(root.StateCount(), 1u);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "is not a"));
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "IRootState"));
    EXPECT_EQ(root.GetState<InnerR>(), nullptr);

    root.Enter();
    root.EnterState<InnerR>();  // not held: logged, the active state stays
    EXPECT_EQ(root.ActiveState(), root.GetState<RootQ>());
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "there is no state of class"));
    EXPECT_EQ(journal, (Journal{"root enter", "Q enter"}));
}

TEST_F(AdvancedStateMachineTest, MisuseIsLoggedAndChangesNothing) {
    // The fixture has already supplied the states, so the missing Initialize is the only reason
    // for the refusal.
    root.EnterState<RootQ>();  // before Initialize
    EXPECT_EQ(root.ActiveState(), nullptr);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "before Initialize"));

    RootMachine empty{"empty"};
    empty.Initialize(nullptr);
    // Machine records its name before the base call finds nothing to enter, which is why "empty
    // enter" is in the journal at the end.
    empty.Enter();  // no default state
    EXPECT_EQ(empty.ActiveState(), nullptr);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "no default state"));

    root.SetStateArray({std::make_shared<RootQ>(), nullptr, std::make_shared<RootQ>()});
    root.Initialize(nullptr);
    // The null entry and the second RootQ are both dropped, leaving one of three.
    EXPECT_EQ(root.StateCount(), 1u);
    EXPECT_EQ(journal, (Journal{"empty enter"}));
}

}  // namespace
