// Anger: a fight at a table ended by slaps or by the bodyguard, the lone angry customer's run,
// broken tables and their repair, and glasses that must survive it all.

#include <glm/geometric.hpp>

#include "CustomersFixture.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/fighting/FightCamera.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/fighting/GlobalAngryPointsManager.h"
#include "game/bar/staff/Bodyguard.h"
#include "game/bar/staff/CustomerSlapper.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace customers_test {
namespace {

using barkeep::CustomerBase;
using barkeep::SeatBase;
using States = SeatBase::SeatStates;
using Reason = CustomerBase::LeaveReason;

// Plays out anger from the moment a seated customer loses patience to the moment it leaves.
// Customers come in through one queue and sit at tables that have a fighting point; a test then
// ends a customer's patience by hand and fixes the random draw that chooses between a fight and a
// broken table. From there a player, a bodyguard or the customer's own run brings the anger to its
// end. Departures and camera shots are collected from static events, so tests can check their
// order and number.
class AngerTest : public CustomersTest {
protected:
    barkeep::Queue* queue = nullptr;
    // Kept in the order the events arrive, which the tests rely on when they check who left first.
    std::vector<std::pair<CustomerBase*, Reason>> leaving;
    engine::EventToken leavingToken;
    int shots = 0;
    engine::EventToken shotToken;
    barkeep::GlobalAngryPointsManager* points = nullptr;
    engine::SceneObject* takePoint = nullptr;

    void SetUp() override {
        MakeGlassOrderable();
        queue = &MakeQueue(-10.0f, -2.0f);
        leavingToken = CustomerBase::CustomerLeaving().Subscribe(
            [this](CustomerBase* c, Reason reason) { leaving.emplace_back(c, reason); });
        shotToken = barkeep::FightCamera::ShotRequested().Subscribe(
            [this](const glm::vec3&, const barkeep::AttentionShotSettings&) { ++shots; });
        engine::SceneObject& root = world.CreateObject("Angry Points");
        engine::SceneObject& parent = world.CreateObject("Points", &root.GetTransform());
        // Four points in a row at x = -6, -2, 2 and 6, all at z = -6, for angry customers to run
        // between.
        for (int i = 0; i < 4; ++i)
            world.CreateObject("Point " + std::to_string(i), &parent.GetTransform())
                .GetTransform()
                .SetPosition({-6.0f + 4.0f * static_cast<float>(i), 0.0f, -6.0f});
        // A child of the root and not of the points' parent, so the place where the bodyguard
        // takes customers is not among the points they run to.
        takePoint = &world.CreateObject("Take Point", &root.GetTransform());
        takePoint->GetTransform().SetPosition({-12.0f, 0.0f, -8.0f});
        points = &root.AddComponent<barkeep::GlobalAngryPointsManager>();
        points->Configure(&takePoint->GetTransform(), &parent.GetTransform());
    }
    void TearDown() override {
        // The events are static and outlive the fixture while the handlers capture this, so both
        // must be removed here or a later test would call into a destroyed object.
        CustomerBase::CustomerLeaving().Unsubscribe(leavingToken);
        barkeep::FightCamera::ShotRequested().Unsubscribe(shotToken);
    }

    // A table with a fighting point (two spots 1.5 m in front of it), a service zone collider
    // and a stand point for angry customers from elsewhere.
    BarTableParts MakeFightTable(const glm::vec3& position, int seats = 2) {
        BarTableParts t = MakeTable(position, seats);
        engine::SceneObject& fp = world.CreateObject("Fighting Point", &t.root->GetTransform());
        fp.GetTransform().SetLocalPosition({0.0f, 0.0f, -2.0f});
        engine::SceneObject& spots = world.CreateObject("Spots", &fp.GetTransform());
        // The spots are 1.2 m apart, which is the distance the first fight test expects between
        // the two fighters.
        for (float x : {-0.6f, 0.6f})
            world.CreateObject("Spot", &spots.GetTransform()).GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        auto& point = fp.AddComponent<barkeep::FightingPoint>();
        point.Configure(&spots.GetTransform(), nullptr, &Effect(fp, "Fight Stars", true));
        // The service zone made by MakeTable is found by its name. If that name changed, the loop
        // would match nothing and the table would silently stay without this collider.
        for (engine::Transform* child : t.root->GetTransform().Children()) {
            if (child->Owner().Name() != "Service Zone") continue;
            child->SetLocalPosition({0.0f, 0.0f, -1.2f});
            auto& box = child->Owner().AddComponent<engine::BoxCollider>();
            box.SetTrigger(true);
            box.SetSize({2.0f, 1.0f, 1.0f});
        }
        t.table->SetFightingPoint(&point);
        return t;
    }
    static barkeep::FightingPoint* PointOf(const BarTableParts& t) { return t.table->GetFightingPoint(); }

    // A customer with a kick zone (1 m round) that takes two kicks to calm.
    CustomerParts Arrive(const std::string& name, bool canStress = false) {
        CustomerBase::Timing timing;
        // Patience is off by default so that a customer does not turn angry at a random moment;
        // the tests call CompleteStressing() when they want it to happen.
        timing.canStress = canStress;
        timing.stressingTimeRange = {1, 2};
        // Long enough that a served customer is still holding its glass when a test interferes
        // with it.
        timing.drinkingTime = 30.0f;
        // Each arrival starts 1 m further along z than the one before, so customers do not appear
        // on top of each other.
        CustomerParts p = MakeCustomer(name, {-14.0f, 0.0f, static_cast<float>(arrived++)}, timing);
        engine::SceneObject& zone = world.CreateObject("Kick Zone", &p.object->GetTransform());
        // The zone is built switched off. A customer that has just turned angry cannot be kicked
        // until its zone is turned on, which one of the tests measures.
        zone.SetActive(false);
        zone.AddComponent<engine::SphereCollider>().SetTrigger(true);
        zone.GetComponent<engine::SphereCollider>()->SetRadius(1.0f);
        auto& trigger = zone.AddComponent<barkeep::SimpleTrigger>();
        trigger.SetTriggerType(barkeep::TriggerType::Component);
        // The visitor is matched by a component name held in a string, which the compiler does not
        // check: renaming the class means changing this line too.
        trigger.SetStringValue("CustomerKickerBase");
        trigger.SetUseDesignerEvents(false);
        CustomerBase::AngerSetup anger;
        anger.madParticle = &Effect(*p.object, "Mad", true);
        anger.slapHitParticle = &Effect(*p.object, "Slap Hit", false);
        anger.kickTrigger = &trigger;
        anger.kickReceiveCountToStopAngriness = 2;
        anger.waitSecondsOnRandomAngryPoint = 0.2f;
        p.customer->ConfigureAnger(anger);
        queue->Join(p.queueCustomer);
        p.queueCustomer->SetActiveQueue(queue);
        return p;
    }
    int arrived = 0;

    // A particle system on a new child of `parent`, played by code only: one burst of 4, looping
    // or not.
    engine::render::ParticleSystem& Effect(engine::SceneObject& parent, const std::string& name, bool looping) {
        engine::SceneObject& o = world.CreateObject(name, &parent.GetTransform());
        engine::render::ParticleSettings settings;
        // Without this the effects would start by themselves, and the check that a calm customer
        // does not fume would fail.
        settings.playOnEnable = false;
        settings.looping = looping;
        settings.duration = 0.3f;
        // Particles live 0.4 s, so an effect that has stopped emitting is empty after a wait of
        // 0.5 s. A single burst shows as exactly 4 live particles.
        settings.lifetime = 0.4f;
        return o.AddComponent<engine::render::ParticleSystem>(settings, std::vector<engine::render::ParticleBurst>{{0.0f, 4}});
    }

    // The next coin the game draws (a fight, 1, or a broken table, 0) is `want`.
    static void ForceNextCoin(int want) {
        for (;;) {
            // The state is saved before each draw. If 1 is wanted and the generator would give 0,
            // 0, 1, the two zeros are used up and the state before the third draw is restored, so
            // the game's next draw is the 1.
            const engine::RandomState before = engine::Random::State();
            if (engine::Random::Range(0, 2) == want) {
                // Rewinding puts the wanted value back in front. Any other draw from this
                // generator would use it up, so call this directly before the action that tosses
                // the coin.
                engine::Random::SetState(before);
                return;
            }
        }
    }

    barkeep::CustomerSlapper& MakePlayer(const glm::vec3& position) {
        engine::SceneObject& o = world.CreateObject("Player");
        // The object stays inactive until the slapper is configured, so it does not run for even a
        // frame with default delays.
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
        auto& slapper = o.AddComponent<barkeep::CustomerSlapper>();
        slapper.SetIsPlayer(true);
        barkeep::CustomerSlapper::Setup setup;
        // A full slap cycle takes 0.1 s + 0.4 s = 0.5 s. The kick timing in the tests depends on
        // this sum.
        setup.prepareDelaySecondsAfterSlap = 0.1f;
        setup.delaySecondsAfterSlap = 0.4f;
        setup.delaySecondsAfterFinalSlap = 0.2f;
        slapper.Configure(setup);
        o.SetActive(true);
        return slapper;
    }

    barkeep::Bodyguard& MakeBodyguard(const glm::vec3& position) {
        engine::SceneObject& o = world.CreateObject("Bodyguard");
        // Inactive until everything is attached, so the bodyguard wakes with its walker, collider
        // and carry points already set.
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        auto& agent = o.AddComponent<engine::nav::NavMeshAgent>();
        agent.SetSpeed(5.0f);
        agent.SetAcceleration(50.0f);
        agent.SetRadius(0.3f);
        agent.SetStoppingDistance(0.05f);
        auto& walker = o.AddComponent<barkeep::CharacterControllerDestination>();
        walker.SetAgent(&agent);
        walker.BaseMoveSpeedReference().SetValue(5.0f);
        auto& collider = o.AddComponent<engine::SphereCollider>();
        collider.SetTrigger(true);
        collider.SetRadius(0.4f);
        engine::SceneObject& carry = world.CreateObject("Carry Points", &o.GetTransform());
        // One spot for each fighter. The order matters: the first customer picked up hangs on the
        // first spot, the second on the other.
        for (float z : {0.2f, -0.2f})
            world.CreateObject("Spot", &carry.GetTransform()).GetTransform().SetLocalPosition({0.0f, 1.7f, z});
        auto& guard = o.AddComponent<barkeep::Bodyguard>();
        barkeep::Bodyguard::Setup setup;
        setup.controller = &walker;
        setup.collider = &collider;
        setup.carryPointsParent = &carry.GetTransform();
        guard.Configure(setup);
        o.SetActive(true);
        return guard;
    }

    size_t LeftFor(Reason reason) const {
        size_t n = 0;
        for (const auto& [c, r] : leaving) n += r == reason ? 1 : 0;
        return n;
    }

    // Two customers seated at one table, neither losing patience on its own.
    struct Pair {
        BarTableParts table;
        CustomerParts a, b;
    };
    Pair SeatTwo() {
        Pair p;
        p.table = MakeFightTable({5.0f, 0.0f, 5.0f});
        p.a = Arrive("A");
        p.b = Arrive("B");
        // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and
        // cannot be used in a function that returns a Pair. On a timeout the test goes on with
        // customers who are not seated.
        EXPECT_TRUE(StepUntil([&] {
            return p.table.seats[0]->SeatState() == States::HasCustomer &&
                   p.table.seats[1]->SeatState() == States::HasCustomer;
        }));
        return p;
    }
    // A's patience runs out and the coin says fight; both reach their spots.
    void StartFight(Pair& p) {
        // Set immediately before patience ends, since the coin is drawn from the shared generator
        // and anything in between could take the value.
        ForceNextCoin(1);
        p.a.customer->CompleteStressing();
        // IsFighting() turns true after the walk to the spots, later than the anger itself. A
        // failure here leaves only this helper, not the calling test.
        ASSERT_TRUE(StepUntil([&] { return p.a.customer->IsFighting() && p.b.customer->IsFighting(); }));
    }
};

TEST_F(AngerTest, FightFailsTheTableAndSlapsOnOneFighterCountForBoth) {
    Pair p = SeatTwo();
    ForceNextCoin(1);
    p.a.customer->CompleteStressing();
    barkeep::FightingPoint* point = PointOf(p.table);
    // The fight is claimed inside CompleteStressing(): the point is taken, the opponent is angry
    // and the seats are blocked before anyone has walked a step.
    EXPECT_TRUE(point->InFighting);
    EXPECT_TRUE(p.b.customer->IsAngry());
    for (SeatBase* seat : p.table.seats) EXPECT_EQ(seat->SeatState(), States::Blocked);
    Steps(1);
    EXPECT_FALSE(p.table.table->NeedsRepair()) << "a fight does not break the table";
    ASSERT_TRUE(StepUntil([&] { return p.a.customer->IsFighting() && p.b.customer->IsFighting(); }));
    EXPECT_TRUE(leaving.empty()) << "fighters do not run away";
    EXPECT_EQ(manager->AngryCustomers().size(), 2u);
    EXPECT_EQ(shots, 1) << "the first fight asks the attention camera for its shot";
    const float apart = glm::distance(p.a.object->GetTransform().Position(), p.b.object->GetTransform().Position());
    EXPECT_NEAR(apart, 1.2f, 0.2f) << "each on its own spot";

    // Created far from the table, so that no kick zone is touched until the test moves the player
    // in.
    barkeep::CustomerSlapper& player = MakePlayer({20.0f, 0.0f, 20.0f});
    int slaps = 0;
    engine::EventToken slapToken =
        barkeep::CustomerSlapper::SlapLanded().Subscribe([&slaps](barkeep::CustomerSlapper*, CustomerBase*) { ++slaps; });
    player.GetTransform().SetPosition(p.a.object->GetTransform().Position());
    ASSERT_TRUE(StepUntil([&] { return p.a.customer->KickReceiveCount() == 1; }, 0.5f));
    EXPECT_EQ(p.b.customer->KickReceiveCount(), 1) << "the opponent's count goes with it";
    EXPECT_EQ(p.a.customer->CustomerKicker(), &player);
    // One slap per prepare delay plus after-slap delay: the second kick comes 0.5 s later.
    Seconds(0.3f);
    EXPECT_EQ(p.a.customer->KickReceiveCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return p.a.customer->KickReceiveCount() == 2; }, 0.4f));
    EXPECT_EQ(p.b.customer->KickReceiveCount(), 2);
    EXPECT_TRUE(p.a.customer->AllKickReceived());
    EXPECT_TRUE(p.b.customer->AllKickReceived());
    // The second kick reaches the limit of 2 and ends the fight in the same step: the point and
    // the seats are free at once, while the fighters need up to another second to start leaving.
    EXPECT_FALSE(point->InFighting);
    EXPECT_TRUE(manager->AngryCustomers().empty());
    for (SeatBase* seat : p.table.seats) EXPECT_EQ(seat->SeatState(), States::Available) << "the seats free again";
    ASSERT_TRUE(StepUntil([&] { return leaving.size() == 2; }, 1.0f));
    EXPECT_EQ(LeftFor(Reason::Angry), 2u);
    EXPECT_EQ(slaps, 2) << "slaps are counted once, on the fighter in whose zone the player stands";
    // The handler holds a reference to the local slaps, so the subscription must not outlive this
    // function.
    barkeep::CustomerSlapper::SlapLanded().Unsubscribe(slapToken);

    // A later fight is not shown again.
    CustomerParts c = Arrive("C");
    Arrive("D");
    ASSERT_TRUE(StepUntil([&] {
        return p.table.seats[0]->SeatState() == States::HasCustomer &&
               p.table.seats[1]->SeatState() == States::HasCustomer;
    }));
    // The player is taken away before the second fight, so C and D are not slapped while the
    // camera shot is being checked.
    player.GetTransform().SetPosition({20.0f, 0.0f, 20.0f});
    ForceNextCoin(1);
    c.customer->CompleteStressing();
    ASSERT_TRUE(StepUntil([&] { return c.customer->IsFighting(); }));
    EXPECT_EQ(shots, 1);
}

TEST_F(AngerTest, PlayerWhoMovesFromOneFighterToTheOtherKeepsSlapping) {
    Pair p = SeatTwo();
    StartFight(p);
    // Beside the second fighter, on the side away from the first (out of its zone).
    const glm::vec3 bPos = p.b.object->GetTransform().Position();
    const glm::vec3 away = glm::normalize(bPos - p.a.object->GetTransform().Position());
    // The player stands 1.2 + 0.5 = 1.7 m from the first fighter. That fighter's zone (1 m) and
    // the player's collider (0.4 m) reach only 1.4 m together, so just the second fighter's zone
    // is touched.
    barkeep::CustomerSlapper& player = MakePlayer(bPos + away * 0.5f);
    ASSERT_TRUE(StepUntil([&] { return p.a.customer->KickReceiveCount() == 1; }, 0.5f));
    // The shared count rises for both fighters, but the kicker is recorded only for the one whose
    // zone the slapper has entered.
    EXPECT_EQ(p.a.customer->CustomerKicker(), nullptr) << "the slapper stands in the other fighter's zone";
    // Over to the first fighter before the next slap: the slapping goes on there.
    player.GetTransform().SetPosition(p.a.object->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 0.3f));
    ASSERT_TRUE(StepUntil([&] { return p.a.customer->AllKickReceived(); }, 2.0f));
    EXPECT_TRUE(p.b.customer->AllKickReceived());
    ASSERT_TRUE(StepUntil([&] { return leaving.size() == 2; }, 1.0f));
}

TEST_F(AngerTest, AngerFumesUntilCalmedTheFightThrowsStarsAndEachSlapShowsItsImpact) {
    Pair p = SeatTwo();
    CustomerBase* a = p.a.customer;
    CustomerBase* b = p.b.customer;
    engine::render::ParticleSystem* stars = PointOf(p.table)->Particle();
    EXPECT_FALSE(a->MadParticle()->IsPlaying());
    StartFight(p);
    for (CustomerBase* c : {a, b}) EXPECT_TRUE(c->MadParticle()->IsPlaying()) << "both fighters fume";
    EXPECT_TRUE(stars->IsPlaying());
    EXPECT_GT(stars->AliveCount(), 0u);
    // One second is longer than the 0.4 s a particle lives, so stars seen after it must come from
    // later bursts.
    Seconds(1.0f);
    EXPECT_GT(stars->AliveCount(), 0u) << "the stars keep coming while they fight";

    // Each slap lands on both fighters: both flinch with an impact, the first slap and the second.
    barkeep::CustomerSlapper& player = MakePlayer(a->GetTransform().Position());
    for (int kick = 1; kick <= 2; ++kick) {
        ASSERT_TRUE(StepUntil([&] { return a->KickReceiveCount() == kick; }, 1.0f));
        // The count goes up when the slap begins and the impact shows a little later, so at this
        // instant no impact particle may be alive.
        EXPECT_EQ(a->SlapHitParticle()->AliveCount(), 0u) << "the slap lands after the slapper's wind-up";
        ASSERT_TRUE(StepUntil([&] { return a->SlapHitParticle()->AliveCount() > 0; }, 0.3f)) << "slap " << kick;
        EXPECT_EQ(a->SlapHitParticle()->AliveCount(), 4u);
        EXPECT_EQ(b->SlapHitParticle()->AliveCount(), 4u);
        if (kick == 1) {
            EXPECT_TRUE(a->MadParticle()->IsEmitting()) << "one slap does not calm them";
            // The first impact has to fade before the next kick is counted, otherwise the zero
            // check at the top of the loop would see its old particles.
            Seconds(0.3f);
        }
    }
    // The final kick ends the fight: no more fuming or stars; what is in the air fades out.
    for (CustomerBase* c : {a, b}) EXPECT_FALSE(c->MadParticle()->IsEmitting());
    EXPECT_FALSE(stars->IsEmitting());
    Seconds(0.5f);
    EXPECT_EQ(stars->AliveCount(), 0u);
    EXPECT_EQ(a->MadParticle()->AliveCount(), 0u);
    (void)player;
}

TEST_F(AngerTest, BodyguardCarriesBothFightersOutAndDropsThemInTurn) {
    Pair p = SeatTwo();
    barkeep::Bodyguard& guard = MakeBodyguard({12.0f, 0.0f, 0.0f});
    Steps(1);
    StartFight(p);
    // The bodyguard has a single target, yet both fighters are marked as having one, since it will
    // carry them both.
    EXPECT_EQ(guard.TargetCustomer(), p.a.customer) << "the first fighter to arrive is sent the bodyguard";
    EXPECT_TRUE(p.a.customer->HasBodyguard());
    EXPECT_TRUE(p.b.customer->HasBodyguard());
    ASSERT_TRUE(StepUntil([&] { return guard.CarriedCount() == 2; }, 10.0f));
    EXPECT_EQ(p.a.customer->KickReceiveCount(), 2) << "the bodyguard ends the anger at once";
    EXPECT_EQ(p.b.customer->KickReceiveCount(), 2);
    EXPECT_FALSE(PointOf(p.table)->InFighting);
    // The carry points are the only child MakeBodyguard gives the guard, so index 0 finds them.
    // The spots below them fill in the order of pickup.
    engine::Transform* carry = guard.GetTransform().Children()[0];
    EXPECT_EQ(p.a.object->GetTransform().Parent(), carry->Children()[0]);
    EXPECT_EQ(p.b.object->GetTransform().Parent(), carry->Children()[1]);
    // A carried customer is moved by its parent transform, so its own navigation is off until it
    // is put down again.
    EXPECT_FALSE(p.a.agent->Enabled());
    EXPECT_TRUE(p.a.animator->GetBool("Laying"));
    EXPECT_TRUE(leaving.empty());

    ASSERT_TRUE(StepUntil([&] {
        return glm::distance(guard.GetTransform().Position(), takePoint->GetTransform().Position()) < 0.3f;
    }, 10.0f));
    // Nothing may be dropped 0.15 s after arrival, and the next wait ends at 0.45 s, which
    // brackets the expected 0.3 s. The same window is used for the second drop, counted from the
    // first.
    Seconds(0.15f);
    EXPECT_TRUE(leaving.empty());
    ASSERT_TRUE(StepUntil([&] { return leaving.size() == 1; }, 0.3f));
    EXPECT_EQ(leaving[0].first, p.a.customer) << "the first carried is dropped first, 0.3 s after arrival";
    // Being dropped undoes the carrying: no parent, navigation on again and no laying pose, so the
    // customer can walk out by itself.
    EXPECT_EQ(p.a.object->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(p.a.agent->Enabled());
    EXPECT_FALSE(p.a.animator->GetBool("Laying"));
    Seconds(0.15f);
    EXPECT_EQ(leaving.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return leaving.size() == 2; }, 0.3f));
    EXPECT_EQ(leaving[1].first, p.b.customer);
    EXPECT_FALSE(guard.InWorking());
    ASSERT_TRUE(StepUntil([&] { return glm::distance(guard.GetTransform().Position(), guard.RestingPoint()) < 0.3f; },
                          10.0f));
}

TEST_F(AngerTest, FighterWhoseOpponentIsGoneStopsFightingAndLeaves) {
    Pair p = SeatTwo();
    StartFight(p);
    // The opponent vanishes without a kick being given, so the remaining fighter must end the
    // fight on its own, free both seats and still count as leaving angry.
    world.Destroy(*p.b.object);
    ASSERT_TRUE(StepUntil([&] { return !leaving.empty(); }, 2.0f));
    EXPECT_EQ(leaving[0].first, p.a.customer);
    EXPECT_EQ(leaving[0].second, Reason::Angry);
    EXPECT_FALSE(PointOf(p.table)->InFighting);
    for (SeatBase* seat : p.table.seats) EXPECT_EQ(seat->SeatState(), States::Available);
    EXPECT_TRUE(manager->AngryCustomers().empty());
}

TEST_F(AngerTest, LoneAngryCustomerBreaksItsTableRunsToThreeOrFourPointsAndBreaksAnother) {
    // A single seat leaves A without an opponent, so no coin is needed: it breaks its table.
    BarTableParts first = MakeFightTable({5.0f, 0.0f, 5.0f}, 1);
    CustomerParts a = Arrive("A");
    ASSERT_TRUE(StepUntil([&] { return first.seats[0]->SeatState() == States::HasCustomer; }));
    // The second table is built after A has sat down, so A is certain to be at the first one. With
    // that only seat taken, C has to go to the second.
    BarTableParts second = MakeFightTable({-5.0f, 0.0f, 8.0f});
    CustomerParts c = Arrive("C");
    // C has no selected seat until one is offered, so the pointer is tested before its state is
    // read.
    ASSERT_TRUE(StepUntil([&] { return c.customer->SelectedSeat() && c.customer->SelectedSeat()->SeatState() == States::HasCustomer; }));
    ASSERT_EQ(c.customer->SelectedSeat()->OwnerTable(), second.table);

    std::vector<glm::vec3> visited;
    a.customer->ActionOnCustomerChangedAngryPoint.Subscribe([&visited](glm::vec3 p) { visited.push_back(p); });
    int broken = 0;
    engine::EventToken brokenToken = CustomerBase::TableBrokenByCustomer().Subscribe([&broken](CustomerBase*) { ++broken; });
    a.customer->CompleteStressing();  // no opponent at its table: it breaks it
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(first.seats[0]->SeatState(), States::Blocked);
    // The break is announced and the seat blocked inside CompleteStressing(), but the table is
    // checked for needing repair after two more steps.
    Steps(2);
    EXPECT_TRUE(first.table->NeedsRepair());
    EXPECT_FALSE(first.seats[0]->IsAvailable()) << "the broken table gives no seats";
    // The customer stamps about for between 3 and 4 seconds: the kick zone is still off after 3 s
    // and must come on within the next one.
    Seconds(3.0f);
    EXPECT_FALSE(a.customer->KickZoneOn()) << "stamping about first";
    ASSERT_TRUE(StepUntil([&] { return a.customer->KickZoneOn(); }, 1.0f));
    EXPECT_EQ(manager->AngryCustomers().size(), 1u);
    const int points = a.customer->AngryPointsCount();
    EXPECT_TRUE(points == 2 || points == 3);

    ASSERT_TRUE(StepUntil([&] { return broken == 2; }, 40.0f));
    // The count read above is 2 or 3 and one more point is visited than it says, which makes 3 or
    // 4 stops in all. Breaking the second table ends the run.
    EXPECT_EQ(visited.size(), static_cast<size_t>(points + 1));
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]) << "never the same point twice";
    ASSERT_TRUE(StepUntil([&] { return leaving.size() == 2; }, 3.0f));
    // A is recorded before C: the angry customer leaves first and the one whose table it broke
    // runs off after it.
    EXPECT_EQ(leaving[0].first, a.customer);
    EXPECT_EQ(leaving[0].second, Reason::Angry);
    EXPECT_EQ(leaving[1].first, c.customer);
    EXPECT_EQ(leaving[1].second, Reason::RanAway) << "the other table's customer runs";
    EXPECT_TRUE(manager->AngryCustomers().empty());
    Steps(2);
    EXPECT_TRUE(second.table->NeedsRepair());
    CustomerBase::TableBrokenByCustomer().Unsubscribe(brokenToken);

    // The player's repairman fixes a broken table from its service zone, brooming meanwhile.
    engine::SceneObject& r = world.CreateObject("Repairman");
    r.SetActive(false);
    r.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    engine::SceneObject& broom = world.CreateObject("Broom", &r.GetTransform());
    broom.SetActive(false);
    auto& repairman = r.AddComponent<barkeep::RepairmanPlayer>();
    repairman.SetBroomObject(&broom);
    r.SetActive(true);
    // The offset matches the -1.2 m at which MakeFightTable puts the service zone, so the
    // repairman stands inside the collider.
    r.GetTransform().SetPosition(first.table->TriggerPoint() + glm::vec3(0.0f, 0.0f, -1.2f));
    ASSERT_TRUE(StepUntil([&] { return repairman.IsBrooming(); }, 2.0f));
    EXPECT_TRUE(broom.ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !first.table->NeedsRepair(); }, 3.0f));
    EXPECT_FALSE(repairman.IsBrooming());
    EXPECT_FALSE(broom.ActiveSelf());
    EXPECT_EQ(first.seats[0]->SeatState(), States::Available);
}

TEST_F(AngerTest, TableBrokenWhileAGlassFliesToItSendsTheGlassBackToItsPool) {
    Pair p = SeatTwo();
    barkeep::BarResourceObject* flying = NewGlass(barkeep::ResourceState::Full);
    p.table.seats[1]->ReceiveResource(flying);
    // Two steps put the delivery under way without letting the glass land, so the break catches it
    // in the air.
    Steps(2);
    ASSERT_EQ(flying->GetTransform().Parent() != nullptr, true);
    // A 0 breaks the table although an opponent is sitting there.
    ForceNextCoin(0);
    p.a.customer->CompleteStressing();
    // The seat lets go of the glass inside CompleteStressing(), with no step in between.
    EXPECT_EQ(p.table.seats[1]->ResourceObject(), nullptr);
    EXPECT_FALSE(flying->GetObject().ActiveSelf()) << "back in its pool";
    // These steps give a leftover tween the chance to move or reactivate the glass, which would
    // show if it had not been stopped.
    Steps(30);
    EXPECT_FALSE(flying->GetObject().ActiveSelf()) << "no delivery tween brings it back";
    EXPECT_EQ(p.b.customer->IsDrinking(), false);
    ASSERT_TRUE(StepUntil([&] { return LeftFor(Reason::RanAway) == 1; }, 2.0f));
}

TEST_F(AngerTest, DestroyedCustomerHoldingAGlassGivesItBackAndFreesItsSeat) {
    BarTableParts t = MakeFightTable({5.0f, 0.0f, 5.0f});
    CustomerParts a = Arrive("A");
    ASSERT_TRUE(StepUntil([&] { return t.seats[0]->SeatState() == States::HasCustomer; }));
    barkeep::BarResourceObject* glassObject = NewGlass(barkeep::ResourceState::Full);
    t.seats[0]->ReceiveResource(glassObject);
    ASSERT_TRUE(StepUntil([&] { return a.customer->IsDrinking(); }));
    // The hand is found by its position among the children MakeCustomer creates. The kick zone and
    // effects are added after them and do not shift the index; a new child placed earlier would.
    engine::Transform* hand = a.object->GetTransform().Children()[1];
    ASSERT_TRUE(StepUntil([&] { return glassObject->GetTransform().Parent() == hand; }, 2.0f)) << "in the hand";
    // A handle can be asked whether its object still exists. The raw pointer could not tell if the
    // glass had been destroyed along with the customer's hand.
    engine::Handle<barkeep::BarResourceObject> handle(glassObject);
    world.Destroy(*a.object);
    Steps(2);
    ASSERT_TRUE(handle.IsAlive()) << "the glass outlives the customer";
    EXPECT_FALSE(glassObject->GetObject().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(t.seats[0]->ResourceObject(), nullptr);
    EXPECT_EQ(t.seats[0]->SeatState(), States::Available) << "the seat frees for the next customer";
    // Getting the same pointer back shows that the glass was really returned as free and not
    // merely hidden.
    EXPECT_EQ(NewGlass(barkeep::ResourceState::Full), glassObject) << "and the pool hands it out again";
}

}  // namespace
}  // namespace customers_test
