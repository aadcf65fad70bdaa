// Tables and seats: serving, cleaning, the request bar, breaking and repairing.

#include "BarScene.h"

#include <array>
#include <iterator>

#include "engine/physics/ShapeColliders.h"
#include "game/framework/resourceobjects/BarExtensions.h"

namespace bar_test {
namespace {

using barkeep::ResourceState;
using States = barkeep::SeatBase::SeatStates;

// Drives seats directly for set-up and lets carriers standing in the table's zone trigger the
// table's own actions. Waits are chosen against two lengths: the action interval passed to
// MakeTable, 0.1 s in the timed tests, and the 0.3 s a glass needs to move into place.
class TablesTest : public BarSceneTest {
protected:
    // Seats `customer` on `seat` the way the customer does: seat given, then sat down.
    static void Seat(CustomerDouble& customer, barkeep::SeatBase& seat) {
        // The order matters: giving the seat leaves it in ReceivingCustomer, and
        // FinishReceivingCustomer ends that state. Tests that need a customer still on the way
        // make the first call alone.
        customer.GiveSeatToCustomer(&seat);
        seat.FinishReceivingCustomer();
    }
    // The seat's customer has finished a drink and left the used glass.
    void LeaveDirtyGlass(barkeep::SeatBase& seat) {
        // The full glass gets 0.5 s to land before it is turned into a used one. The helper
        // returns right after that change, so the used glass is still moving into place and
        // callers can time their checks from this moment.
        seat.ReceiveResource(NewGlass(ResourceState::Full));
        Seconds(0.5f);
        seat.MakeDirtyAndReturnResourceToTable();
    }
};

// One carrier faces both kinds of work at once: seat 0 waits for a drink and seat 1 holds a used
// glass. The two short waits separate the table's actions, so the order of serving and cleaning
// can be seen.
TEST_F(TablesTest, ServesTheMatchingDrinkBeforeTakingADirtyGlass) {
    Table t = MakeTable({0, 0, 0}, 2, 0.1f);
    CustomerDouble& thirsty = MakeCustomer("Thirsty");
    CustomerDouble& done = MakeCustomer("Done");
    Steps(1);
    Seat(thirsty, *t.seats[0]);
    Seat(done, *t.seats[1]);
    LeaveDirtyGlass(*t.seats[1]);
    t.seats[0]->ReceiveDrinkRequest(glass);
    EXPECT_TRUE(t.requestBar->BarShown());
    ASSERT_NE(t.requestBar->Item(glass), nullptr);
    EXPECT_EQ(t.requestBar->Item(glass)->CountText(), "x1");

    int received = 0, cleaned = 0;
    t.table->ResourceReceived.Subscribe([&] { ++received; });
    t.table->DirtyResourceGave.Subscribe([&] { ++cleaned; });

    CarrierDouble& carrier = MakeCarrier("Player");
    carrier.ReceiveResourceObject(NewGlass(ResourceState::Full));
    Steps(10);
    MoveTo(carrier, t.table->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
    // With an action every 0.1 s, 0.12 s leaves room for one action but not for two. A longer wait
    // would let the cleaning happen too and hide which came first.
    Seconds(0.12f);  // one action
    EXPECT_FALSE(t.seats[0]->NeedsResource);
    EXPECT_EQ(t.seats[0]->RequestedDrink(), nullptr);
    EXPECT_EQ(t.seats[1]->SeatState(), States::Dirty) << "a step that served never also cleans";
    EXPECT_EQ(carrier.ResourceStack()->ObjectCount(), 0);
    EXPECT_FALSE(t.requestBar->BarShown());

    Seconds(0.12f);  // next action: the dirty glass
    EXPECT_EQ(t.seats[1]->SeatState(), States::Available);
    EXPECT_EQ(carrier.GetObjectCountByResource(glass, ResourceState::Dirty), 1);
    EXPECT_EQ(cleaned, 1);
    // The seat's request is cleared as soon as the glass is handed over, but the customer starts
    // drinking later, so the event and the drinking are checked after this extra wait.
    Seconds(0.5f);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(thirsty.drinkingStarts, 1) << "the drink reached the customer's hand";
}

// The carriers are set up so that the preferred one can do neither job. High has priority 5 and a
// tray for 1 that an empty glass fills; Low has priority 0, room for 3 and the full glass that was
// ordered.
TEST_F(TablesTest, LowerPriorityCarrierServesWhatTheHigherOneLacksAndAFullCarrierIsSkipped) {
    Table t = MakeTable({0, 0, 0}, 2, 0.1f);
    CustomerDouble& a = MakeCustomer("A");
    CustomerDouble& b = MakeCustomer("B");
    Steps(1);
    Seat(a, *t.seats[0]);
    Seat(b, *t.seats[1]);
    t.seats[0]->ReceiveDrinkRequest(glass);

    CarrierDouble& high = MakeCarrier("High", 1, 5);
    high.ReceiveResourceObject(NewGlass(ResourceState::Empty));  // holds nothing requested, and is full
    CarrierDouble& low = MakeCarrier("Low", 3, 0);
    low.ReceiveResourceObject(NewGlass(ResourceState::Full));
    Steps(10);
    const glm::vec3 zone = t.table->GetTransform().Position() + glm::vec3(0, 0.5f, 0);
    MoveTo(high, zone);
    MoveTo(low, zone);
    Seconds(0.12f);
    EXPECT_FALSE(t.seats[0]->NeedsResource) << "served from the lower-priority carrier in the same step";
    EXPECT_EQ(low.ResourceStack()->ObjectCount(), 0);

    Seconds(0.5f);
    // The glass just served becomes the dirty one. By now Low's tray is empty with room for 3,
    // while High still holds 1 of 1, so the table has to pass over High to get rid of it.
    t.seats[0]->MakeDirtyAndReturnResourceToTable();
    Seconds(0.12f);
    EXPECT_GE(high.maxCapacityCalls, 1) << "the full carrier is told it is full";
    EXPECT_EQ(low.GetObjectCountByResource(glass, ResourceState::Dirty), 1) << "the next carrier gets the glass";
}

// Both seats order the same drink, so one item carries the count: 2 after the orders, 1 after the
// first glass, then 0, which hides the item and the bar. Glasses go straight to the seats, so no
// carrier or action timing is involved.
TEST_F(TablesTest, RequestBarCountsOneItemPerDrink) {
    Table t = MakeTable({0, 0, 0}, 2);
    CustomerDouble& a = MakeCustomer("A");
    CustomerDouble& b = MakeCustomer("B");
    Steps(1);
    Seat(a, *t.seats[0]);
    Seat(b, *t.seats[1]);
    t.seats[0]->ReceiveDrinkRequest(glass);
    t.seats[1]->ReceiveDrinkRequest(glass);
    EXPECT_EQ(t.requestBar->Item(glass)->CountText(), "x2");
    t.seats[0]->ReceiveResource(NewGlass(ResourceState::Full));
    EXPECT_EQ(t.requestBar->Item(glass)->CountText(), "x1");
    EXPECT_TRUE(t.requestBar->BarShown());
    t.seats[1]->ReceiveResource(NewGlass(ResourceState::Full));
    EXPECT_FALSE(t.requestBar->Item(glass)->GetObject().ActiveSelf());
    EXPECT_FALSE(t.requestBar->BarShown());
    t.requestBar->RemoveRequest(glass);  // not counted any more: ignored
    EXPECT_EQ(t.requestBar->RequestedCount(glass), 0);
}

TEST_F(TablesTest, ArrowAppearsOnTheDirtyGlassAfterItsDelay) {
    Table t = MakeTable({0, 0, 0}, 1);
    CustomerDouble& a = MakeCustomer("A");
    Steps(1);
    Seat(a, *t.seats[0]);
    LeaveDirtyGlass(*t.seats[0]);
    // Fetched after the glass was left, since the seat holds no glass before that. The arrow is
    // then looked up by name among the direct children of the dirty visual.
    barkeep::BarResourceObject* dirty = t.seats[0]->ResourceObject();
    ASSERT_NE(dirty, nullptr);
    engine::SceneObject* arrow = nullptr;
    const engine::Transform& look = dirty->Visual(ResourceState::Dirty)->GetTransform();
    for (size_t i = 0; i < look.ChildCount(); ++i)
        if (look.Child(i)->Owner().Name() == "Arrow") arrow = &look.Child(i)->Owner();
    ASSERT_NE(arrow, nullptr);
    Seconds(0.25f);  // the 0.3 s move into place is not over yet
    EXPECT_FALSE(arrow->ActiveSelf());
    // Brings the time since the glass was left to 0.25 + 0.4 = 0.65 s, well past the 0.3 s move
    // and the arrow's delay after it.
    Seconds(0.4f);
    EXPECT_TRUE(arrow->ActiveSelf());
    // The table's one seat is dirty, which gives the full score of 1.
    EXPECT_FLOAT_EQ(t.table->GetNeedabilityScoreForCleanUp(), 1.0f);
}

// Whatever happens to the used glass, it must be reported as received exactly once. The gave and
// cleaned events are different: they need a carrier to take the glass, so they stay at 0 when the
// table fails.
TEST_F(TablesTest, UsedGlassIsReportedOnceWhoeverTakesItAndWhen) {
    // The glass's move into place lasts 0.3 s; the table acts every 0.1 s.
    struct Case {
        const char* name;
        bool carrierWaiting;  // a carrier stands in the zone as the glass is left: taken while it lands
        float failAfter;      // the table fails this long after the glass was left; < 0: never
    };
    const Case cases[] = {
        {"taken while it lands", true, -1.0f},
        {"taken after it landed", false, -1.0f},
        {"the table fails while it lands", false, 0.1f},
    };
    struct Counts {
        int received = 0, gave = 0, cleaned = 0;
    };
    std::array<Counts, std::size(cases)> counts{};  // outlive the loop: each table keeps its handlers
    float x = 0.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Table t = MakeTable({x, 0, 0}, 1, 0.1f);
        const glm::vec3 zone = t.table->GetTransform().Position() + glm::vec3(0, 0.5f, 0);
        // Tables from earlier cases stay in the world, so each new one stands 10 units further
        // along x, and a carrier in one zone does not reach the next.
        x += 10.0f;
        CustomerDouble& customer = MakeCustomer(std::string("Customer ") + c.name);
        CarrierDouble& carrier = MakeCarrier(std::string("Carrier ") + c.name);
        Steps(1);
        Seat(customer, *t.seats[0]);
        int& received = counts[i].received;
        int& gave = counts[i].gave;
        int& cleaned = counts[i].cleaned;
        t.table->DirtyResourceReceived.Subscribe([&received] { ++received; });
        t.table->DirtyResourceGave.Subscribe([&gave] { ++gave; });
        // This event is shared by the tables rather than owned by one, so the handler is removed
        // at the end of the pass. Left in place, it would add later cases' cleanings to this
        // case's count.
        const engine::EventToken cleanedToken = barkeep::TableBase::TableCleaned().Subscribe([&cleaned] { ++cleaned; });
        // Moving in before the glass is left means an action at 0.1 s intervals can take it during
        // its 0.3 s move.
        if (c.carrierWaiting) MoveTo(carrier, zone);

        LeaveDirtyGlass(*t.seats[0]);
        barkeep::BarResourceObject* used = t.seats[0]->ResourceObject();
        ASSERT_NE(used, nullptr);
        // Failing at 0.1 s falls inside the 0.3 s move, so the landing is cut short. The glass
        // must still count as received.
        if (c.failAfter >= 0.0f) {
            Seconds(c.failAfter);
            t.seats[0]->TryFailRequest();
        }
        Seconds(0.6f);
        // Only the second case gets here. The glass has had 0.6 s to land with nobody in the zone,
        // so its report cannot depend on a carrier; the carrier arrives afterwards and takes it.
        if (!c.carrierWaiting && c.failAfter < 0.0f) {
            EXPECT_EQ(received, 1) << "landed before anyone took it";
            MoveTo(carrier, zone);
            Seconds(0.3f);
        }
        Seconds(0.5f);
        EXPECT_EQ(received, 1);
        // Gives 1, 1 and 0 for the three cases in order. A failed table hands nothing to the
        // carrier.
        const int taken = c.failAfter < 0.0f ? 1 : 0;
        EXPECT_EQ(gave, taken);
        EXPECT_EQ(cleaned, taken);
        EXPECT_EQ(carrier.GetObjectCountByResource(glass, ResourceState::Dirty), taken);
        if (taken) {
            const engine::Transform* arrow = used->Visual(ResourceState::Dirty)->GetTransform().Child(1);
            ASSERT_NE(arrow, nullptr);
            EXPECT_FALSE(arrow->Owner().ActiveSelf()) << "a glass on the tray shows no pickup arrow";
        }
        MoveTo(carrier, Away());
        barkeep::TableBase::TableCleaned().Unsubscribe(cleanedToken);
    }
}

// Destroys the customer at different points of a visit. Without a glass the seat goes straight to
// the waiting customer; with one it stays Dirty until a carrier has taken the glass, and then goes
// to that customer.
TEST_F(TablesTest, SeatWhoseCustomerIsDestroyedFreesItselfAndTheTableGoesOn) {
    enum class Stage { WalkingThere, WaitingForTheDrink, DrinkLanding, OrderingAgainByItsUsedGlass };
    struct Case {
        const char* name;
        Stage stage;
        bool usedGlassLeft;  // a glass stays at the seat for a carrier to take
    };
    const Case cases[] = {
        {"walking to the seat", Stage::WalkingThere, false},
        {"waiting for its drink", Stage::WaitingForTheDrink, false},
        {"its drink still landing", Stage::DrinkLanding, true},
        {"ordering again beside its used glass", Stage::OrderingAgainByItsUsedGlass, true},
    };
    std::array<int, std::size(cases)> received{};  // outlive the loop: each table keeps its handler
    float x = 0.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Table t = MakeTable({x, 0, 0}, 1, 0.1f);
        const glm::vec3 zone = t.table->GetTransform().Position() + glm::vec3(0, 0.5f, 0);
        x += 10.0f;
        CustomerDouble& gone = MakeCustomer(std::string("Gone ") + c.name);
        CustomerDouble& next = MakeCustomer(std::string("Next ") + c.name);
        Steps(1);
        barkeep::SeatBase& seat = *t.seats[0];
        gone.GiveSeatToCustomer(&seat);
        // A customer still walking leaves the seat in ReceivingCustomer; in the other stages it
        // has sat down before it is destroyed.
        if (c.stage != Stage::WalkingThere) seat.FinishReceivingCustomer();
        if (c.stage == Stage::WaitingForTheDrink || c.stage == Stage::OrderingAgainByItsUsedGlass)
            seat.ReceiveDrinkRequest(glass);
        if (c.stage == Stage::DrinkLanding) seat.ReceiveResource(NewGlass(ResourceState::Full));
        if (c.stage == Stage::OrderingAgainByItsUsedGlass) {
            LeaveDirtyGlass(seat);
            Seconds(0.5f);
        }
        // Subscribing after the set-up leaves out a glass that has already landed. For
        // DrinkLanding the glass is still on its way, so its report comes later and counts 1; in
        // the last case it landed during the set-up and adds 0.
        t.table->DirtyResourceReceived.Subscribe([&count = received[i]] { ++count; });
        const int receivedBefore = received[i];
        // The next customer must be queued before the seat is freed, because the final checks
        // expect the seat to be passed on without another request for it.
        manager->AddSeatWaiterCustomer(&next);

        // The reference gone must not be used after this. The seat has to notice the loss by
        // itself, as the test makes no call on it.
        world.Destroy(gone.GetObject());
        Seconds(0.5f);
        EXPECT_FALSE(seat.NeedsResource);
        EXPECT_EQ(seat.RequestedDrink(), nullptr);
        EXPECT_FALSE(t.requestBar->BarShown()) << "no request is left for a customer who is gone";
        if (c.usedGlassLeft) {
            EXPECT_EQ(seat.Customer(), nullptr);
            EXPECT_EQ(seat.SeatState(), States::Dirty);
            EXPECT_TRUE(seat.IsDirty());
            EXPECT_TRUE(next.seatsTaken.empty()) << "the seat waits for its glass to be taken";
            CarrierDouble& carrier = MakeCarrier(std::string("Carrier ") + c.name);
            Steps(1);
            MoveTo(carrier, zone);
            Seconds(0.5f);
            EXPECT_EQ(carrier.GetObjectCountByResource(glass, ResourceState::Dirty), 1);
            EXPECT_EQ(received[i] - receivedBefore, c.stage == Stage::DrinkLanding ? 1 : 0)
                << "an undrunk glass left behind is a used glass like any other";
            MoveTo(carrier, Away());
        }
        // Both routes end here. The cases without a glass arrive directly, the others after the
        // carrier has emptied the seat.
        ASSERT_EQ(next.seatsTaken.size(), 1u) << "the freed seat goes to the customer waiting for one";
        EXPECT_EQ(next.seatsTaken[0], &seat);
        EXPECT_EQ(seat.Customer(), &next);
        EXPECT_EQ(seat.SeatState(), States::ReceivingCustomer);
    }
}

// Follows one repair through an interruption: nobody present, a repairman at work, his leaving
// halfway, and his return to finish. The seats keep the state Available while broken, so callers
// must ask IsAvailable, which also takes the table into account.
TEST_F(TablesTest, BrokenTableNeitherServesNorGivesSeatsAndIsRepairedByARepairman) {
    Table t = MakeTable({0, 0, 0}, 2, 0.1f);
    Steps(1);
    t.table->BreakTable();
    Steps(3);
    ASSERT_TRUE(t.table->NeedsRepair());
    for (barkeep::SeatBase* seat : t.seats) {
        EXPECT_EQ(seat->SeatState(), States::Available);
        EXPECT_FALSE(seat->IsAvailable()) << "a seat of a broken table is never available";
    }
    // This is the only table in the scene, so with both its seats refused the manager has none to
    // offer.
    EXPECT_EQ(manager->GetAvailableSeatForCustomer(), nullptr);

    int repaired = 0;
    barkeep::TableBase::TableRepaired().Subscribe(*t.table, [&] { ++repaired; });
    engine::SceneObject& r = world.CreateObject("Repairman");
    r.GetTransform().SetPosition(Away());
    r.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& repairman = r.AddComponent<RepairmanDouble>();
    Seconds(0.5f);
    EXPECT_EQ(repairman.broomingCalls, 0) << "no repairman in the zone: nothing happens";
    MoveTo(repairman, t.table->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
    Seconds(0.5f);
    EXPECT_TRUE(repairman.brooming);
    EXPECT_GT(t.table->RepairTimer(), 0.3f);
    MoveTo(repairman, Away());  // leaves halfway: the count stops
    Seconds(0.3f);
    // Read 0.3 s after he left and compared again 0.3 s later. Equal values show that the timer
    // stands still while the zone is empty and has kept what was done.
    const float halfway = t.table->RepairTimer();
    EXPECT_FALSE(repairman.brooming);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(t.table->RepairTimer(), halfway);
    MoveTo(repairman, t.table->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
    Seconds(0.8f);
    EXPECT_FALSE(t.table->NeedsRepair());
    EXPECT_EQ(repaired, 1);
    EXPECT_FALSE(repairman.brooming);
    EXPECT_TRUE(t.seats[0]->IsAvailable());
}

// The two seats cover both situations a failure can meet: seat 0 with an open order and no glass,
// seat 1 with a drink that has landed. Failing seat 0 must clear both.
TEST_F(TablesTest, FailingTheTableBlocksSeatsSendsOthersAwayAndReturnsTheirGlasses) {
    Table t = MakeTable({0, 0, 0}, 2);
    CustomerDouble& angry = MakeCustomer("Angry");
    CustomerDouble& other = MakeCustomer("Other");
    Steps(1);
    Seat(angry, *t.seats[0]);
    Seat(other, *t.seats[1]);
    t.seats[0]->ReceiveDrinkRequest(glass);
    t.seats[1]->ReceiveResource(NewGlass(ResourceState::Full));
    Seconds(0.5f);
    // Called on one seat but acts on the whole table. The seat it is called on decides who is the
    // initiator, which is why Angry stays put and Other runs.
    t.seats[0]->TryFailRequest();
    for (barkeep::SeatBase* seat : t.seats) {
        EXPECT_EQ(seat->SeatState(), States::Blocked);
        EXPECT_EQ(seat->Customer(), nullptr);
        EXPECT_EQ(seat->ResourceObject(), nullptr);
    }
    EXPECT_EQ(angry.runs, 0) << "the initiator does not run";
    EXPECT_EQ(other.runs, 1);
    EXPECT_FALSE(t.requestBar->BarShown());
    // Blocked seats are empty but cannot be given out; this call ends the block.
    t.table->SetAllSeatAvailableAfterFightingEnd();
    EXPECT_TRUE(t.seats[0]->IsAvailable());
}

}  // namespace
}  // namespace bar_test
