/*
 * Loads a payment zone from a content template and walks a payer in and out of its trigger box, so
 * that collision, designer events and payment are exercised together. Positions are set directly
 * and take effect on the following steps, when the physics notices the enter or exit.
 */
#include <stdexcept>
#include <string>

#include "CollectingFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/Instantiate.h"

namespace {

// A zone set up in content: a trigger box whose enters and exits reach the collector through
// designer events, taking payers that carry a BasicResourceObjectSource.
class PaymentZoneContentTest : public collecting_test::CollectingTest {
protected:
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
};

TEST_F(PaymentZoneContentTest, APlayerWalkingIntoTheZoneFromContentPaysItAndWalkingOutStops) {
    engine::LoadReport report;
    engine::Template* templ = content.LoadTemplate("PaymentZone.template.json", &report);
    ASSERT_TRUE(report.Ok());
    ASSERT_NE(templ, nullptr);
    engine::SceneObject* zoneObject = engine::Instantiate(*templ);
    ASSERT_NE(zoneObject, nullptr);
    auto* zone = zoneObject->GetComponent<barkeep::BasicResourceObjectCollector>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->NeededValue(), 50);
    EXPECT_EQ(zone->Resource(), money);

    money->InitializeValue(1000);
    engine::SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({20, 0.5f, 0});
    player.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    player.AddComponent<barkeep::BasicResourceObjectSource>();
    engine::SceneObject& stranger = world.CreateObject("Stranger");  // no source: ignored
    stranger.GetTransform().SetPosition({4, 0.5f, 0});
    stranger.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    RecordPaid(*zone);
    // The player waits far outside at x = 20, while the stranger stands in the zone and is not
    // counted.
    Steps(40);
    EXPECT_EQ(zone->PayerCount(), 0u);

    player.GetTransform().SetPosition({4, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(zone->PayerCount(), 1u);
    while (paid.size() < 3 && world.Clock().frameCount < 400) Steps(1);
    player.GetTransform().SetPosition({20, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(zone->PayerCount(), 0u);
    // Time for objects still in the air to land: 10 + 14 + 18 = 42 of the 50 needed, so the wallet
    // holds 1000 - 42 = 958 and the zone stays unfinished.
    Steps(30);
    EXPECT_EQ(paid, (std::vector<int>{10, 14, 18}));
    EXPECT_EQ(zone->CurrentValue(), 42);
    EXPECT_EQ(money->Amount(), 958);
}

}  // namespace
