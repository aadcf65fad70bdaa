// A customer's visit: the line, waiting for a seat, sitting, ordering, drinking, paying,
// ordering again and leaving.

#include <limits>

#include <glm/geometric.hpp>

#include "CustomersFixture.h"
#include "engine/nav/NavMeshAgent.h"

namespace customers_test {
namespace {

using barkeep::CustomerBase;
using barkeep::SeatBase;
using States = SeatBase::SeatStates;

// Follows peaceful visits from the line to the exit. A customer joins the queue, waits at its
// front until a seat is offered, sits, orders, and then either drinks and pays or goes on waiting.
// Tests play the waiter by handing a glass straight to the seat, and read the outcome from the
// seat's state, the money stack and the recorded departures. Most of them set the customer's
// timing so that chance plays no part.
class CustomerFlowTest : public CustomersTest {
protected:
    barkeep::Queue* queue = nullptr;
    std::vector<std::pair<CustomerBase*, CustomerBase::LeaveReason>> leaving;
    engine::EventToken leavingToken;

    void SetUp() override {
        queue = &MakeQueue(-10.0f, -2.0f);
        leavingToken = CustomerBase::CustomerLeaving().Subscribe(
            [this](CustomerBase* c, CustomerBase::LeaveReason reason) { leaving.emplace_back(c, reason); });
    }
    // The event is static and its handler captures this, so it has to be removed before the
    // fixture is destroyed.
    void TearDown() override { CustomerBase::CustomerLeaving().Unsubscribe(leavingToken); }

    CustomerParts Arrive(const std::string& name, const CustomerBase::Timing& timing = {}) {
        CustomerParts p = MakeCustomer(name, {-14.0f, 0.0f, static_cast<float>(leaving.size())}, timing);
        queue->Join(p.queueCustomer);
        p.queueCustomer->SetActiveQueue(queue);
        return p;
    }
    // Delivers a full glass to the seat as a table does.
    barkeep::BarResourceObject* Serve(SeatBase& seat) {
        barkeep::BarResourceObject* g = NewGlass(barkeep::ResourceState::Full);
        // The seat accepts the glass at once but it still has to fly there, so tests wait for
        // IsDrinking() before they look at the effects.
        seat.ReceiveResource(g);
        return g;
    }
    // Stricter than having a customer: the order must have been placed too, so a glass served
    // after this is one the seat is waiting for.
    static bool Seated(const SeatBase& seat) { return seat.SeatState() == States::HasCustomer && seat.NeedsResource; }
};

TEST_F(CustomerFlowTest, FrontCustomerHoldsTheLineUntilASeatFrees) {
    MakeGlassOrderable();
    CustomerParts a = Arrive("A");
    CustomerParts b = Arrive("B");
    // There is no table yet, so the front customer can only wait, with its alert box showing.
    ASSERT_TRUE(StepUntil([&] { return a.customer->IsWaitingAvailableSeat(); }));
    EXPECT_TRUE(a.alertBox->ActiveSelf());
    ASSERT_EQ(manager->SeatWaiterCustomers().size(), 1u);
    EXPECT_EQ(manager->SeatWaiterCustomers()[0].Get(), a.customer);

    Seconds(3.0f);
    EXPECT_EQ(queue->CurrentActor(), a.queueCustomer) << "the line is held up";
    EXPECT_FALSE(b.customer->IsWaitingAvailableSeat());
    EXPECT_FALSE(b.alertBox->ActiveSelf());
    // The line's front is at x = -2, so the second place is at -2 - 1.5 = -3.5.
    EXPECT_LT(glm::distance(b.object->GetTransform().Position(), glm::vec3(-3.5f, 0.0f, 0.0f)), 0.3f)
        << "second place, 1.5 behind the front";

    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 1);
    Steps(1);  // the table's first frame sets its seat up and offers it
    // The seat is reserved for A while it is still walking. From this moment A no longer counts as
    // waiting, which is what lets the line move on to B.
    EXPECT_EQ(t.seats[0]->SeatState(), States::ReceivingCustomer);
    EXPECT_EQ(t.seats[0]->Customer(), a.customer);
    EXPECT_FALSE(a.alertBox->ActiveSelf());
    EXPECT_FALSE(a.customer->IsWaitingAvailableSeat());
    EXPECT_TRUE(manager->SeatWaiterCustomers().empty());

    ASSERT_TRUE(StepUntil([&] { return b.customer->IsWaitingAvailableSeat(); })) << "the line moved on";
    EXPECT_TRUE(b.alertBox->ActiveSelf());

    ASSERT_TRUE(StepUntil([&] { return Seated(*t.seats[0]); }));
    EXPECT_EQ(a.object->GetTransform().Parent(), t.seats[0]->SeatPoint());
    EXPECT_FALSE(a.agent->Enabled());
    EXPECT_TRUE(a.animator->GetBool("Sit"));
    EXPECT_EQ(t.seats[0]->RequestedDrink(), glass);
    EXPECT_TRUE(a.customer->IsStressing());
    EXPECT_EQ(a.customer->SelectedResourceIndex(), 0);
}

TEST_F(CustomerFlowTest, TheMoneyForADrinkTimesTheMultiplierStopsAtTheIntMaximum) {
    CustomerParts a = Arrive("A", CustomerBase::Timing{});
    // With a 32-bit int the price is 1073741824, and three times that is 3221225472, above the
    // maximum of 2147483647. The result must stop at the maximum and not wrap to a negative
    // amount.
    a.customer->SetDrinks({glass}, {std::numeric_limits<int>::max() / 2 + 1}, 3);
    EXPECT_EQ(a.customer->GetFixedMoney(0), std::numeric_limits<int>::max());
    a.customer->SetDrinks({glass}, {3}, 2);
    EXPECT_EQ(a.customer->GetFixedMoney(0), 6);
}

TEST_F(CustomerFlowTest, DrinksPaysOrdersAgainAfterTheGlassIsTakenAndLeavesDrunk) {
    MakeGlassOrderable();
    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 1);
    CustomerBase::Timing timing;
    timing.drinkingTime = 1.0f;
    // A chance of 100 with a total of 2 makes the second order certain, so the visit has exactly
    // two drinks.
    timing.nextDrinkRequestChance = 100;
    timing.totalDrinkRequestCount = 2;
    timing.moneyDropDelayTime = 0.05f;
    CustomerParts a = Arrive("A", timing);
    a.customer->SetDrinks({glass}, {3}, 2);
    SeatBase& seat = *t.seats[0];
    ASSERT_TRUE(StepUntil([&] { return Seated(seat); }));

    Serve(seat);
    ASSERT_TRUE(StepUntil([&] { return a.customer->IsDrinking(); }, 2.0f));
    EXPECT_FALSE(a.customer->IsStressing()) << "served: patience stops";
    EXPECT_TRUE(a.animator->GetBool("Drink"));
    // Long enough for all 6 money objects to land with the short drop delay, yet inside the 1 s of
    // drinking, so the drinking layer still has weight.
    Seconds(0.5f);
    EXPECT_EQ(t.money->ObjectCount(), 6) << "3 money objects for the drink, times the multiplier 2";
    EXPECT_GT(a.animator->GetLayerWeight(CustomerBase::DRINKING_LAYER), 0.0f);

    ASSERT_TRUE(StepUntil([&] { return seat.SeatState() == States::Dirty; }, 3.0f));
    EXPECT_FALSE(a.animator->GetBool("Drink"));
    EXPECT_EQ(seat.Customer(), a.customer) << "stays to order again";
    // However long it waits, the customer does not order again while the dirty glass is on the
    // table. The count of 1 is the first order.
    Seconds(2.0f);
    EXPECT_FALSE(seat.NeedsResource) << "no order while the used glass stands there";
    EXPECT_EQ(a.customer->CurrentDrinkRequestCount(), 1);

    barkeep::BarResourceObject* used = nullptr;
    ASSERT_TRUE(seat.CleanSeat(used));
    EXPECT_EQ(used->State(), barkeep::ResourceState::Dirty);
    // CleanSeat hands the used glass to its caller through the reference, and the caller then has
    // to send it back to the pool.
    used->ReturnToPool();
    Steps(2);
    EXPECT_TRUE(seat.NeedsResource);
    EXPECT_EQ(a.customer->CurrentDrinkRequestCount(), 2);
    EXPECT_TRUE(manager->SeatWaiterCustomers().empty());

    Serve(seat);
    ASSERT_TRUE(StepUntil([&] { return !leaving.empty(); }, 5.0f));
    EXPECT_EQ(leaving[0].first, a.customer);
    EXPECT_EQ(leaving[0].second, CustomerBase::LeaveReason::Drunk) << "drank twice";
    EXPECT_EQ(seat.Customer(), nullptr);
    // The last glass stays behind, so the seat is dirty even though nobody sits there.
    EXPECT_EQ(seat.SeatState(), States::Dirty);
    EXPECT_TRUE(a.agent->Enabled());
    EXPECT_EQ(a.object->GetTransform().Parent(), nullptr);
    // Both drinks were paid for: 6 + 6 = 12 objects, none of them collected in between.
    EXPECT_EQ(t.money->ObjectCount(), 12);

    // The handle turns empty when the object is destroyed, which is how the test sees the customer
    // vanish.
    engine::Handle<engine::SceneObject> gone(a.object);
    ASSERT_TRUE(StepUntil([&] { return !gone; }, 12.0f)) << "destroyed at the exit";
}

TEST_F(CustomerFlowTest, SingleDrinkCustomerLeavesThroughTheExit) {
    MakeGlassOrderable();
    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 2);
    CustomerBase::Timing timing;
    timing.drinkingTime = 0.5f;
    timing.nextDrinkRequestChance = 100;
    timing.totalDrinkRequestCount = 1;  // the total caps the chance
    CustomerParts a = Arrive("A", timing);
    ASSERT_TRUE(StepUntil([&] { return Seated(*t.seats[0]); }));
    Serve(*t.seats[0]);
    ASSERT_TRUE(StepUntil([&] { return !leaving.empty(); }, 5.0f));
    EXPECT_EQ(leaving[0].second, CustomerBase::LeaveReason::Satisfied);
    EXPECT_TRUE(a.queueCustomer->IsGoingToExit());
    engine::Handle<engine::SceneObject> gone(a.object);
    glm::vec3 last{0.0f};
    ASSERT_TRUE(StepUntil([&] {
        // The position is sampled in each step while the customer exists, so the last value tells
        // where it was destroyed. Reading it afterwards would touch a dead object.
        if (gone) last = gone.Get()->GetTransform().Position();
        return !gone;
    }, 9.0f)) << "destroyed on arriving, before the 10 s fallback";
    EXPECT_LT(glm::distance(last, exitPoint->GetTransform().Position()), 0.5f);
}

TEST_F(CustomerFlowTest, WithoutAMakeableDrinkTheFirstIsOrderedAnyway) {
    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 1);  // no machine: nothing can be made
    Arrive("A");
    ASSERT_TRUE(StepUntil([&] { return Seated(*t.seats[0]); }));
    // The empty choice is logged exactly once, and the order then falls back to the first drink in
    // the list.
    EXPECT_EQ(LogCount("List is empty"), 1u);
    EXPECT_EQ(t.seats[0]->RequestedDrink(), glass);
}

TEST_F(CustomerFlowTest, PatienceSwitchedOffNeverRunsOut) {
    MakeGlassOrderable();
    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 1);
    CustomerBase::Timing timing;
    timing.canStress = false;
    timing.stressingTimeRange = {1, 2};
    CustomerParts a = Arrive("A", timing);
    ASSERT_TRUE(StepUntil([&] { return Seated(*t.seats[0]); }));
    // Far beyond the 2 s upper end of the patience range, so a timer that was running in spite of
    // the switch would have ended by now.
    Seconds(10.0f);
    EXPECT_FALSE(a.customer->IsStressing());
    EXPECT_FALSE(a.customer->IsAngry());
    EXPECT_EQ(a.customer->GetNeedabilityScore(), 0.0f);
    EXPECT_TRUE(t.seats[0]->NeedsResource) << "still waiting for its drink";
    EXPECT_TRUE(leaving.empty());
}

TEST_F(CustomerFlowTest, GlassAlreadyFlyingToTheSeatIsDrunkEvenAsPatienceRunsOut) {
    MakeGlassOrderable();
    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 1);
    CustomerBase::Timing timing;
    timing.stressingTimeRange = {1, 2};  // 1 s, no calm period, no grace
    CustomerParts a = Arrive("A", timing);
    ASSERT_TRUE(StepUntil([&] { return Seated(*t.seats[0]); }));
    // The glass is sent at 0.9 s and lands at about 0.9 + 0.3 = 1.2 s, after patience ends at 1 s.
    // Being on its way is enough to keep the customer calm.
    Seconds(0.9f);
    Serve(*t.seats[0]);  // lands after 0.3 s, past the end of patience
    ASSERT_TRUE(StepUntil([&] { return a.customer->IsDrinking(); }, 1.0f));
    EXPECT_FALSE(a.customer->IsAngry());
    EXPECT_TRUE(leaving.empty());
}

}  // namespace
}  // namespace customers_test
