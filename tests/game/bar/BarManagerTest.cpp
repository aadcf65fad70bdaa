// The bar manager's registries and queries.

#include "BarScene.h"

#include "game/bar/staff/Bodyguard.h"
#include "game/bar/toilets/ToiletsComplex.h"

namespace bar_test {
namespace {

using barkeep::JobType;
using barkeep::ResourceState;

// Brings seats, machines and customers into chosen conditions by hand and checks the manager's
// answers: the most needed job, the seat, machine or toilets to use, and who is served next. The
// helpers move a seat along: Seat puts a customer in, Dirty serves a glass and gives it back used,
// Clean takes it away. For a seat to become free its customer must also be ejected; cleaning alone
// leaves the customer sitting there. Stress and the bodyguard flag are set directly on customer
// doubles, so the scores can be worked out by hand.
class BarManagerTest : public BarSceneTest {
protected:
    static void Seat(CustomerDouble& customer, barkeep::SeatBase& seat) {
        customer.GiveSeatToCustomer(&seat);
        seat.FinishReceivingCustomer();
    }
    // A seated customer finished a drink: the seat holds a dirty glass.
    void Dirty(barkeep::SeatBase& seat) {
        seat.ReceiveResource(NewGlass(ResourceState::Full));
        seat.MakeDirtyAndReturnResourceToTable();
    }
    barkeep::SeatBase& Clean(barkeep::SeatBase& seat) {
        // Starts as null and is tested before use, so a failed CleanSeat is reported by the
        // expectation and does not end in a null access. Returning the glass to its pool stands in
        // for a worker taking it away.
        barkeep::BarResourceObject* used = nullptr;
        EXPECT_TRUE(seat.CleanSeat(used));
        if (used) used->ReturnToPool();
        return seat;
    }
};

TEST_F(BarManagerTest, MostNeededJobIsNoneWithoutNeedsAndTiesGoToTheEarlierJob) {
    EXPECT_EQ(manager->GetMostNeededJob(), JobType::None) << "nothing registered";
    MachineOptions options;
    // With room for two at each end, two glasses fill the input and two fill the output, which
    // brings the machine's need down to 0.
    options.capacity = 2;
    options.inputLimiter = 2;
    options.outputLimiter = 2;
    options.convertInterval = 100.0f;
    Machine machine = MakeMachine(options);
    Table table = MakeTable({0, 0, 8}, 2);
    CustomerDouble& a = MakeCustomer("A");
    CustomerDouble& b = MakeCustomer("B");
    Steps(1);
    Seat(a, *table.seats[0]);
    Seat(b, *table.seats[1]);
    for (int i = 0; i < 2; ++i) machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    machine.receiver->ResourceStack()->InitializeWithObjects(
        {NewGlass(ResourceState::Empty), NewGlass(ResourceState::Empty)});
    EXPECT_EQ(manager->GetMostNeededJob(), JobType::None) << "every need at 0";

    // Input emptied: the machine scores (1 + 0) / 2; one dirty seat of two: clean tables 0.5.
    for (int i = 0; i < 2; ++i) machine.receiver->ResourceStack()->GetObject()->ReturnToPool();
    Dirty(*table.seats[0]);
    EXPECT_FLOAT_EQ(manager->GetFillResourceConverterNeedability(), 0.5f);
    EXPECT_FLOAT_EQ(manager->GetCleanUpTableNeedability(), 0.5f);
    EXPECT_EQ(manager->GetMostNeededJob(), JobType::FillResourceConverter) << "a tie goes to the earlier job";
    const auto& calculators = manager->NeedabilityCalculators();
    ASSERT_EQ(calculators.size(), 3u);
    // The third entry is cleaning, which lost the tie to filling. Its value is stored all the
    // same, not only the winner's.
    EXPECT_FLOAT_EQ(calculators[2].Needability, 0.5f) << "every calculator stores its value";

    // Now two of two seats are dirty, so cleaning scores 1.0 against the machine's 0.5.
    Dirty(*table.seats[1]);
    EXPECT_EQ(manager->GetMostNeededJob(), JobType::CleanTable);

    // A waiting, stressing customer with a drink ready at a machine: bringing drinks.
    Clean(*table.seats[0]);
    // Clean seats and a refilled input put the other two needs back to 0, so a score as small as
    // 0.25 is enough for bringing drinks to win.
    Clean(*table.seats[1]);
    machine.receiver->ResourceStack()->InitializeWithObjects(
        {NewGlass(ResourceState::Empty), NewGlass(ResourceState::Empty)});
    table.seats[0]->ReceiveDrinkRequest(glass);
    a.SetStress(true, 2.0f, 2.0f, 8.0f, 3.0f);  // (2 + 3) / (2 + 8) = 0.5 for one seat of two
    EXPECT_FLOAT_EQ(manager->GetBringResourceToTableNeedability(), 0.25f);
    EXPECT_EQ(manager->GetMostNeededJob(), JobType::BringResourceToTable);
    // The last argument is the limiter. The seat's score of 0.5 is above 0.4 and counts as 0; it
    // is not cut down to 0.4.
    a.SetStress(true, 2.0f, 2.0f, 8.0f, 3.0f, 0.4f);
    EXPECT_FLOAT_EQ(table.table->GetNeedabilityScoreForDrinks(), 0.0f) << "past the limiter it stops counting";
}

TEST_F(BarManagerTest, BrokenTableSeatsAreNeverGiven) {
    Table broken = MakeTable({0, 0, 0}, 2);
    Table open = MakeTable({0, 0, 8}, 2);
    Steps(1);
    // Shows that the first table is the normal choice, so the different answer later is due to the
    // break.
    EXPECT_EQ(manager->GetAvailableSeatForCustomer(), broken.seats[0]) << "first table, first seat";
    broken.table->BreakTable();
    Steps(3);
    ASSERT_TRUE(broken.table->NeedsRepair());
    EXPECT_EQ(manager->GetAvailableSeatForCustomer(), open.seats[0]);

    // A waiting customer is not handed a seat of the broken table either.
    CustomerDouble& waiting = MakeCustomer("Waiting");
    manager->AddSeatWaiterCustomer(&waiting);
    // Announcing a free seat is what normally hands it to a waiting customer, so this tries the
    // route that does not go through the seat query.
    broken.seats[1]->SetSeatAvailable();
    EXPECT_TRUE(waiting.seatsTaken.empty());
    EXPECT_EQ(manager->GetAvailableTable_ForCustomer_ToBroke(), open.table);
}

TEST_F(BarManagerTest, WaitingCustomersGetTheNextFreedSeatsInOrder) {
    Table t = MakeTable({0, 0, 0}, 2);
    CustomerDouble& a = MakeCustomer("A");
    CustomerDouble& b = MakeCustomer("B");
    CustomerDouble& c = MakeCustomer("C");
    CustomerDouble& d = MakeCustomer("D");
    Steps(1);
    Seat(a, *t.seats[0]);
    Seat(b, *t.seats[1]);
    EXPECT_EQ(manager->GetAvailableSeatForCustomer(), nullptr);
    manager->AddSeatWaiterCustomer(&c);
    manager->AddSeatWaiterCustomer(&d);
    manager->AddSeatWaiterCustomer(&c);  // already waiting
    // Three calls, two customers: the repeated one keeps its single place in the queue.
    EXPECT_EQ(manager->SeatWaiterCustomers().size(), 2u);

    // B leaves first: its seat is free once the used glass is taken.
    Dirty(*t.seats[1]);
    // The customer leaves before the glass is taken, so it is the cleaning that frees the seat.
    t.seats[1]->EjectCustomer();
    EXPECT_TRUE(c.seatsTaken.empty()) << "a dirty seat is not free";
    Clean(*t.seats[1]);
    ASSERT_EQ(c.seatsTaken.size(), 1u);
    EXPECT_EQ(c.seatsTaken[0], t.seats[1]);
    // The seat is reserved the moment it is handed over, before the customer has arrived, so it
    // cannot be given to D as well.
    EXPECT_EQ(t.seats[1]->SeatState(), barkeep::SeatBase::SeatStates::ReceivingCustomer);
    EXPECT_TRUE(d.seatsTaken.empty());

    Dirty(*t.seats[0]);
    t.seats[0]->EjectCustomer();
    Clean(*t.seats[0]);
    ASSERT_EQ(d.seatsTaken.size(), 1u);
    EXPECT_EQ(d.seatsTaken[0], t.seats[0]);
    EXPECT_TRUE(manager->SeatWaiterCustomers().empty());
}

TEST_F(BarManagerTest, BodyguardTakesTheFirstAngryCustomerOnly) {
    CustomerDouble& first = MakeCustomer("First");
    CustomerDouble& second = MakeCustomer("Second");
    CustomerDouble& third = MakeCustomer("Third");
    for (CustomerDouble* c : {&first, &second, &third}) manager->AddAngryCustomer(c);
    // A second report of the same customer is ignored, which keeps the count at three.
    manager->AddAngryCustomer(&first);
    EXPECT_EQ(manager->AngryCustomers().size(), 3u);

    engine::SceneObject& guard = world.CreateObject("Bodyguard");
    auto& bodyguard = guard.AddComponent<barkeep::Bodyguard>();
    // The guard has its target as soon as the component is added, with no frame stepped.
    EXPECT_EQ(bodyguard.TargetCustomer(), &first);
    // The double does not raise this flag by itself. Without it the second guard would also be
    // given the first customer.
    first.hasBodyguard = true;

    // A second, idle bodyguard takes the next one without a bodyguard; a new angry customer
    // waits while every bodyguard works.
    auto& other = world.CreateObject("Bodyguard 2").AddComponent<barkeep::Bodyguard>();
    EXPECT_EQ(other.TargetCustomer(), &second);
    CustomerDouble& fourth = MakeCustomer("Fourth");
    manager->AddAngryCustomer(&fourth);
    EXPECT_EQ(bodyguard.TargetCustomer(), &first);
    EXPECT_EQ(other.TargetCustomer(), &second);
    // Cancelling frees the guard, but the first customer keeps the flag, so the new search passes
    // over them.
    bodyguard.CancelTask();
    manager->FindAngryCustomerForBodyguard(&bodyguard);
    EXPECT_EQ(bodyguard.TargetCustomer(), &second) << "second has no bodyguard flag in this double";
}

TEST_F(BarManagerTest, BestToiletsComplexHasTheFewestCustomers) {
    barkeep::ToiletsComplex* best = nullptr;
    // With no complex registered there is no best one, and the call reports that by returning
    // false.
    EXPECT_FALSE(manager->TryGetBest(best));
    auto& busy = world.CreateObject("Toilets 1").AddComponent<barkeep::ToiletsComplex>();
    auto& quiet = world.CreateObject("Toilets 2").AddComponent<barkeep::ToiletsComplex>();
    CustomerDouble& a = MakeCustomer("A");
    CustomerDouble& b = MakeCustomer("B");
    CustomerDouble& c = MakeCustomer("C");
    busy.InComplexCustomersList = {&a, &b};
    quiet.InComplexCustomersList = {&c};
    ASSERT_TRUE(manager->TryGetBest(best));
    EXPECT_EQ(best, &quiet);
    // Now it is two against two. The same customer may stand in both lists, as only the number of
    // entries matters here.
    quiet.InComplexCustomersList.push_back(&a);
    ASSERT_TRUE(manager->TryGetBest(best));
    EXPECT_EQ(best, &busy) << "ties go to the earlier registered";
}

TEST_F(BarManagerTest, MachineAndSpawnerLookups) {
    EXPECT_FALSE(manager->ResourceConverterAndSpawnerExistsForThisResource(glass));
    Machine machine = MakeMachine({});
    EXPECT_FALSE(manager->ResourceConverterAndSpawnerExistsForThisResource(glass)) << "no spawner yet";
    barkeep::ResourceSpawner& spawner = MakeSpawner({0, 0, 6}, 3, 0.1f);
    EXPECT_TRUE(manager->ResourceConverterAndSpawnerExistsForThisResource(glass));
    EXPECT_EQ(manager->GetCorrectResourceSpawner(glass), &spawner);
    // The query above is content with a machine and a spawner; this one also wants a full glass
    // waiting in the machine's output.
    EXPECT_EQ(manager->GetCorrectResourceConverter(glass), nullptr) << "no drink ready";
    machine.giver->ReceiveObject(NewGlass(ResourceState::Full));
    EXPECT_EQ(manager->GetCorrectResourceConverter(glass), machine.converter);
    machine.root->SetActive(false);
    EXPECT_EQ(manager->GetCorrectResourceConverter(glass), nullptr) << "a disabled machine is in no list";
    EXPECT_TRUE(manager->ResourceConverters().empty());
}

}  // namespace
}  // namespace bar_test
