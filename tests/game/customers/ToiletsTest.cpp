// Toilets: the line of a complex, choosing a toilet, dirt after a number of uses, cleaning by a
// repairman in the zone, and the line's patience running out.

#include <glm/geometric.hpp>

#include "CustomersFixture.h"
#include "engine/math/Random.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/ui/Image.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/bar/toilets/Toilet.h"
#include "game/bar/toilets/ToiletsComplex.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace customers_test {
namespace {

using barkeep::CustomerBase;
using barkeep::Toilet;
using barkeep::ToiletsComplex;

// A concrete repairman with both brooming hooks left empty, so cleaning in these tests comes down
// to where its collider stands and how much time passes.
class Repairman : public barkeep::RepairmanBase {
public:
    void StartBrooming() override {}
    void CancelBrooming() override {}
};

// What a test needs to reach one toilet built by MakeComplex. The pointers own nothing, since the
// objects belong to the world. The zone is a world position copied while building, which stays
// right because the tests do not move a toilet.
struct ToiletParts {
    Toilet* toilet = nullptr;
    barkeep::UI_TimerView* view = nullptr;
    engine::SceneObject* viewHolder = nullptr;
    glm::vec3 zone{};
};

class ToiletsTest : public CustomersTest {
protected:
    // Both durations set up the toilets and also serve as time limits in the tests. Keep the sit
    // longer than the 5 s patience in the test of patience running out alone, or the toilet frees
    // before the customer gives up. Keep the cleaning well above 0.4 s, or it could end before the
    // repairman steps out halfway.
    static constexpr float kSit = 6.0f;
    static constexpr float kClean = 1.0f;

    // These pointers follow the complex made last, because MakeComplex overwrites them. A test
    // with two complexes has to keep its own copies of the earlier ones.
    ToiletsComplex* complex = nullptr;
    barkeep::Queue* line = nullptr;
    barkeep::FightingPoint* fightingPoint = nullptr;
    barkeep::MultiColumnResourceStack* money = nullptr;
    // MakeComplex appends here and does not clear, so a test that calls it twice clears the list
    // first to keep index 0 on the newest complex.
    std::vector<ToiletParts> toilets;
    engine::SceneObject* repairman = nullptr;
    // Customers in the order they announced that they were leaving. The pointers are compared by
    // address and not followed, so an entry may outlast its customer.
    std::vector<std::pair<CustomerBase*, CustomerBase::LeaveReason>> leaving;
    engine::EventToken leavingToken;

    void SetUp() override {
        // The tests read these two flags back through a customer's animator. Both start at 0,
        // which is false.
        controller.parameters.push_back({"ToiletSit", engine::AnimatorParameterType::Bool, 0.0f});
        controller.parameters.push_back({"Gebineba", engine::AnimatorParameterType::Bool, 0.0f});
        // The event belongs to the class and not to one customer, so one subscription hears them
        // all. The handler captures this fixture, so the token has to be kept for TearDown.
        leavingToken = CustomerBase::CustomerLeaving().Subscribe(
            [this](CustomerBase* c, CustomerBase::LeaveReason reason) { leaving.emplace_back(c, reason); });
        repairman = &world.CreateObject("Repairman");
        // Parked about 21 m from the nearest clean zone, which lies at z = 6, so no toilet counts
        // the repairman until a test moves it there.
        repairman->GetTransform().SetPosition({0, 0, -15});
        repairman->AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        repairman->AddComponent<Repairman>();
    }
    // The event outlives the fixture. Without this, a customer leaving in a later test would call
    // a handler whose fixture is gone.
    void TearDown() override { CustomerBase::CustomerLeaving().Unsubscribe(leavingToken); }

    // A complex at z = 8 with one toilet per entry of `uses` (each toilet's uses fixed to it),
    // toilets 3 m apart along x, its line along the x axis ending at (0, 0, 4).
    void MakeComplex(const std::vector<int>& uses) {
        engine::SceneObject& root = world.CreateObject("Toilets");
        // The root stays inactive while the tree is built, so the components come to life together
        // at the end, with their setup already in place.
        root.SetActive(false);
        engine::SceneObject& parent = world.CreateObject("Toilets Parent", &root.GetTransform());
        for (size_t i = 0; i < uses.size(); ++i) {
            ToiletParts parts;
            engine::SceneObject& t = world.CreateObject("Toilet " + std::to_string(i), &parent.GetTransform());
            t.GetTransform().SetPosition({3.0f * static_cast<float>(i), 0.0f, 8.0f});
            engine::SceneObject& sit = world.CreateObject("Sit Point", &t.GetTransform());
            engine::SceneObject& zone = world.CreateObject("Clean Zone", &t.GetTransform());
            // Two metres in front of the toilet, so at z = 8 - 2 = 6. The position is read on the
            // next line and must be set before that.
            zone.GetTransform().SetLocalPosition({0, 0, -2});
            parts.zone = zone.GetTransform().Position();
            auto& box = zone.AddComponent<engine::BoxCollider>();
            // The box reaches 0.75 m to either side. With toilets 3 m apart this leaves 1.5 m
            // between neighbouring zones, more than the 0.6 m width of the repairman's sphere, so
            // it cannot stand in two at once.
            box.SetSize({1.5f, 1, 1.5f});
            box.SetTrigger(true);
            auto& trigger = zone.AddComponent<barkeep::SimpleTrigger>();
            trigger.SetTriggerType(barkeep::TriggerType::Layer);
            parts.viewHolder = &world.CreateObject("Timer", &t.GetTransform());
            auto& fill = world.CreateObject("Fill", &parts.viewHolder->GetTransform()).AddComponent<engine::ui::Image>();
            parts.view = &t.AddComponent<barkeep::UI_TimerView>();
            parts.view->Configure(false, parts.viewHolder, &fill, 0.05f);
            parts.toilet = &t.AddComponent<Toilet>();
            Toilet::Setup setup;
            setup.sitPoint = &sit.GetTransform();
            setup.sitDuration = kSit;
            // Equal bounds take chance out of the count. An entry of 0 gives a toilet that is
            // dirty from the start, which is how a test blocks a line without any customer on a
            // toilet.
            setup.reusableCountMinMax = {uses[i], uses[i]};
            setup.timerView = parts.view;
            setup.trigger = &trigger;
            setup.cleanDuration = kClean;
            parts.toilet->Configure(setup);
            toilets.push_back(parts);
        }
        engine::SceneObject& lineObject = world.CreateObject("Toilets Line", &root.GetTransform());
        line = &lineObject.AddComponent<barkeep::Queue>();
        // The front is the last vertex. Eight metres at a spacing of 1.5 m is more than enough for
        // the two customers that a test puts in one line at most.
        line->SetPath(engine::BezierPath::FromVertices({{-8.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 4.0f}}));
        line->SetSpacing(1.5f, 0.001f);
        line->SetDelays(0.1f, 0.1f);
        engine::SceneObject& pile = world.CreateObject("Money Pile", &root.GetTransform());
        money = &pile.AddComponent<barkeep::MultiColumnResourceStack>();
        money->SetVisibleCapacity(false, 0);
        line->SetMoneyStack(money, 0.05f);
        fightingPoint = &world.CreateObject("Fighting Point", &root.GetTransform()).AddComponent<barkeep::FightingPoint>();
        complex = &root.AddComponent<ToiletsComplex>();
        // The complex gets the parent of the toilets, not a list of them, so a new toilet has to
        // be made under that parent to belong to it.
        complex->Configure({&parent.GetTransform(), line, fightingPoint});
        // Everything is configured by now, so the whole tree can wake at once. The step after it
        // lets the new components start before a customer looks for a complex.
        root.SetActive(true);
        Steps(1);
    }

    // A customer that has just had its single drink and tries the toilets.
    CustomerParts Visitor(const std::string& name, glm::ivec2 patience = {60, 61}, int moneyCount = 3) {
        // Visitors start 2 m behind the back end of the line. Each one stands 1 m further along z
        // than the one before, at z = 4, 5, 6 and so on, so they do not start inside one another.
        CustomerParts p = MakeCustomer(name, {-10.0f, 0.0f, 4.0f + static_cast<float>(visitors++)});
        CustomerBase::ToiletTiming timing;
        // A chance of 100 makes the visit certain, so the outcome of TryGoToiletsComplex depends
        // on the complexes alone.
        timing.toiletProbability = 100;
        timing.moneyDropCount = moneyCount;
        timing.gebinebaSeconds = 1.0f;
        // The default of 60 s is ten times the sit duration, so patience plays no part unless a
        // test asks for a shorter range.
        timing.toiletPatienceTimeRange = patience;
        p.customer->ConfigureToilets(timing);
        // An ASSERT cannot be used here because GoogleTest allows it only in functions returning
        // void.
        EXPECT_TRUE(p.customer->TryGoToiletsComplex());
        return p;
    }

    // Tells whether the customer has announced its leaving, for whatever reason. It may still be
    // walking to the exit.
    bool Left(const CustomerBase* c) const {
        for (const auto& [who, reason] : leaving)
            if (who == c) return true;
        return false;
    }
    // Looks in the complex's own list, which a customer drops out of both when it gets a toilet
    // and when its patience runs out.
    bool Listed(const CustomerBase* c) const {
        for (const auto& h : complex->InComplexCustomersList)
            if (h.Get() == c) return true;
        return false;
    }
    // A jump and not a walk, so a test decides exactly how long the repairman spends in a zone.
    void RepairmanTo(const glm::vec3& p) { repairman->GetTransform().SetPosition(p); }

    // Counts on through a whole test, even across several complexes, so start positions are not
    // reused. With four rounds of two visitors the last one starts at z = 4 + 7 = 11.
    int visitors = 0;
};

TEST_F(ToiletsTest, NoComplexOrNoChanceKeepsTheCustomerOutOfTheToilets) {
    CustomerParts p = MakeCustomer("Alone", {-10, 0, 0});
    CustomerBase::ToiletTiming timing;
    // With the chance certain, the missing complex is the one thing left that can refuse the
    // visit.
    timing.toiletProbability = 100;
    p.customer->ConfigureToilets(timing);
    EXPECT_FALSE(p.customer->TryGoToiletsComplex()) << "no complex registered";
    EXPECT_EQ(p.customer->TaskType(), CustomerBase::CustomerQueueTypes::Bar);

    // Now there is a complex to go to, so the refusal below has to come from the chance.
    MakeComplex({3});
    timing.toiletProbability = -1;  // below every draw
    p.customer->ConfigureToilets(timing);
    EXPECT_FALSE(p.customer->TryGoToiletsComplex());
    EXPECT_TRUE(complex->InComplexCustomersList.empty());
}

TEST_F(ToiletsTest, CustomerJoinsTheLeastCrowdedComplexWithFreshPatience) {
    MakeComplex({3});
    ToiletsComplex* first = complex;
    barkeep::Queue* firstLine = line;
    toilets.clear();
    // Built in the same place as the first, so the choice between the two can rest on the crowd
    // and the order of registration but not on distance.
    MakeComplex({3});
    ToiletsComplex* second = complex;
    // Only this pointer goes back to the first complex. The line pointer still means the second
    // one, which is why the first line was kept apart.
    complex = first;
    CustomerParts a = Visitor("A", {7, 8});
    EXPECT_EQ(a.customer->SelectedToiletsComplex(), first) << "ties go to the earlier registered";
    EXPECT_EQ(a.customer->TaskType(), CustomerBase::CustomerQueueTypes::Toilet);
    EXPECT_TRUE(a.customer->IsStressing());
    // The upper end of the patience range is not drawn, so {7, 8} can give nothing but 7.
    EXPECT_FLOAT_EQ(a.customer->StressingTime(), 7.0f);
    EXPECT_EQ(a.queueCustomer->ActiveQueue(), firstLine);
    CustomerParts b = Visitor("B");
    // The first complex now holds one customer and the second none, so B goes to the second
    // although it registered later.
    EXPECT_EQ(b.customer->SelectedToiletsComplex(), second);
}

TEST_F(ToiletsTest, BestToiletIsTheFreeCleanOneWithMostUsesLeft) {
    // Two toilets tie at 5 uses, one has fewer and one is dirty. That covers every rule of the
    // choice with one complex.
    MakeComplex({3, 5, 0, 5});
    EXPECT_TRUE(toilets[2].toilet->IsDirty());
    EXPECT_EQ(complex->GetBestToilet(), toilets[1].toilet) << "5 uses beats 3; ties to the earlier";

    CustomerParts a = Visitor("A");
    ASSERT_TRUE(StepUntil([&] { return toilets[1].toilet->HasCustomer(); }));
    EXPECT_EQ(toilets[1].toilet->Customer(), a.customer);
    // With toilet 1 taken and toilet 2 dirty, toilets 0 and 3 are left with 3 and 5 uses, so 3
    // wins.
    EXPECT_EQ(complex->GetBestToilet(), toilets[3].toilet) << "occupied and dirty toilets are skipped";
    EXPECT_FALSE(Listed(a.customer)) << "on a toilet, no longer in the line";
    EXPECT_FALSE(a.customer->IsStressing()) << "patience stops on the toilet";
}

TEST_F(ToiletsTest, VisitSitsPaysOnTheLinesStackAndLeavesAfterTheSitDuration) {
    MakeComplex({4});
    CustomerParts a = Visitor("A", {60, 61}, 3);
    ASSERT_TRUE(StepUntil([&] { return toilets[0].toilet->HasCustomer(); }));
    ASSERT_TRUE(StepUntil([&] { return a.animator->GetBool("ToiletSit"); }, kSit));
    // Half a second is far less than the 6 s sit, so the count below shows that the money arrives
    // while the customer is still sitting.
    Seconds(0.5f);
    EXPECT_EQ(money->ObjectCount(), 3) << "money of the visit on the line's stack";

    // Part of the sit has already passed, so this limit is an upper bound and does not measure the
    // exact duration.
    ASSERT_TRUE(StepUntil([&] { return !toilets[0].toilet->HasCustomer(); }, kSit + 0.1f));
    // One visit has used up one of the four uses.
    EXPECT_EQ(toilets[0].toilet->ReusableCount(), 3);
    EXPECT_FALSE(a.animator->GetBool("ToiletSit"));
    EXPECT_TRUE(Left(a.customer));
    EXPECT_TRUE(a.queueCustomer->IsGoingToExit());
}

// One use left: the toilet is dirty once its customer leaves, shows its timer, and the customer
// waiting at the front keeps waiting until a repairman has stood in the zone long enough
// (stepping out halfway pauses the count).
TEST_F(ToiletsTest, ToiletWithItsLastUseOccupiedTurnsDirtyAndHoldsTheLineUntilCleaned) {
    MakeComplex({1});
    Visitor("A");
    ASSERT_TRUE(StepUntil([&] { return toilets[0].toilet->HasCustomer(); }));
    // B is made once A has the toilet, so B cannot reach it first and has to wait at the front.
    CustomerParts b = Visitor("B");
    ASSERT_TRUE(StepUntil([&] { return b.customer->IsWaitingAvailableToilet(); }));
    EXPECT_FALSE(toilets[0].toilet->IsDirty()) << "the last use is still being spent";

    // The repairman is in the zone before the toilet gets dirty. The cleaning must therefore start
    // from one who is already standing there, without a fresh step into the zone.
    RepairmanTo(toilets[0].zone);
    ASSERT_TRUE(StepUntil([&] { return !toilets[0].toilet->HasCustomer(); }));
    EXPECT_TRUE(toilets[0].toilet->IsDirty());
    EXPECT_EQ(toilets[0].toilet->RepairmenInZone(), 1u);
    EXPECT_TRUE(toilets[0].viewHolder->ActiveSelf()) << "the dirty toilet shows its timer";
    EXPECT_TRUE(b.customer->IsWaitingAvailableToilet());
    EXPECT_EQ(line->CurrentActor(), b.queueCustomer) << "the line is held up";

    Seconds(0.3f);
    EXPECT_TRUE(toilets[0].toilet->IsDirty());
    RepairmanTo({0, 0, -15});  // out before the cleaning could end
    // Gives the toilet time to notice that the zone is empty before the timer is read. Read any
    // earlier, the value might still move and the comparison below would fail.
    Seconds(0.1f);
    const float paused = toilets[0].toilet->DurationTimer();
    EXPECT_GT(paused, 0.0f);
    EXPECT_LT(paused, kClean);
    // A full cleaning time with nobody in the zone. If the count ran on without a repairman, the
    // toilet would be clean by the end of it.
    Seconds(kClean);
    EXPECT_FLOAT_EQ(toilets[0].toilet->DurationTimer(), paused) << "the count waits for a repairman";
    EXPECT_TRUE(b.customer->IsWaitingAvailableToilet());

    RepairmanTo(toilets[0].zone);
    // Part of the count was done before the pause, so the rest has to fit within one cleaning
    // time.
    ASSERT_TRUE(StepUntil([&] { return !toilets[0].toilet->IsDirty(); }, kClean));
    EXPECT_FALSE(toilets[0].viewHolder->ActiveSelf());
    // Still 1 although B has already been given the toilet, so being assigned a customer does not
    // by itself spend a use.
    EXPECT_EQ(toilets[0].toilet->ReusableCount(), 1);
    EXPECT_EQ(toilets[0].toilet->Customer(), b.customer) << "the waiting customer gets the cleaned toilet";
    EXPECT_FALSE(b.customer->IsWaitingAvailableToilet());
    EXPECT_TRUE(complex->ToiletWaiterCustomers().empty());
}

TEST_F(ToiletsTest, SecondCustomerForAnOccupiedToiletIsIgnored) {
    MakeComplex({3});
    CustomerParts a = Visitor("A");
    ASSERT_TRUE(StepUntil([&] { return toilets[0].toilet->HasCustomer(); }));
    // Made without Visitor, so B is in no line and reaches the toilet only through the direct call
    // below.
    CustomerParts b = MakeCustomer("B", {-5, 0, 0});
    toilets[0].toilet->ReceiveCustomer(b.customer, 1);
    EXPECT_EQ(toilets[0].toilet->Customer(), a.customer);
}

// Patience runs out at the front while every toilet is taken: with no other calm customer in the
// line the customer always relieves itself beside the line, then leaves.
TEST_F(ToiletsTest, PatienceRunningOutInTheLineAloneEndsBesideTheLine) {
    // Five uses keep the toilet clean after A leaves. At the end of the test it is then empty
    // because nobody waits for it, and not because it is dirty.
    MakeComplex({5});
    Visitor("A");
    ASSERT_TRUE(StepUntil([&] { return toilets[0].toilet->HasCustomer(); }));
    // B's 5 s of patience begin after A has taken the toilet for a 6 s sit, so they run out while
    // it is still occupied.
    CustomerParts b = Visitor("B", {5, 6});
    ASSERT_TRUE(StepUntil([&] { return b.customer->IsWaitingAvailableToilet(); }));
    ASSERT_TRUE(StepUntil([&] { return b.customer->IsRelieving(); }, 5.0f));
    EXPECT_TRUE(b.customer->IsAngry());
    EXPECT_FALSE(Listed(b.customer));
    EXPECT_TRUE(complex->ToiletWaiterCustomers().empty());
    EXPECT_EQ(line->WaitingCount(), 0u);
    // Taken at the moment the patience ends, as the start of the short walk measured below.
    const glm::vec3 from = b.object->GetTransform().Position();

    ASSERT_TRUE(StepUntil([&] { return b.animator->GetBool("Gebineba"); }, 5.0f));
    // One step right and one behind make a distance of about 1.41, and the tolerance accepts
    // roughly 1.11 to 1.71.
    EXPECT_NEAR(glm::distance(b.object->GetTransform().Position(), from), glm::sqrt(2.0f), 0.3f)
        << "one unit right and one behind";
    EXPECT_FALSE(Left(b.customer));
    // Visitor sets this stage to 1 s, and the limit leaves half a second to spare.
    ASSERT_TRUE(StepUntil([&] { return Left(b.customer); }, 1.5f));
    EXPECT_FALSE(b.animator->GetBool("Gebineba"));
    EXPECT_TRUE(b.queueCustomer->IsGoingToExit());

    // The toilet frees later and nobody is waiting for it: it stays free.
    ASSERT_TRUE(StepUntil([&] { return !toilets[0].toilet->HasCustomer(); }));
    // Two steps in which a customer wrongly kept as waiting would be given the free toilet.
    Steps(2);
    EXPECT_FALSE(toilets[0].toilet->HasCustomer());
}

// With another calm customer in the line, the customer out of patience either fights it (both
// leave the line for the fighting point) or relieves itself; never anyone left listed, waiting or
// stuck in the line.
TEST_F(ToiletsTest, PatienceRunningOutWithAnotherCustomerInLineLeavesNobodyStuck) {
    // Whether it comes to a fight is left to chance, so several fixed seeds are tried. The test
    // accepts either outcome for a seed and does not demand that both turn up.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        toilets.clear();
        leaving.clear();
        MakeComplex({0});  // dirty: nobody gets a toilet
        // Held by handle, because the steps below may destroy a customer and a raw pointer could
        // not show that. A's patience is 3 s, well inside the 10 s limit.
        engine::Handle<CustomerBase> a(Visitor("A" + std::to_string(seed), {3, 4}).customer);
        // B has 60 s of patience and cannot get angry by itself within the wait, so an angry B has
        // been drawn into a fight.
        CustomerParts bParts = Visitor("B" + std::to_string(seed), {60, 61});
        engine::Handle<CustomerBase> b(bParts.customer);
        ASSERT_TRUE(StepUntil([&] { return a && a.Get()->IsAngry(); }, 10.0f));
        ASSERT_TRUE(b);
        EXPECT_FALSE(Listed(a.Get()));
        if (b.Get()->IsAngry()) {
            EXPECT_FALSE(Listed(b.Get())) << "the opponent leaves the line too";
            EXPECT_TRUE(b.Get()->InFightingCondition() && a.Get()->InFightingCondition())
                << "both walk to the toilets' fighting point";
        } else {
            EXPECT_TRUE(a.Get()->IsRelieving());
            EXPECT_TRUE(Listed(b.Get()));
            // A stood ahead of B, so B can reach the front only if A's place in the line was
            // really given up.
            ASSERT_TRUE(StepUntil([&] { return line->CurrentActor() == bParts.queueCustomer; }, 10.0f))
                << "the calm customer moves to the front";
        }
        // Takes this round's complex out of play. After a fight it would be empty and registered
        // earlier, so it would win the tie against the next round's complex.
        complex->GetObject().SetActive(false);
    }
}

}  // namespace
}  // namespace customers_test
