// The spawner with the game's customer template: interval, cap, and the count going down as
// customers leave the line.

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CustomersFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/TemplateRef.h"
#include "game/bar/queue/CustomerSpawner.h"
#include "game/bar/toilets/ToiletsComplex.h"

namespace customers_test {
namespace {

// The line is created by a member initialiser, after the base constructor has built the world and
// before SetUp hands it to the spawner.
class SpawnerTest : public CustomersTest {
protected:
    barkeep::Queue& queue = MakeQueue(-10.0f, -2.0f);
    barkeep::BarCustomerSpawner* spawner = nullptr;
    engine::SceneObject* spawnPoint = nullptr;

    // Configures a spawner that sends one customer per second while fewer than two are in the
    // line. A failed assertion here also keeps the test body from running, so tests can use the
    // spawner without a null check.
    void SetUp() override {
        engine::Template* customer = content.LoadTemplate("bar/customers/Customer.template.json");
        ASSERT_NE(customer, nullptr);
        spawnPoint = &world.CreateObject("Spawn Point");
        spawnPoint->GetTransform().SetPosition({-14.0f, 0.0f, 0.0f});
        engine::SceneObject& o = world.CreateObject("Customer Spawner");
        spawner = &o.AddComponent<barkeep::BarCustomerSpawner>();
        barkeep::CustomerSpawnerBase::Setup setup;
        setup.queue = &queue;
        setup.customerPrefab = engine::TemplateRef(customer);
        setup.spawnPoint = &spawnPoint->GetTransform();
        setup.exitPoint = &exitPoint->GetTransform();
        setup.spawnInterval = 1.0f;
        setup.maxCustomer = 2;
        spawner->Configure(setup);
    }
};

TEST_F(SpawnerTest, SpawnsAtTheIntervalUpToTheCapAndAgainWhenOneLeavesTheLine) {
    MakeGlassOrderable();
    // The two waits bracket the 1 s interval: nothing at 0.9 s, one customer at 1.1 s. It shows
    // that the first spawn also waits a full interval.
    Seconds(0.9f);
    EXPECT_EQ(spawner->TotalSpawnedCustomers(), 0);
    Seconds(0.2f);
    ASSERT_EQ(spawner->TotalSpawnedCustomers(), 1);
    // The newcomer may already be the current actor or may still be walking to its place, so both
    // are tried.
    barkeep::QueueCustomer* first = queue.CurrentActor() ? queue.CurrentActor() : queue.WaitingActor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ActiveQueue(), &queue);
    EXPECT_EQ(first->ExitPoint(), &exitPoint->GetTransform());
    // About 7.1 s have now passed, enough for seven spawns without the cap. With no table nobody
    // can leave the line, so the total stays at 2.
    Seconds(6.0f);
    EXPECT_EQ(spawner->TotalSpawnedCustomers(), 2) << "capped at 2 in the line";
    EXPECT_EQ(spawner->CurrentCustomerCount(), 2);
    ASSERT_TRUE(first->Customer()->IsWaitingAvailableSeat()) << "no table yet: the front waits";

    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 1);
    // The table's first frame hands its seat to the front customer, who leaves the line; the
    // spawner's update of that same frame fills the place (its timer ran on at the cap).
    Steps(1);
    EXPECT_EQ(t.seats[0]->Customer(), first->Customer());
    EXPECT_EQ(spawner->TotalSpawnedCustomers(), 3);
    EXPECT_EQ(spawner->CurrentCustomerCount(), 2);
    // Three more intervals pass with the line full again and the only seat taken, so no fourth
    // customer may appear.
    Seconds(3.0f);
    EXPECT_EQ(spawner->TotalSpawnedCustomers(), 3);
}

TEST_F(SpawnerTest, TemplateCustomerWalksSitsAndOrders) {
    MakeGlassOrderable();
    // The table exists before the customer does, so a free seat is ready when it reaches the
    // front.
    BarTableParts t = MakeTable({5.0f, 0.0f, 5.0f}, 2);
    // Spawns directly, without waiting for the interval. The spawner's own timer still runs during
    // the steps below, so more customers may follow.
    barkeep::QueueCustomer* customer = spawner->SpawnCustomer();
    ASSERT_NE(customer, nullptr);
    EXPECT_LT(glm::distance(customer->GetTransform().Position(), spawnPoint->GetTransform().Position()), 0.01f);
    ASSERT_TRUE(StepUntil([&] { return t.seats[0]->SeatState() == barkeep::SeatBase::SeatStates::HasCustomer; }));
    EXPECT_TRUE(t.seats[0]->NeedsResource);
    EXPECT_EQ(t.seats[0]->RequestedDrink(), glass);
    auto* animator = customer->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("Sit"));
    // The fixture's controller has no state called "Sit", so this also shows that the template
    // brings its own controller.
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Sit");
    EXPECT_EQ(LogCount("CharAnimatorManager"), 0u);
    EXPECT_EQ(LogCount("Customer:"), 0u);
}

TEST_F(SpawnerTest, EntranceTemplatePlacesItsLineWhereItStands) {
    engine::Template* entrance = content.LoadTemplate("bar/customers/Entrance.template.json");
    ASSERT_NE(entrance, nullptr);
    const glm::quat yaw = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The yaw turns local +z to world +x. The line runs locally from z = 0.5 to z = 5, so from the
    // root at (4, 0, -6) it has to reach from (4.5, 0, -6) to (9, 0, -6). A path that ignored the
    // root's pose would fail the distance checks.
    engine::SceneObject* root = engine::Instantiate(*entrance, nullptr, {glm::vec3(4, 0, -6), yaw});
    ASSERT_NE(root, nullptr);
    barkeep::Queue* line = nullptr;
    // Looks at direct children only. If several had a line the last would be used; if none has,
    // the assertion below stops the test.
    for (engine::Transform* child : root->GetTransform().Children())
        if (auto* q = child->Owner().GetComponent<barkeep::Queue>()) line = q;
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->Path().Length(), 4.5f, 1e-3f);
    const glm::vec3 start = root->GetTransform().TransformPoint({0, 0, 0.5f});
    EXPECT_LT(glm::distance(line->Path().PointAtDistance(0.0f), start), 1e-3f) << "drawn in the line's own space";
    // Index 0 is the front place, at the far end of the path: 0.5 plus the length of 4.5 gives z =
    // 5.
    EXPECT_LT(glm::distance(line->GetActorPositionByIndex(0), root->GetTransform().TransformPoint({0, 0, 5.0f})), 0.01f);

    Seconds(6.1f);
    ASSERT_TRUE(line->CurrentActor() || line->WaitingActor(0)) << "the entrance's spawner sent a customer in";
    EXPECT_EQ(LogCount("CustomerSpawner"), 0u);
}

// A customer finishing in a toilets line after its seat does not free a second place.
TEST_F(SpawnerTest, FinishingInAToiletsLineDoesNotLowerTheCountAgain) {
    MakeGlassOrderable();
    MakeTable({5.0f, 0.0f, 5.0f}, 1);
    Seconds(1.1f);
    ASSERT_EQ(spawner->TotalSpawnedCustomers(), 1);
    barkeep::QueueCustomer* first = queue.CurrentActor() ? queue.CurrentActor() : queue.WaitingActor(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(StepUntil([&] { return first->Customer()->SelectedSeat() != nullptr; }));
    // One more interval, so that somebody stands in the entrance line. With a count of zero the
    // comparison at the end would prove little.
    Seconds(1.1f);
    const int inLine = spawner->CurrentCustomerCount();
    ASSERT_GT(inLine, 0) << "the seated one left the count; the next ones are in line";

    engine::SceneObject& toilets = world.CreateObject("Toilets");
    // Inactive until the complex has been given its line, as with the fixture's own objects.
    toilets.SetActive(false);
    barkeep::Queue& toiletLine = toilets.AddComponent<barkeep::Queue>();
    toiletLine.SetPath(engine::BezierPath::FromVertices({{0.0f, 0.0f, 10.0f}, {4.0f, 0.0f, 10.0f}}));
    toilets.AddComponent<barkeep::ToiletsComplex>().Configure({nullptr, &toiletLine, nullptr});
    toilets.SetActive(true);
    barkeep::CustomerBase::ToiletTiming timing;
    // A probability of 100 takes chance out of the decision, so the call below has to succeed
    // every time.
    timing.toiletProbability = 100;
    first->Customer()->ConfigureToilets(timing);
    ASSERT_TRUE(first->Customer()->TryGoToiletsComplex());
    first->FinishActing();  // as it does on taking a toilet
    // No step has run since the count was stored, so the spawner has had no update that could hide
    // a drop by adding a customer. A difference could only come from the calls in between.
    EXPECT_EQ(spawner->CurrentCustomerCount(), inLine);
}

}  // namespace
}  // namespace customers_test
