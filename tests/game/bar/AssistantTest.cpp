// Hired assistants in a small bar on a flat navigation mesh: the jobs they take, reservations,
// targets that go away mid-job, leftovers, reactivation and the workers' spawner.

#include <functional>
#include <memory>
#include <string>

#include "BarScene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/ShapeColliders.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/assistants/MainAssistant_Behaviour.h"
#include "game/bar/assistants/WorkersSpawner.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/units/UnitStats.h"

namespace bar_test {
namespace {

using barkeep::MainAssistant_StateMachine;
using barkeep::ResourceState;
namespace sm = barkeep;

// Runs assistants through whole jobs in a simulated bar. A test places machines, tables, spawners
// and bins, adds an assistant, then steps the world until its state machine reaches a given state
// or time runs out. Which job the assistant takes is steered by what is left undone, for example
// by filling a machine's input so that only the drinks need carrying. The struct bundles the
// pointers to one worker, and its cast to a state type tells what that worker is doing. The
// navigation mesh is installed by the fixture's constructor, before any agent exists, and two
// counters record what reaches the bins.
struct Assistant {
    engine::SceneObject* root = nullptr;
    barkeep::MainAssistant_Behaviour* behaviour = nullptr;
    barkeep::ResourceCarrierAssistant* carrier = nullptr;
    MainAssistant_StateMachine* machine = nullptr;

    // Gives the active state as a T, or null when another state is active, so one call serves both
    // as a check and as access to the state's fields. The machine pointer must be set.
    template <class T>
    T* In() const {
        return dynamic_cast<T*>(machine->ActiveState());
    }
    glm::vec3 Position() const { return root->GetTransform().Position(); }
};

class AssistantTest : public BarSceneTest {
protected:
    // The floor is 40 by 40, centred on the origin, and is the mesh's only source. Stations and
    // tables made later are therefore not obstacles in it. The radius of 0.2 matches the agents
    // built in MakeAssistant.
    AssistantTest() {
        engine::nav::NavMeshSource source;
        source.floorRects.push_back({{-20.0f, -20.0f}, {20.0f, 20.0f}, 0.0f});
        source.agent.radius = 0.2f;
        nav = engine::nav::NavigationSystem::Install(world, engine::nav::NavMesh::Build(source));
    }

    // Shared ownership keeps the installed navigation system alive for as long as the fixture.
    std::shared_ptr<engine::nav::NavigationSystem> nav;
    int trashed = 0;
    int washed = 0;

    // Every state of the assistant's machine, the job search first.
    static std::shared_ptr<MainAssistant_StateMachine> MakeStateMachine() {
        auto machine = std::make_shared<MainAssistant_StateMachine>();
        // Each machine gets state objects of its own, because states hold data of the running job,
        // such as the Converter and Table the tests read. Sharing them would mix up two
        // assistants.
        machine->SetStateArray({
            std::make_shared<sm::MainAssistant_FindJobState>(),
            std::make_shared<sm::MainAssistant_TransitionState>(),
            std::make_shared<sm::MainAssistant_FillResourceConverter>(),
            std::make_shared<sm::MainAssistant_PickEmptyResourcesFor_FillResourceConverter>(),
            std::make_shared<sm::MainAssistant_BringEmptyResourcesFor_FillResourceConverter>(),
            std::make_shared<sm::MainAssistant_BringResourceToTable>(),
            std::make_shared<sm::MainAssistant_PickFilledResourcesFor_BringResourceToTable>(),
            std::make_shared<sm::MainAssistant_BringResourceToTableFor_BringResourceToTable>(),
            std::make_shared<sm::MainAssistant_CleanTable>(),
            std::make_shared<sm::MainAssistant_PickDirtyResourcesFor_CleanTable>(),
            std::make_shared<sm::MainAssistant_GoToDishwasher>(),
            std::make_shared<sm::MainAssistant_GoToTrashBin>(),
        });
        return machine;
    }

    // Builds the object switched off and switches it on at the end, so that no component is
    // enabled before it is configured. Under an inactive parent the assistant still waits until
    // the parent is switched on, which the spawner test relies on.
    Assistant MakeAssistant(const std::string& name, const glm::vec3& position, int capacity = 3,
                            engine::Transform* parent = nullptr) {
        Assistant a;
        engine::SceneObject& o = world.CreateObject(name, parent);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        a.root = &o;
        auto& collider = o.AddComponent<engine::SphereCollider>();
        collider.SetRadius(0.3f);
        auto& unit = o.AddComponent<barkeep::Unit>();
        // The carrying limit is a stat of the unit, and the unit is then handed to the carrier.
        // With the default of 3, CapacityIsFull holds once three glasses are on the tray.
        unit.SetStatsByType({{barkeep::UnitStatType::StackCapacity, std::make_shared<barkeep::UnitStatInt>(capacity)}});
        auto& tray = o.AddComponent<barkeep::FakeMultiStack>();
        tray.SetColumns({&MakeColumn(o, "Tray")});
        a.carrier = &o.AddComponent<barkeep::ResourceCarrierAssistant>();
        a.carrier->Configure(&tray, &unit, nullptr);
        auto& agent = o.AddComponent<engine::nav::NavMeshAgent>();
        // At 60 units per second squared the agent reaches its speed of 6 in 0.1 s. A walk of 12
        // units then takes about 2 s, well inside the 10 s limits below.
        agent.SetSpeed(6.0f);
        agent.SetAcceleration(60.0f);
        agent.SetRadius(0.2f);
        agent.SetStoppingDistance(0.05f);
        auto& controller = o.AddComponent<barkeep::CharacterControllerDestination>();
        controller.SetAgent(&agent);
        controller.BaseMoveSpeedReference().SetValue(6.0f);
        auto machine = MakeStateMachine();
        // A plain pointer that owns nothing. The shared pointer is local, so the machine lives on
        // after this function only through the behaviour configured below.
        a.machine = machine.get();
        a.behaviour = &o.AddComponent<barkeep::MainAssistant_Behaviour>();
        a.behaviour->Configure(&controller, a.carrier, machine);
        o.SetActive(true);
        return a;
    }

    // Common builder for the trash bin and the dishwasher. TStation has to offer Configure and
    // SetThrow with these arguments. As with an assistant, the object stays off until both have
    // been called.
    template <class TStation>
    TStation& MakeStation(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        barkeep::SimpleTrigger& trigger = MakeZone(o);
        engine::SceneObject& point = world.CreateObject(name + " Point", &o.GetTransform());
        auto& station = o.AddComponent<TStation>();
        station.Configure(&trigger, &point.GetTransform(), ResourceState::Any,
                          engine::AnimationCurve::Constant(0.0f, 100.0f, 0.1f));
        barkeep::ObjectJumpTweenSettings jump;
        jump.Duration = 0.05f;
        station.SetThrow(jump);
        o.SetActive(true);
        return station;
    }
    barkeep::TrashBin& MakeTrashBin(const glm::vec3& position) {
        auto& bin = MakeStation<barkeep::TrashBin>("Trash Bin", position);
        // The event comes once per glass, so two drinks thrown away raise the counter to 2.
        bin.ResourceReceived().Subscribe([this] { ++trashed; });
        return bin;
    }
    barkeep::DishWasher& MakeDishwasher(const glm::vec3& position) {
        auto& dishwasher = MakeStation<barkeep::DishWasher>("Dishwasher", position);
        dishwasher.ResourceReceived().Subscribe([this] { ++washed; });
        return dishwasher;
    }

    // A patient customer seated at `seat` who asks for a glass of beer.
    CustomerDouble& SeatOrdering(barkeep::SeatBase& seat, const std::string& name) {
        CustomerDouble& customer = MakeCustomer(name);
        // The order matters: the customer gets the seat, the seat finishes receiving, and only a
        // seated customer's drink is requested.
        customer.GiveSeatToCustomer(&seat);
        seat.FinishReceivingCustomer();
        // By the sum used in the bar manager's tests, this seat scores (1 + 700) / (1 + 1000),
        // about 0.70. With one such customer at a table of two the need is about 0.35.
        customer.SetStress(true, 1.0f, 1.0f, 1000.0f, 700.0f);  // drinks outweigh filling a half-full machine
        seat.ReceiveDrinkRequest(glass);
        return customer;
    }

    // Steps until `done` holds or `seconds` pass; false on time-out.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        // The condition is checked before each step and once more after the last. One that already
        // holds costs no time, and one met by the final step still counts. A leftover fraction of
        // a step is dropped.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
};

TEST_F(AssistantTest, FillsAMachineFromTheSpawnerAndThrowsAwayWhatItCouldNotTake) {
    MachineOptions options;
    // The machine takes 2 and the assistant carries 3, so 3 - 2 = 1 empty glass is left for the
    // trash bin.
    options.capacity = 2;
    options.inputLimiter = 2;
    options.convertInterval = 1000.0f;  // the input stays as delivered
    Machine machine = MakeMachine(options);
    MakeSpawner({0, 0, 6}, 6, 0.05f);
    MakeTrashBin({-6, 0, -4});
    Assistant a = MakeAssistant("Assistant", {4, 0, -4}, 3);
    Steps(2);

    ASSERT_NE(a.In<sm::MainAssistant_PickEmptyResourcesFor_FillResourceConverter>(), nullptr);
    EXPECT_EQ(machine.converter->TargetedAssistant(), a.carrier) << "the machine is reserved";
    EXPECT_FALSE(a.carrier->CanInteract()) << "no interaction on the way";
    ASSERT_TRUE(StepUntil([&] { return a.carrier->CapacityIsFull(); }, 10.0f));
    EXPECT_LT(glm::distance(a.Position(), glm::vec3(0, 0, 6)), 1.0f) << "filled standing at the spawner";

    // Half a second is half of the pause, so the check falls well inside it.
    Seconds(0.5f);
    EXPECT_NE(a.In<sm::MainAssistant_TransitionState>(), nullptr) << "a 1 s pause before carrying";
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_GoToTrashBin>() != nullptr; }, 10.0f));
    EXPECT_EQ(machine.receiver->ResourceStack()->ObjectCount(), 2) << "the machine took until its input was full";
    EXPECT_EQ(machine.converter->TargetedAssistant(), nullptr) << "the reservation is cleared";
    // The job search is also the machine's first state, so it is awaited only after the trash
    // state has been seen. Otherwise it could be mistaken for the end of the job.
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_FindJobState>() != nullptr; }, 10.0f));
    EXPECT_EQ(trashed, 1) << "the one empty the machine did not take";
    EXPECT_FALSE(a.carrier->HasResource());
}

TEST_F(AssistantTest, BringsAsManyDrinksAsTheTableAsksForThenLooksForWork) {
    MachineOptions options;
    options.convertInterval = 1000.0f;
    Machine machine = MakeMachine(options);
    // Four drinks are ready and the assistant could carry three, so the two it takes can only come
    // from the two requests.
    for (int i = 0; i < 4; ++i) machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    machine.receiver->ResourceStack()->ReceiveObject(NewGlass(ResourceState::Empty));  // nothing to fill
    MakeSpawner({0, 0, 6}, 1, 1000.0f);
    MakeTrashBin({-6, 0, -4});
    Table t = MakeTable({6, 0, 4}, 2);
    SeatOrdering(*t.seats[0], "Ann");
    SeatOrdering(*t.seats[1], "Bob");
    Assistant a = MakeAssistant("Assistant", {0, 0, -4}, 3);
    Steps(2);
    ASSERT_NE(a.In<sm::MainAssistant_PickFilledResourcesFor_BringResourceToTable>(), nullptr);

    // The pause between picking and bringing is the moment to count the tray, before anything is
    // handed to the table.
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_TransitionState>() != nullptr; }, 10.0f));
    EXPECT_EQ(a.carrier->GetObjectCountByResource(glass, ResourceState::Full), 2) << "two requests, two glasses";
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_FindJobState>() != nullptr; }, 10.0f));
    EXPECT_EQ(a.carrier->GetObjectCountByResource(nullptr, ResourceState::Any), 0);
    EXPECT_FALSE(t.seats[0]->NeedsResource);
    EXPECT_FALSE(t.seats[1]->NeedsResource);
    // Both glasses were served and nothing was left over, so the bin stays unused.
    EXPECT_EQ(trashed, 0);
}

TEST_F(AssistantTest, TwoAssistantsNeverShareAReservedMachineOrTable) {
    // The second machine cannot take input, so the reserved first one is the only one to fill.
    MachineOptions options;
    options.convertInterval = 1000.0f;
    Machine first = MakeMachine(options);
    options.position = {0, 0, -8};
    options.capacity = 1;
    options.inputLimiter = 1;
    Machine second = MakeMachine(options);
    second.receiver->ResourceStack()->ReceiveObject(NewGlass(ResourceState::Empty));
    for (int i = 0; i < 2; ++i) first.giver->ReceiveObject(NewGlass(ResourceState::Full));
    MakeSpawner({0, 0, 6}, 6, 0.1f);
    MakeTrashBin({-8, 0, 0});
    MakeDishwasher({-8, 0, 4});
    Table t = MakeTable({8, 0, 4}, 2);
    SeatOrdering(*t.seats[0], "Ann");
    Assistant a = MakeAssistant("Assistant A", {4, 0, -3});
    Assistant b = MakeAssistant("Assistant B", {-4, 0, -3});

    // A machine counts as worked on both while empties are fetched and while they are brought, so
    // sharing is caught in either phase. Null means the assistant is in neither state.
    auto machineOf = [](const Assistant& x) -> barkeep::ResourceConverter* {
        if (auto* s = x.In<sm::MainAssistant_PickEmptyResourcesFor_FillResourceConverter>()) return s->Converter.Get();
        if (auto* s = x.In<sm::MainAssistant_BringEmptyResourcesFor_FillResourceConverter>()) return s->Converter.Get();
        return nullptr;
    };
    // Covers serving and cleaning alike, so one assistant bringing a drink and another clearing
    // glasses at the same table also counts as sharing.
    auto tableOf = [](const Assistant& x) -> barkeep::TableBase* {
        if (auto* s = x.In<sm::MainAssistant_PickFilledResourcesFor_BringResourceToTable>()) return s->Table.Get();
        if (auto* s = x.In<sm::MainAssistant_BringResourceToTableFor_BringResourceToTable>()) return s->Table.Get();
        if (auto* s = x.In<sm::MainAssistant_PickDirtyResourcesFor_CleanTable>()) return s->Table.Get();
        return nullptr;
    };
    int fills = 0, deliveries = 0;
    for (int i = 0; i < static_cast<int>(20.0f / kStep); ++i) {
        // Looking after every single step catches an overlap that lasts only one frame.
        Steps(1);
        barkeep::ResourceConverter* ma = machineOf(a);
        barkeep::ResourceConverter* mb = machineOf(b);
        // The null check comes first because two assistants without a machine compare equal, and
        // that is no conflict. The same goes for tables.
        ASSERT_FALSE(ma && ma == mb) << "both assistants fill one machine, frame " << i;
        barkeep::TableBase* ta = tableOf(a);
        barkeep::TableBase* tb = tableOf(b);
        ASSERT_FALSE(ta && ta == tb) << "both assistants work one table, frame " << i;
        // Adds up frames, not jobs: a frame in which both assistants fill machines adds 2. The
        // sums only have to be above zero, to prove that the comparisons above had something to
        // compare.
        fills += (ma != nullptr) + (mb != nullptr);
        deliveries += (ta != nullptr) + (tb != nullptr);
    }
    EXPECT_GT(fills, 0);
    EXPECT_GT(deliveries, 0);
    EXPECT_FALSE(t.seats[0]->NeedsResource) << "the drink was served";
}

TEST_F(AssistantTest, TableDestroyedOnTheWayDropsTheJobAndTheDrinksGoToTheTrash) {
    MachineOptions options;
    options.convertInterval = 1000.0f;
    Machine machine = MakeMachine(options);
    for (int i = 0; i < 2; ++i) machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    machine.receiver->ResourceStack()->ReceiveObject(NewGlass(ResourceState::Empty));
    MakeSpawner({0, 0, 6}, 1, 1000.0f);
    MakeTrashBin({-6, 0, -4});
    // Placed far off, so that a few steps after setting out the assistant is still on its way when
    // the table is destroyed.
    Table t = MakeTable({12, 0, 8}, 2);
    SeatOrdering(*t.seats[0], "Ann");
    SeatOrdering(*t.seats[1], "Bob");
    Assistant a = MakeAssistant("Assistant", {0, 0, -4}, 3);
    ASSERT_TRUE(StepUntil(
        [&] { return a.In<sm::MainAssistant_BringResourceToTableFor_BringResourceToTable>() != nullptr; }, 10.0f));
    ASSERT_EQ(a.carrier->GetObjectCountByResource(glass, ResourceState::Full), 2);
    Steps(5);
    world.Destroy(*t.root);
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_FindJobState>() != nullptr; }, 10.0f));
    // Neither drink is lost with the table: the two counted on the tray before are the two that
    // arrive here.
    EXPECT_EQ(trashed, 2) << "both drinks reached the trash bin";
    EXPECT_FALSE(a.carrier->HasResource());
}

TEST_F(AssistantTest, MachineSwitchedOffMidJobIsReleasedAndTheEmptiesAreThrownAway) {
    MachineOptions options;
    options.convertInterval = 1000.0f;
    Machine machine = MakeMachine(options);
    MakeSpawner({0, 0, 6}, 6, 0.05f);
    MakeTrashBin({-6, 0, -4});
    Assistant a = MakeAssistant("Assistant", {4, 0, -4}, 3);
    ASSERT_TRUE(StepUntil(
        [&] { return a.In<sm::MainAssistant_BringEmptyResourcesFor_FillResourceConverter>() != nullptr; }, 10.0f));
    // Switched off rather than destroyed, so the converter and receiver can still be queried at
    // the end.
    machine.root->SetActive(false);
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_FindJobState>() != nullptr; }, 10.0f));
    // This is the full load of three. The machine goes off as soon as the bringing state is seen,
    // before a glass is handed over, which the empty input below confirms.
    EXPECT_EQ(trashed, 3);
    EXPECT_EQ(machine.converter->TargetedAssistant(), nullptr);
    EXPECT_EQ(machine.receiver->ResourceStack()->ObjectCount(), 0);
}

TEST_F(AssistantTest, UsedGlassesGoToTheDishwasherAndWithoutOneTheAssistantWaitsHoldingThem) {
    MakeTrashBin({-6, 0, -4});
    Table t = MakeTable({6, 0, 4}, 2);
    for (barkeep::SeatBase* seat : t.seats) {
        SeatOrdering(*seat, "Guest");
        seat->ReceiveResource(NewGlass(ResourceState::Full));
    }
    Seconds(0.5f);
    for (barkeep::SeatBase* seat : t.seats) seat->MakeDirtyAndReturnResourceToTable();
    // Made last, when both seats are already dirty. There is no machine and no open request, so
    // clearing the table is the only work it can find.
    Assistant a = MakeAssistant("Assistant", {0, 0, -4}, 3);
    ASSERT_TRUE(StepUntil([&] { return a.In<sm::MainAssistant_GoToDishwasher>() != nullptr; }, 10.0f));
    // Two glasses are all the table has. The assistant moves on with room for a third instead of
    // waiting for a full tray.
    EXPECT_EQ(a.carrier->GetObjectCountByResource(glass, ResourceState::Dirty), 2);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "Min 1 dish washer must be in scene!!!"));
    Seconds(3.0f);
    EXPECT_NE(a.In<sm::MainAssistant_GoToDishwasher>(), nullptr) << "it stays, holding the glasses";
    // There is a trash bin in the scene, yet dirty glasses are not sent there in place of a
    // dishwasher.
    EXPECT_EQ(trashed, 0);
}

TEST_F(AssistantTest, WithNothingToDoItWalksBackToItsWaitingPointAndStays) {
    MakeTrashBin({-6, 0, -4});
    Table t = MakeTable({6, 0, 4}, 2);
    for (barkeep::SeatBase* seat : t.seats) {
        SeatOrdering(*seat, "Guest");
        seat->ReceiveResource(NewGlass(ResourceState::Full));
    }
    Seconds(0.5f);
    // Only one guest is finished. The other still has a drink, so a single glass is all there is
    // to wash.
    t.seats[0]->MakeDirtyAndReturnResourceToTable();
    MakeDishwasher({-6, 0, 4});
    Assistant a = MakeAssistant("Assistant", {0, 0, -4}, 3);
    ASSERT_TRUE(StepUntil([&] { return washed == 1; }, 15.0f));
    // The way back from the dishwasher is 10 units, under 2 s at speed 6. The rest of the time
    // shows that the assistant stays put.
    Seconds(6.0f);
    EXPECT_NE(a.In<sm::MainAssistant_FindJobState>(), nullptr);
    // The waiting point is where the assistant was created. The tolerance of 0.3 leaves room for
    // the agent's stopping distance of 0.05.
    EXPECT_LT(glm::distance(a.Position(), glm::vec3(0, 0, -4)), 0.3f);
    EXPECT_FALSE(a.carrier->CanInteract());
}

TEST_F(AssistantTest, ReactivatedAssistantContinuesItsWalkAndItsJob) {
    MachineOptions options;
    options.convertInterval = 1000.0f;
    Machine machine = MakeMachine(options);
    // The spawner is 20 units from the assistant, more than 3 s of walking, so after half a second
    // it is surely still under way.
    MakeSpawner({0, 0, 12}, 6, 0.05f);
    MakeTrashBin({-6, 0, -4});
    Assistant a = MakeAssistant("Assistant", {0, 0, -8}, 3);
    Seconds(0.5f);
    ASSERT_NE(a.In<sm::MainAssistant_PickEmptyResourcesFor_FillResourceConverter>(), nullptr);
    const glm::vec3 stoppedAt = a.Position();
    a.root->SetActive(false);
    Seconds(2.0f);
    EXPECT_EQ(a.Position(), stoppedAt);
    a.root->SetActive(true);
    // Checked before any step, so the state was kept through the switch-off and not found again by
    // a new job search.
    EXPECT_NE(a.In<sm::MainAssistant_PickEmptyResourcesFor_FillResourceConverter>(), nullptr) << "where it was";
    Steps(2);
    EXPECT_FALSE(a.carrier->CanInteract()) << "still walking, not arrived";
    ASSERT_TRUE(StepUntil([&] { return a.carrier->CapacityIsFull(); }, 10.0f));
    // All three glasses arrive, so the interrupted job is finished and not just the walk.
    ASSERT_TRUE(StepUntil([&] { return machine.receiver->ResourceStack()->ObjectCount() == 3; }, 10.0f));
}

TEST_F(AssistantTest, WorkersSpawnerShowsAsManyAssistantsAsAreHired) {
    engine::SceneObject& workers = world.CreateObject("Workers");
    // The parent is off while the children are made and the count is set, so the spawner first
    // acts with everything in place.
    workers.SetActive(false);
    Assistant first = MakeAssistant("First", {0, 0, 0}, 3, &workers.GetTransform());
    Assistant second = MakeAssistant("Second", {2, 0, 0}, 3, &workers.GetTransform());
    auto& spawner = workers.AddComponent<barkeep::WorkersSpawner>();
    spawner.SetWorkersParent(&workers.GetTransform());
    spawner.HiredWorkersCount().SetValue(1);
    workers.SetActive(true);
    EXPECT_TRUE(first.root->ActiveSelf());
    EXPECT_FALSE(second.root->ActiveSelf());
    // No frame is stepped between setting the count and checking: the spawner reacts inside
    // SetValue.
    spawner.HiredWorkersCount().SetValue(2);
    EXPECT_TRUE(second.root->ActiveSelf()) << "hiring a second assistant shows the second child";
    spawner.HiredWorkersCount().SetValue(0);
    EXPECT_FALSE(first.root->ActiveSelf());
    EXPECT_FALSE(second.root->ActiveSelf());
    spawner.SetEnabled(false);
    // The count really changes here, from 0 to 2. A spawner that still listened would show both
    // children.
    spawner.HiredWorkersCount().SetValue(2);
    EXPECT_FALSE(first.root->ActiveSelf()) << "a disabled spawner no longer listens";
}

}  // namespace
}  // namespace bar_test
