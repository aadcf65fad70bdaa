/*
 * Drives a payment zone that asks for two resources at once, step by step, and checks its delays,
 * its saving, its trigger detector and its display. A test builds the zone, hands it a payer
 * either directly through SetResourceSource or by moving a collider into its box, then steps the
 * world while objects are paid. Wallet amounts, collected amounts and event counters are compared
 * along the way. The zones share one save key, so what an earlier zone or an upload stored shapes
 * the next one that is built.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/SaveFixture.h"
#include "game/framework/collecting/MultiResourceCollector.h"
#include "game/framework/collecting/MultiResourceCollectorTriggerDetector.h"
#include "game/framework/collecting/MultiResourceCollectorUI.h"
#include "engine/ui/Text.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace {

using barkeep::MultiResourceCollector;
using barkeep::ResourceCollectorSaveData;

// A saved world with tweens, the money and gem pools, and one multi-resource zone asking 50
// money (no delay) and 30 gems (2 s delay), one object every 0.1 s per resource.
class MultiCollectorTest : public framework_tests::SaveTest {
protected:
    static constexpr float kStep = 0.02f;
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/collecting/fixtures"};
    // Takes assets in its initializer, so it must stay declared after it: members are built in
    // declaration order.
    engine::Content content{world, assets};
    barkeep::Resource* money = nullptr;
    barkeep::Resource* gems = nullptr;
    int completed = 0;
    int began = 0;

    void SetUp() override {
        framework_tests::SaveTest::SetUp();
        MakeHandler();
        MakeManager();
        money = assets.Load<barkeep::Resource>("Money.json");
        gems = assets.Load<barkeep::Resource>("Gems.json");
        ASSERT_TRUE(money && gems);
        money->InitializeValue(1000);
        gems->InitializeValue(1000);
        engine::SceneObject& pools = world.CreateObject("Pools");
        pools.SetActive(false);
        auto& pool = pools.AddComponent<barkeep::ResourceObjectPool>();
        pool.Configure(engine::TemplateRef(content.LoadTemplate("ResourceObject.template.json")), 4, 100);
        pool.SetKeys({money, gems});
        pools.SetActive(true);
    }

    // Converts to simulated time at 0.02 s a step: 50 steps are 1 s.
    void Steps(int n) { Frames(n, kStep); }

    // Builds a zone with money at index 0 and gems at index 1, the indices the tests use
    // throughout. The object stays inactive until it is configured and both counters are
    // subscribed, so events raised on activation would be counted too. The save key is fixed: a
    // second call, or one after an upload to that key, starts from the saved amounts.
    MultiResourceCollector& Zone() {
        engine::SceneObject& o = world.CreateObject("Multi Zone");
        o.SetActive(false);
        auto& zone = o.AddComponent<MultiResourceCollector>();
        engine::Transform& drop = world.CreateObject("Drop", &o.GetTransform()).GetTransform();
        zone.Configure("multiZone", {{money, 50, 0.1f, 0.0f}, {gems, 30, 0.1f, 2.0f}}, {&drop});
        zone.SetJumpTweenSettings({0.2f, 1.0f, engine::Ease::Linear, 1.0f, 1});
        zone.CollectCompleted.Subscribe([this] { ++completed; });
        zone.CollectBegan.Subscribe([this] { ++began; });
        o.SetActive(true);
        return zone;
    }

    barkeep::BasicResourceObjectSource& Payer(const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name);
        return o.AddComponent<barkeep::BasicResourceObjectSource>();
    }
};

TEST_F(MultiCollectorTest, DelaysRunPerResourceAndRestartWhenThePayerComesBack) {
    MultiResourceCollector& zone = Zone();
    auto& payer = Payer("Player");
    zone.SetResourceSource(&payer);
    EXPECT_TRUE(zone.IsCollecting());
    Steps(50);  // 1 s
    EXPECT_GT(zone.GetIndexCollectedAmount(0), 0);
    EXPECT_EQ(zone.GetIndexCollectedAmount(1), 0) << "gems wait 2 s";
    EXPECT_EQ(money->Amount(), 1000 - zone.GetIndexCollectedAmount(0)) << "paid as the objects appear";

    zone.SetResourceSource(nullptr);
    const int moneyPaid = zone.GetIndexCollectedAmount(0);
    Steps(100);
    EXPECT_EQ(zone.GetIndexCollectedAmount(0), moneyPaid) << "nothing without a payer";

    zone.SetResourceSource(&payer);  // the delays start again from 0
    // The two visits add up to 1 s + 1.5 s = 2.5 s, past the 2 s gem delay, so gems still at 0
    // prove that the delay restarted.
    Steps(75);                       // 1.5 s
    EXPECT_EQ(zone.GetIndexCollectedAmount(1), 0);
    // Money keeps its progress across the visits; only the delays start over.
    EXPECT_EQ(zone.GetIndexRemainingAmount(0), 0);
    EXPECT_TRUE(zone.IsIndexCollected(0));
    EXPECT_EQ(completed, 0);
    // 1.5 s + 1.2 s = 2.7 s into this visit.
    Steps(60);  // past 2 s: the gems come
    EXPECT_GT(zone.GetIndexCollectedAmount(1), 0);
    EXPECT_EQ(gems->Amount(), 1000 - zone.GetIndexCollectedAmount(1));
}

TEST_F(MultiCollectorTest, CompletionSavesAndDeactivatesAndASavedZoneStaysClosed) {
    MultiResourceCollector& zone = Zone();
    engine::SceneObject& object = zone.GetObject();
    zone.SetResourceSource(&Payer("Player"));
    // Bounded at 400 steps, 8 s, so a zone that never closes fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 400 && object.ActiveSelf(); ++i) Steps(1);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(zone.CollectedValues(), (std::vector<int>{50, 30}));
    EXPECT_EQ(money->Amount(), 950);
    EXPECT_EQ(gems->Amount(), 970);
    EXPECT_EQ(barkeep::SaveManager::Download<ResourceCollectorSaveData>("multiZone").CollectedAmounts,
              (std::vector<int>{50, 30}));

    // Both counters are shared by the zones this fixture builds, so they are cleared before the
    // second one, which must raise neither event.
    completed = began = 0;
    MultiResourceCollector& again = Zone();
    // Already closed when Zone() returns, before a single step has run.
    EXPECT_FALSE(again.GetObject().ActiveSelf());
    EXPECT_TRUE(again.IsAllCollected());
    Steps(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(began, 0);
}

TEST_F(MultiCollectorTest, SavedAmountsOfAnotherLengthKeepTheCommonPart) {
    // One saved amount for two resources: money gets 20, gems start at 0, and 50 - 20 = 30 money
    // is left to pay.
    barkeep::SaveManager::Upload("multiZone", ResourceCollectorSaveData{{20}});
    MultiResourceCollector& zone = Zone();
    EXPECT_EQ(zone.CollectedValues(), (std::vector<int>{20, 0}));
    EXPECT_EQ(zone.GetIndexRemainingAmount(0), 30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the common part is kept"));

    // Three values for two resources: -5 becomes 0, 40 is kept although the gems cost only 30, and
    // 7 is dropped.
    barkeep::SaveManager::Upload("multiZone", ResourceCollectorSaveData{{-5, 40, 7}});
    MultiResourceCollector& other = Zone();
    EXPECT_EQ(other.CollectedValues(), (std::vector<int>{0, 40}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "negative amount"));
    EXPECT_TRUE(other.IsIndexCollected(1));
    EXPECT_FALSE(other.IsAllCollected());
}

TEST_F(MultiCollectorTest, DetectorServesOnePayerAtATimeAndScalesTheZone) {
    engine::PhysicsWorld::Of(world);
    MultiResourceCollector& zone = Zone();
    engine::SceneObject& object = zone.GetObject();
    object.GetTransform().SetPosition({4, 0, 0});
    // Zone() returns an active object; it is switched off so that the detector has its collector,
    // target and tweens before it first becomes active.
    object.SetActive(false);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 1, 2});
    engine::Transform& scaled = world.CreateObject("Floor", &object.GetTransform()).GetTransform();
    auto& detector = object.AddComponent<barkeep::MultiResourceCollectorTriggerDetector>();
    detector.SetCollector(&zone);
    detector.SetCollectingScaledObject(&scaled);
    detector.SetScaleUpTweenSettings({0.1f, glm::vec3(1.2f), engine::Ease::Linear, 1.0f});
    detector.SetDisappearTweenSettings({0.1f, glm::vec3(0.0f), engine::Ease::Linear, 1.0f});
    object.SetActive(true);
    int enters = 0;
    detector.OnEnter.Subscribe([&] { ++enters; });

    // At height 0.5 a sphere of radius 0.3 reaches down into the box, and x = 4 or 4.2 puts it
    // inside, while x = 20 is far outside.
    auto place = [&](barkeep::BasicResourceObjectSource& s, float x) {
        s.GetTransform().SetPosition({x, 0.5f, 0});
    };
    auto& first = Payer("First");
    auto& second = Payer("Second");
    for (auto* s : {&first, &second}) {
        s->GetObject().AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        place(*s, 20);
    }
    engine::SceneObject& stranger = world.CreateObject("Stranger");  // no source: ignored
    stranger.GetTransform().SetPosition({4, 0.5f, 0});
    stranger.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    Steps(3);
    EXPECT_FALSE(zone.IsCollecting());

    place(first, 4);
    // 0.2 s, enough for the 0.1 s scale-up to end at 1.2.
    Steps(10);
    EXPECT_EQ(zone.ResourceSource(), &first);
    EXPECT_NEAR(scaled.LocalScale().x, 1.2f, 1e-4f);
    place(second, 4.2f);
    Steps(2);
    EXPECT_EQ(zone.ResourceSource(), &second) << "the newcomer replaces the payer";
    place(first, 20);
    Steps(2);
    EXPECT_EQ(zone.ResourceSource(), &second) << "only the current payer leaving clears it";
    place(second, 20);
    Steps(20);  // the default scale-down takes 0.25 s
    EXPECT_FALSE(zone.IsCollecting());
    EXPECT_NEAR(scaled.LocalScale().x, 1.0f, 1e-4f);
    // One enter for each payer; the stranger, in the box from the start, raised none.
    EXPECT_EQ(enters, 2);

    place(first, 4);
    for (int i = 0; i < 400 && !zone.IsAllCollected(); ++i) Steps(1);
    ASSERT_TRUE(zone.IsAllCollected());
    // 0.2 s covers the 0.1 s disappear tween, which ends at scale 0 and not at the rest size of 1.
    Steps(10);
    EXPECT_NEAR(scaled.LocalScale().x, 0.0f, 1e-4f) << "completed zones disappear";
}

TEST_F(MultiCollectorTest, DisplayShowsWhatIsMissingPerResourceHidesPaidOnesAndGoesOnCompletion) {
    MultiResourceCollector& zone = Zone();
    engine::SceneObject& object = zone.GetObject();
    object.SetActive(false);
    engine::SceneObject& panel = world.CreateObject("Panel", &object.GetTransform());
    auto& display = object.AddComponent<barkeep::MultiResourceCollectorUI>();
    display.Configure(&panel.GetTransform(), engine::TemplateRef(content.LoadTemplate("MultiZoneEntry.template.json")),
                      0.5f);
    object.SetActive(true);
    Steps(1);
    ASSERT_EQ(display.EntryCount(), 2u);
    auto amount = [&](size_t i) { return display.Entry(i)->Text()->GetText(); };
    EXPECT_EQ(amount(0), "50");
    EXPECT_EQ(amount(1), "30");
    EXPECT_NEAR(display.Entry(1)->GetTransform().Position().z - display.Entry(0)->GetTransform().Position().z, -0.5f,
                1e-5f)
        << "entries step towards the back";
    EXPECT_EQ(display.Entry(0)->Image()->Sprite(), money->Icon());

    zone.SetResourceSource(&Payer("Player"));
    for (int i = 0; i < 400 && !zone.IsIndexCollected(0); ++i) Steps(1);
    EXPECT_FALSE(display.Entry(0)->GetObject().ActiveSelf()) << "a paid resource hides its entry";
    EXPECT_TRUE(display.Entry(1)->GetObject().ActiveSelf());
    // Compared with the live amount because gem objects may already have been paid by the time the
    // money is complete.
    EXPECT_EQ(amount(1), std::to_string(zone.GetIndexRemainingAmount(1)));

    for (int i = 0; i < 400 && !zone.IsAllCollected(); ++i) Steps(1);
    ASSERT_TRUE(zone.IsAllCollected());
    // Checked without further steps: the panel is hidden by the time the zone reports that all is
    // collected.
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
