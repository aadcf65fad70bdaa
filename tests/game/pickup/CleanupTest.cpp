/*
 * Tests the stations that take dirty glasses from carriers, and the lid that reacts to who stands
 * at them. A carrier is made far away and moved into a zone, the station lists it if it has
 * something to give, and at a fixed interval a glass is taken and thrown to the station's point.
 * Landing is what raises the received event, returns the glass to its pool and, at the dishwasher,
 * pays. Station events go to a shared journal, so tests can check their number and order. Steps
 * last 0.02 s.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PickupFixture.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/bar/cleanup/TrashBinOpenClose.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/carrying/ResourceCarrierBase.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace {

using barkeep::BarResourceObject;
using barkeep::ResourceState;

// Gives the carrier base empty reactions, which is enough for filling and emptying a tray.
class TestCarrier : public barkeep::ResourceCarrierBase {
public:
    void ActionOnMaxCapacity() override {}
    void ActionOnHandsNotFree() override {}
    void ActionOnExitTrigger() override {}
};

class CleanupTest : public pickup_test::PickupTest {
protected:
    // Seconds between two takings, followed below by the seconds a thrown glass flies. A glass
    // therefore lands about 0.7 s after its carrier arrives.
    static constexpr float kInterval = 0.5f;
    static constexpr float kThrow = 0.2f;
    barkeep::BarManager* manager = nullptr;
    std::vector<std::string> journal;

    void SetUp() override {
        PickupTest::SetUp();
        // Made before any station, so a station that starts later can be found through the
        // manager.
        manager = &world.CreateObject("Bar Manager").AddComponent<barkeep::BarManager>();
    }
    // The stations' listeners write to the journal, which goes before the world does.
    void TearDown() override { world.DestroyAllObjects(); }

    // A 2x1x2 zone at `position` whose trigger takes every collider on layer 0.
    template <class TReceiver>
    TReceiver& Station(const std::string& name, const glm::vec3& position,
                       const std::function<void(TReceiver&, engine::SceneObject&)>& extra = {}) {
        // The zone comes back inactive and stays so until the end. Trigger, curve, throw and
        // listeners are all in place before the receiver first wakes up.
        engine::SceneObject& o = InactiveZone(name, position);
        auto& trigger = o.AddComponent<barkeep::SimpleTrigger>();
        trigger.SetTriggerType(barkeep::TriggerType::Layer);
        engine::SceneObject& point = world.CreateObject(name + " Point", &o.GetTransform());
        auto& receiver = o.AddComponent<TReceiver>();
        // A constant curve gives the same interval at any point, so tests can count takings with a
        // single number.
        receiver.Configure(&trigger, &point.GetTransform(), ResourceState::Dirty,
                           engine::AnimationCurve::Constant(0.0f, 100.0f, kInterval));
        barkeep::ObjectJumpTweenSettings jump;
        jump.Duration = kThrow;
        receiver.SetThrow(jump);
        // The name is copied into each listener, because the parameter is gone by the time the
        // events are raised.
        receiver.CarrierTriggered().Subscribe([this, name] { journal.push_back(name + " triggered"); });
        receiver.AllCarriersExited().Subscribe([this, name] { journal.push_back(name + " all exited"); });
        receiver.ResourceReceived().Subscribe([this, name] { journal.push_back(name + " received"); });
        // The caller's last chance to add parts, such as money or a lid, while the object is still
        // inactive.
        if (extra) extra(receiver, o);
        o.SetActive(true);
        return receiver;
    }

    // A carrier far away holding glasses in the given states (bottom to top, one column).
    TestCarrier& Carrier(const std::string& name, const std::vector<ResourceState>& glasses) {
        engine::SceneObject& o = Character(name);
        engine::SceneObject& column = world.CreateObject(name + " Column", &o.GetTransform());
        auto& stack = column.AddComponent<barkeep::SingleColumnResourceStack>();
        // Travel of 0.01 s is shorter than one step, so glasses are settled on the tray before a
        // test moves the carrier.
        barkeep::ObjectTravelTweenSettings quick;
        quick.Duration = 0.01f;
        quick.RotationDuration = 0.01f;
        stack.SetReceiveAnimationSettings(quick);
        auto& tray = o.AddComponent<barkeep::FakeMultiStack>();
        tray.SetColumns({&stack});
        auto& carrier = o.AddComponent<TestCarrier>();
        carrier.Configure(&tray, nullptr, nullptr);
        carrier.SetCanInteract(true);
        for (ResourceState s : glasses) carrier.ReceiveResourceObject(barkeep::BarResourceObjectPool::Get(glass, s));
        return carrier;
    }

    static void MoveTo(barkeep::ResourceCarrierBase& c, const glm::vec3& p) { c.GetTransform().SetPosition(p); }
    // The carriers of these tests hold a single kind of resource, so the state is enough to tell
    // their glasses apart.
    static int Count(const barkeep::ResourceCarrierBase& c, ResourceState s) {
        return c.GetObjectCountByResource(nullptr, s);
    }
    int Entries(const std::string& line) const { return static_cast<int>(std::count(journal.begin(), journal.end(), line)); }
};

TEST_F(CleanupTest, EachTickTakesOneDirtyGlassFromEveryCarrierAndEachWashedGlassPaysItsMoney) {
    engine::SceneObject& pile = world.CreateObject("Money Pile");
    // Hides the fixture's member of the same name: in this test, money is the pile and not the
    // resource.
    auto& money = pile.AddComponent<barkeep::MultiColumnResourceStack>();
    money.SetVisibleCapacity(false, 0);
    auto& washer = Station<barkeep::DishWasher>("Washer", {0, 0.5f, 0}, [&](barkeep::DishWasher& d, engine::SceneObject&) {
        d.SetMoney(&money, 3);
    });
    EXPECT_EQ(manager->GetRandomDishwasher(), &washer);
    // The full glass lies between two dirty ones, so the station has to reach past it to get the
    // lower one.
    TestCarrier& a = Carrier("A", {ResourceState::Dirty, ResourceState::Full, ResourceState::Dirty});
    TestCarrier& b = Carrier("B", {ResourceState::Dirty, ResourceState::Dirty});
    Steps(2);
    MoveTo(a, {0, 0.5f, 0});
    MoveTo(b, {0.3f, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(washer.Carriers().size(), 2u);
    EXPECT_EQ(Entries("Washer triggered"), 2);

    Steps(20);  // 0.4 s in use: not yet
    EXPECT_EQ(Count(a, ResourceState::Dirty) + Count(b, ResourceState::Dirty), 4);
    // 26 steps since the carriers came in are 0.52 s, one interval. Both lose a glass in the same
    // tick instead of taking turns.
    Steps(6);  // past 0.5 s: one from each
    EXPECT_EQ(Count(a, ResourceState::Dirty), 1);
    EXPECT_EQ(Count(b, ResourceState::Dirty), 1);
    EXPECT_EQ(money.ObjectCount(), 0);  // paid when the glasses land
    // Another 0.24 s covers the 0.2 s throw. Two glasses at 3 each give 6 money objects, and the
    // glasses are back in their pool.
    Steps(12);
    EXPECT_EQ(Entries("Washer received"), 2);
    EXPECT_EQ(money.ObjectCount(), 6);
    for (const auto& h : money.GetObjectList()) EXPECT_EQ(h->Value(), 1);
    EXPECT_EQ(FreeGlasses(), 2u);

    // Now at about 1.36 s: the second tick came at 1.0 s and its glasses landed at 1.2 s, while a
    // third is not due before 1.5 s. Four glasses at 3 each make 12.
    Steps(30);  // the next tick, then its landings
    EXPECT_EQ(Count(a, ResourceState::Dirty) + Count(b, ResourceState::Dirty), 0);
    EXPECT_EQ(Count(a, ResourceState::Full), 1);  // the drink stays on the tray
    EXPECT_EQ(Entries("Washer received"), 4);
    EXPECT_EQ(money.ObjectCount(), 12);
    EXPECT_EQ(FreeGlasses(), 4u);

    // A disabled dishwasher is no longer offered by the manager, and with no other one left the
    // answer is null.
    washer.SetEnabled(false);
    EXPECT_EQ(manager->GetRandomDishwasher(), nullptr);
}

TEST_F(CleanupTest, TheLidOpensOnceForQualifyingCarriersAndClosesWhenTheLastListedOneLeaves) {
    // Both pointers are filled by the callback, which Station runs before it returns, so they can
    // be used right after the call.
    barkeep::TrashBinOpenClose* lid = nullptr;
    engine::SceneObject* cap = nullptr;
    auto& bin = Station<barkeep::TrashBin>("Bin", {0, 0.5f, 0}, [&](barkeep::TrashBin& b, engine::SceneObject& o) {
        engine::SceneObject& body = world.CreateObject("Body", &o.GetTransform());
        cap = &world.CreateObject("Cap", &body.GetTransform());
        lid = &o.AddComponent<barkeep::TrashBinOpenClose>();
        lid->Configure(&b, &body.GetTransform(), &cap->GetTransform());
        lid->SetAngles({-90, 0, 0}, {0, 0, 0});
        lid->SetTimes(0.1f, 0.1f);
    });
    EXPECT_EQ(manager->GetRandomTrashBin(), &bin);
    TestCarrier& drinks = Carrier("Drinks", {ResourceState::Full});
    TestCarrier& first = Carrier("First", {ResourceState::Dirty, ResourceState::Dirty, ResourceState::Dirty});
    TestCarrier& second = Carrier("Second", {ResourceState::Dirty});
    bin.CanInteract().SetValue(false);  // the lid works while nothing is taken
    Steps(1);

    MoveTo(drinks, {0, 0.5f, 0});
    // A carrier without dirty glasses is not listed by the bin even though it stands in the zone,
    // and the lid follows the list and not the trigger.
    Steps(5);
    EXPECT_TRUE(bin.Carriers().empty());
    EXPECT_FALSE(lid->Opened());
    EXPECT_FALSE(tweens->IsTweening(lid->GetObject().Id()));

    MoveTo(first, {0, 0.5f, 0});
    Steps(1);
    // The state flips as soon as the animation starts. The angle is checked 15 steps (0.3 s)
    // later, well after the 0.1 s movement.
    EXPECT_TRUE(lid->Opened());
    EXPECT_TRUE(tweens->IsTweening(lid->GetObject().Id()));
    Steps(15);
    // Compared as a difference of angles because -90 may be read back as 270 degrees, which is the
    // same rotation.
    EXPECT_NEAR(engine::DeltaAngle(cap->GetTransform().LocalEulerAngles().x, -90.0f), 0.0f, 0.1f);

    MoveTo(second, {0.3f, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(bin.Carriers().size(), 2u);
    EXPECT_FALSE(tweens->IsTweening(lid->GetObject().Id()));  // already open: no second animation

    // 1.2 s is more than two intervals, so with interaction allowed glasses would have gone by
    // now.
    Steps(60);
    EXPECT_EQ(Count(first, ResourceState::Dirty), 3);  // _canInteract false: nothing taken
    EXPECT_EQ(Entries("Bin received"), 0);

    MoveTo(first, {50, 0.5f, 50});
    Steps(1);
    // The second carrier is still listed, so the first one leaving does not close the lid.
    EXPECT_TRUE(lid->Opened());
    MoveTo(second, {50, 0.5f, 50});
    MoveTo(drinks, {50, 0.5f, 50});  // never listed: its exit changes nothing
    Steps(1);
    EXPECT_FALSE(lid->Opened());
    EXPECT_EQ(Entries("Bin all exited"), 1);
    Steps(15);
    EXPECT_NEAR(engine::DeltaAngle(cap->GetTransform().LocalEulerAngles().x, 0.0f), 0.0f, 0.1f);
    // The complete journal also shows what is absent: no entry for the carrier with the full
    // glass, and no exit entry when the first of the two left.
    EXPECT_EQ(journal, (std::vector<std::string>{"Bin triggered", "Bin triggered", "Bin all exited"}));
}

TEST_F(CleanupTest, ATrashBinTakesGlassesWithoutPaying) {
    // Without the extra callback the default is an empty function, which Station skips.
    auto& bin = Station<barkeep::TrashBin>("Bin", {0, 0.5f, 0});
    TestCarrier& carrier = Carrier("Carrier", {ResourceState::Dirty});
    Steps(1);
    MoveTo(carrier, {0, 0.5f, 0});
    // 0.8 s covers the wait of 0.5 s and the throw of 0.2 s.
    Steps(40);
    EXPECT_FALSE(carrier.HasResource());
    EXPECT_EQ(Entries("Bin received"), 1);
    EXPECT_EQ(FreeGlasses(), 1u);
    EXPECT_EQ(FreeMoney(), 0u);
    // A carrier is not dropped from the list when its last glass is taken; it stays until it
    // leaves the zone.
    EXPECT_EQ(bin.Carriers().size(), 1u);  // still inside
}

}  // namespace
