/*
 * Checks what a payment zone shows: a panel with icon, missing amount and fill that grows while
 * someone pays, and a warning that colors an outline and shows a notification on each payer whose
 * wallet runs short. The fixture puts both components on a child of the zone and keeps pointers to
 * their parts. Tests then pay through the zone, set its value or drain the wallet, and step until
 * the tweens have settled. Later tests cover the relay that feeds physics enters and exits to the
 * collector, components without a collector, and a complete zone loaded from content.
 */
#include <string>

#include "CollectingFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/collecting/ResourceObjectCollectorTrigger.h"
#include "game/framework/collecting/ResourceObjectCollectorUI.h"
#include "game/framework/collecting/ResourceObjectCollectorUI_NoResourceWarning.h"
#include "game/framework/ui/blocks/UI_NotificationDisplay.h"
#include "game/framework/ui/blocks/UI_NotificationDisplayHandler.h"

namespace {

using barkeep::BasicResourceObjectCollector;

// A payment zone with its panel (icon, missing amount, fill, scaled root) and its warning below it.
class ZoneDisplayTest : public collecting_test::CollectingTest {
protected:
    engine::ui::Image* fill = nullptr;
    engine::ui::Image* icon = nullptr;
    engine::ui::Text* remaining = nullptr;
    engine::Transform* scaled = nullptr;
    engine::ui::Image* outline = nullptr;
    barkeep::ResourceObjectCollectorUI* panel = nullptr;
    barkeep::ResourceObjectCollectorUI_NoResourceWarning* warning = nullptr;
    const engine::Color normal{1, 1, 1, 1};
    const engine::Color alarm{1, 0, 0, 1};

    // Builds the zone with its panel and warning, fills the fixture's pointers and returns after
    // one step, when the price is already on display. The display object stays inactive while its
    // parts are made, so restScale, the outline's normal color and both configurations are in
    // place when the components first become active. Neither component is handed the zone; they
    // sit below it in the hierarchy.
    BasicResourceObjectCollector& ZoneWithDisplay(int needed, float restScale = 1.0f) {
        // This name ends up in the warning text, "Not Enough Money".
        money->SetDisplayName("Money");
        BasicResourceObjectCollector& zone = Zone(needed);
        zone.SetDeactivateSelfIfCollected(false);  // keeps the panel's tweens observable
        engine::SceneObject& root = world.CreateObject("Display", &zone.GetTransform());
        root.SetActive(false);
        scaled = &root.GetTransform();
        scaled->SetLocalScale(glm::vec3(restScale));
        fill = &world.CreateObject("Fill", scaled).AddComponent<engine::ui::Image>();
        icon = &world.CreateObject("Icon", scaled).AddComponent<engine::ui::Image>();
        remaining = &world.CreateObject("Remaining", scaled).AddComponent<engine::ui::Text>();
        outline = &world.CreateObject("Outline", scaled).AddComponent<engine::ui::Image>();
        outline->SetColor(normal);
        panel = &root.AddComponent<barkeep::ResourceObjectCollectorUI>();
        panel->Configure(fill, icon, remaining, scaled);
        warning = &root.AddComponent<barkeep::ResourceObjectCollectorUI_NoResourceWarning>();
        barkeep::ObjectShakeTweenSettings shake;
        shake.Duration = 0.2f;
        warning->Configure(scaled, outline, alarm, shake);
        root.SetActive(true);
        Steps(1);
        return zone;
    }

    struct Warned {
        barkeep::BasicResourceObjectSource* source = nullptr;
        engine::SceneObject* display = nullptr;
        engine::ui::Text* text = nullptr;
    };
    // A payer carrying a notification handler with its "not enough" display.
    Warned WarnedPayer(const std::string& name) {
        Warned w;
        w.source = &Payer(name);
        engine::SceneObject& payer = w.source->GetObject();
        engine::SceneObject& display = world.CreateObject(name + " Missing", &payer.GetTransform());
        // Starts hidden, so an active display later on shows that the warning turned it on.
        display.SetActive(false);
        w.display = &display;
        w.text = &world.CreateObject("Text", &display.GetTransform()).AddComponent<engine::ui::Text>();
        auto& notification = display.AddComponent<barkeep::UI_NotificationDisplay>();
        notification.Configure(w.text, nullptr, &display.GetTransform());
        // The handler sits on the payer, not on the zone, so each payer brings its own display and
        // two short payers show two notifications.
        payer.AddComponent<barkeep::UI_NotificationDisplayHandler>().SetResourceMissingNotification(
            &notification);
        return w;
    }

    // Compares exactly, without a tolerance: a color on its way to the target does not match, so
    // the tests step past the change first.
    static bool SameColor(const engine::Color& a, const engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

TEST_F(ZoneDisplayTest, PanelShowsTheMissingAmountAndTheFillAsTheZoneIsPaid) {
    BasicResourceObjectCollector& zone = ZoneWithDisplay(100);
    EXPECT_EQ(remaining->GetText(), "100");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(icon->Sprite(), "icons/money.png");

    // Text and fill follow within the call; no step is needed because no fill duration has been
    // set here.
    zone.SetCurrentValue(40);
    EXPECT_EQ(remaining->GetText(), "60");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);

    // A payer: the panel grows while paying and shrinks back when paying stops short.
    money->InitializeValue(1000);
    auto& payer = Payer("Player");
    RecordPaid(zone);
    zone.OnObjectEnter(&payer.GetObject());
    Steps(30);
    // 1.1 times the rest size of 1, reached during the start delay, before the first object is
    // paid.
    EXPECT_NEAR(scaled->LocalScale().x, 1.1f, 1e-4f);
    while (paid.size() < 2 && world.Clock().frameCount < 400) Steps(1);
    zone.OnObjectExit(&payer.GetObject());
    Steps(30);                           // the objects land
    EXPECT_EQ(zone.CurrentValue(), 64);  // 40 + 10 + 14
    EXPECT_EQ(remaining->GetText(), "36");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.64f);
    EXPECT_NEAR(scaled->LocalScale().x, 1.0f, 1e-4f);

    // Completion scales the panel away instead of back to 1.
    zone.OnObjectEnter(&payer.GetObject());
    while (!zone.IsCollected() && world.Clock().frameCount < 2000) Steps(1);
    ASSERT_TRUE(zone.IsCollected());
    Steps(30);
    EXPECT_EQ(remaining->GetText(), "0");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_NEAR(scaled->LocalScale().x, 0.0f, 1e-4f);
}

// A panel made small to sit in the world (a world canvas scaled to metres) grows and shrinks
// about its own size: paying never blows it up to the designer's factor in world units.
TEST_F(ZoneDisplayTest, PanelScalesAboutItsOwnSize) {
    // A rest size of 0.01 grows by the same factor to 0.01 * 1.1 = 0.011. The tolerances below are
    // tighter than elsewhere because 1e-4 would already be 1 % of this panel.
    BasicResourceObjectCollector& zone = ZoneWithDisplay(100, 0.01f);
    money->InitializeValue(1000);
    auto& payer = Payer("Player");
    zone.OnObjectEnter(&payer.GetObject());
    Steps(30);
    EXPECT_NEAR(scaled->LocalScale().x, 0.011f, 1e-6f);
    zone.OnObjectExit(&payer.GetObject());
    Steps(30);
    EXPECT_NEAR(scaled->LocalScale().x, 0.01f, 1e-6f);
}

TEST_F(ZoneDisplayTest, FillTweensOverItsDuration) {
    BasicResourceObjectCollector& zone = ZoneWithDisplay(100);
    panel->SetFillDuration(0.2f);
    zone.SetCurrentValue(50);
    // The text jumps to the final amount at once; only the fill takes time.
    EXPECT_EQ(remaining->GetText(), "50");
    Steps(5);  // halfway
    EXPECT_GT(fill->FillAmount(), 0.0f);
    EXPECT_LT(fill->FillAmount(), 0.5f);
    // 15 steps in all, 0.3 s, so the 0.2 s tween has ended at 50 / 100.
    Steps(10);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
}

TEST_F(ZoneDisplayTest, WarningShowsWhileShortPayersStandInTheZoneAndHidesWhenTheyLeave) {
    BasicResourceObjectCollector& zone = ZoneWithDisplay(100);
    money->InitializeValue(0);
    Warned first = WarnedPayer("First");
    Warned second = WarnedPayer("Second");
    zone.OnObjectEnter(&first.source->GetObject());
    zone.OnObjectEnter(&second.source->GetObject());
    Steps(70);  // past the start delay: both are asked and both are short
    ASSERT_EQ(warning->WarningDisplays().size(), 2u);
    EXPECT_TRUE(first.display->ActiveSelf());
    EXPECT_TRUE(second.display->ActiveSelf());
    EXPECT_EQ(first.text->GetText(), "Not Enough Money");
    EXPECT_TRUE(SameColor(outline->GetColor(), alarm));

    zone.OnObjectExit(&first.source->GetObject());
    Steps(20);
    EXPECT_FALSE(first.display->ActiveSelf());
    // Notifications are kept per payer, while the outline is shared and returns to normal only
    // after the last short payer is gone.
    EXPECT_TRUE(second.display->ActiveSelf());
    EXPECT_TRUE(SameColor(outline->GetColor(), alarm)) << "one payer is still short";

    zone.OnObjectExit(&second.source->GetObject());
    Steps(20);
    EXPECT_FALSE(second.display->ActiveSelf());
    EXPECT_TRUE(warning->WarningDisplays().empty());
    EXPECT_TRUE(SameColor(outline->GetColor(), normal));
}

TEST_F(ZoneDisplayTest, RefilledWalletHidesTheWarningAndDisablingHidesEveryWarning) {
    BasicResourceObjectCollector& zone = ZoneWithDisplay(100);
    money->InitializeValue(0);
    Warned first = WarnedPayer("First");
    Warned second = WarnedPayer("Second");
    zone.OnObjectEnter(&first.source->GetObject());
    Steps(70);
    ASSERT_EQ(warning->WarningDisplays().size(), 1u);
    EXPECT_TRUE(SameColor(outline->GetColor(), alarm));
    money->InitializeValue(1000);  // the next object is paid: no longer short
    // The list empties as soon as the payment goes through, while the display and the outline are
    // checked after the further steps below, once they have settled.
    Steps(2);
    EXPECT_TRUE(warning->WarningDisplays().empty());
    Steps(20);
    EXPECT_FALSE(first.display->ActiveSelf());
    EXPECT_TRUE(SameColor(outline->GetColor(), normal));

    // The first payer never left, so it falls short again with its next object; 70 steps carry the
    // second one past its own start delay.
    money->InitializeValue(0);  // short again, with a second payer
    zone.OnObjectEnter(&second.source->GetObject());
    Steps(70);
    ASSERT_EQ(warning->WarningDisplays().size(), 2u);
    // Both payers still stand in the zone with an empty wallet, so it is the disabling alone that
    // clears the warnings.
    warning->SetEnabled(false);
    Steps(20);
    EXPECT_TRUE(warning->WarningDisplays().empty());
    EXPECT_FALSE(first.display->ActiveSelf());
    EXPECT_FALSE(second.display->ActiveSelf());
    EXPECT_TRUE(SameColor(outline->GetColor(), normal));
}

// The relay forwards every collider of the zone's trigger volume; objects without a payer are
// ignored by the collector itself.
TEST_F(ZoneDisplayTest, TriggerRelayForwardsEntersAndExitsToTheCollector) {
    engine::PhysicsWorld::Of(world);
    BasicResourceObjectCollector& zone = Zone(100);
    engine::SceneObject& zoneObject = zone.GetObject();
    zoneObject.GetTransform().SetPosition({4, 0, 0});
    auto& box = zoneObject.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize({2, 1, 2});
    auto& relay = zoneObject.AddComponent<barkeep::ResourceObjectCollectorTrigger>();
    // Nobody set the collector: the relay found the one on its own object.
    EXPECT_EQ(relay.Collector(), &zone);

    auto& player = Payer("Player");
    player.GetTransform().SetPosition({20, 0.5f, 0});
    player.GetObject().AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    engine::SceneObject& stranger = world.CreateObject("Stranger");
    stranger.GetTransform().SetPosition({4, 0.5f, 0});
    stranger.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    Steps(3);
    EXPECT_EQ(zone.PayerCount(), 0u);

    player.GetTransform().SetPosition({4, 0.5f, 0});
    // A new position is noticed when the physics steps, so the count is read after two steps and
    // not right after the move.
    Steps(2);
    EXPECT_EQ(zone.PayerCount(), 1u);
    player.GetTransform().SetPosition({20, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(zone.PayerCount(), 0u);
}

TEST_F(ZoneDisplayTest, ComponentsWithoutACollectorLogAndDoNothing) {
    engine::SceneObject& lone = world.CreateObject("Lone");
    lone.SetActive(false);
    auto& relay = lone.AddComponent<barkeep::ResourceObjectCollectorTrigger>();
    auto& ui = lone.AddComponent<barkeep::ResourceObjectCollectorUI>();
    auto& text = lone.AddComponent<engine::ui::Text>();
    // Only the text is given, so the null fill, icon and scaled transform have to be tolerated as
    // well.
    ui.Configure(nullptr, nullptr, &text, nullptr);
    lone.SetActive(true);
    Steps(2);
    EXPECT_EQ(relay.Collector(), nullptr);
    EXPECT_EQ(ui.Collector(), nullptr);
    // With no collector there is no amount to show, so the text stays empty and does not become
    // "0".
    EXPECT_EQ(text.GetText(), "");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "ResourceObjectCollectorTrigger: no payment collector"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ResourceObjectCollectorUI: no payment collector"));
}

// A zone with its panel and warning as a designer sets them up: the relay feeds the collector
// from the trigger volume and the panel follows the payments.
TEST_F(ZoneDisplayTest, ZoneWithItsDisplayFromContentFollowsAPlayerWalkingIn) {
    engine::PhysicsWorld::Of(world);
    engine::LoadReport report;
    engine::Template* templ = content.LoadTemplate("PaymentZoneDisplay.template.json", &report);
    ASSERT_TRUE(report.Ok());
    ASSERT_NE(templ, nullptr);
    engine::SceneObject* zoneObject = engine::Instantiate(*templ);
    ASSERT_NE(zoneObject, nullptr);
    auto* zone = zoneObject->GetComponent<BasicResourceObjectCollector>();
    // The panel and its text are looked up through the zone's children, the collector on the root
    // itself.
    auto* ui = zoneObject->GetComponentInChildren<barkeep::ResourceObjectCollectorUI>();
    auto* text = zoneObject->GetComponentInChildren<engine::ui::Text>();
    ASSERT_TRUE(zone && ui && text);
    EXPECT_EQ(ui->Collector(), zone);
    engine::Transform& display = ui->GetTransform();
    Steps(1);
    EXPECT_EQ(text->GetText(), "100");

    money->InitializeValue(1000);
    engine::SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({4, 0.5f, 0});
    player.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    player.AddComponent<barkeep::BasicResourceObjectSource>();
    // Enough for the enter and for the growth to 1.25; the panel built in code above stops at 1.1,
    // so the size here comes from the content.
    Steps(15);
    EXPECT_EQ(zone->PayerCount(), 1u);
    EXPECT_NEAR(display.LocalScale().x, 1.25f, 1e-4f);
    while (zone->CurrentValue() < 42 && world.Clock().frameCount < 400) Steps(1);
    // The loop waits for landed value and not for paid objects, because the panel text follows
    // what has landed: 100 - 42 = 58.
    EXPECT_EQ(zone->CurrentValue(), 42);  // 10 + 14 + 18 landed
    EXPECT_EQ(text->GetText(), "58");
}

}  // namespace
