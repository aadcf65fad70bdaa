/*
 * Checks notifications at three levels: a single display that scales in and out, a handler that
 * finds displays by id and fills the missing-resource warning, and a carrier that raises its own
 * pop-up. Showing and hiding are tweened, so the tests make a call, step Frames and then read
 * active state, scale and text. The displays come from the shared scene, while the carrier is
 * built in code and wired to the scene's warning before it is switched on. A test without a scene
 * covers placeholder replacement.
 */
#include <string>
#include <vector>

#include "UiBlocksFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/carrying/ResourceCarrierWarning.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/stacks/ResourceStacks.h"
#include "game/framework/ui/blocks/ReplaceArgument.h"
#include "game/framework/ui/blocks/UI_NotificationDisplay.h"
#include "game/framework/ui/blocks/UI_NotificationDisplayHandler.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"

namespace {

using barkeep::UI_NotificationDisplay;
using barkeep::UI_NotificationDisplayHandler;

class NotificationTest : public uiblocks_test::UiBlocksTest {
protected:
    // A scene that fails to load is a fatal failure inside SetUp, so GoogleTest skips the test
    // body.
    void SetUp() override { LoadBlocks(); }
    engine::SceneObject& missing() { return Named("Resource Missing"); }
    // Depends on the child order in the scene: child 0 carries the icon image and child 1 the
    // text.
    std::string MissingText() {
        return missing().GetTransform().Child(1)->Owner().GetComponent<engine::ui::Text>()->GetText();
    }
};

TEST_F(NotificationTest, MissingResourceWarningScalesInWithTheKindsNameAndIconAndHidesAfterItsTween) {
    auto& handler = Get<UI_NotificationDisplayHandler>("Notifications");
    const auto* gin = assets.Load<barkeep::Resource>("test/UiBlocksGin.json");
    ASSERT_NE(gin, nullptr);
    EXPECT_FALSE(missing().ActiveSelf());

    handler.ShowResourceMissingWarning(gin);
    EXPECT_FALSE(missing().ActiveSelf()) << "activated when the scale-up tween starts, not before";
    Frames(1);
    ASSERT_TRUE(missing().ActiveSelf());
    // Requires less than half size instead of an exact value, which keeps the check independent of
    // the tween's curve.
    EXPECT_LT(missing().GetTransform().LocalScale().x, 0.5f) << "grows from zero";
    EXPECT_EQ(MissingText(), "Not Enough Gin") << "the label's first activation keeps the warning's text";
    EXPECT_EQ(missing().GetTransform().Child(0)->Owner().GetComponent<engine::ui::Image>()->Sprite(),
              "demo/sprites/glass_icon.png");
    Frames(30);
    uiblocks_test::ExpectNear(missing().GetTransform().LocalScale(), {1, 1, 1});

    handler.HideResourceMissingWarning();
    Frames(3);
    EXPECT_TRUE(missing().ActiveSelf()) << "stays until the scale-down tween completes";
    Frames(30);
    EXPECT_FALSE(missing().ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(NotificationTest, ShowDuringARunningHideCancelsTheDeactivation) {
    auto& display = Get<UI_NotificationDisplay>("Tray Full");
    display.SetText("Tray is full!").Show();
    Frames(30);
    display.Hide();
    Frames(4);  // part way down
    // The hide tween is still running here. If its completion were still to fire, it would switch
    // the object off within the 40 frames that follow.
    display.Show();
    Frames(40);
    EXPECT_TRUE(Named("Tray Full").ActiveSelf());
    uiblocks_test::ExpectNear(Named("Tray Full").GetTransform().LocalScale(), {1, 1, 1});
    // The text was set before the first Show and has to survive the hide and the second Show.
    EXPECT_EQ(Named("Tray Full").GetTransform().Child(0)->Owner().GetComponent<engine::ui::Text>()->GetText(),
              "Tray is full!");
}

TEST_F(NotificationTest, NamedLookupTakesTheFirstExactMatchAndUnknownIdsDoNothing) {
    auto& handler = Get<UI_NotificationDisplayHandler>("Notifications");
    auto& first = Get<UI_NotificationDisplay>("Tray Full");
    auto& second = Get<UI_NotificationDisplay>("Resource Missing");
    // "Full" is listed twice to show that the earlier entry wins, and the second display sits
    // under two ids, which is allowed.
    handler.SetNamedDisplays({{"Full", &first}, {"Full", &second}, {"Other", &second}});

    UI_NotificationDisplay* found = nullptr;
    EXPECT_TRUE(handler.TryFindNotification("Full", found));
    EXPECT_EQ(found, &first);
    EXPECT_TRUE(handler.TryFindNotification("Other", found));
    EXPECT_EQ(found, &second);
    // Matching is exact: another case, a trailing space and an empty id all fail. The pointer
    // still holds the second display from the lookup above, so the null check proves that a failed
    // lookup clears it.
    for (const char* id : {"full", "Full ", "", "Missing"}) {
        EXPECT_FALSE(handler.TryFindNotification(id, found)) << id;
        EXPECT_EQ(found, nullptr);
    }
    handler.ShowNotification("missing");
    handler.HideNotification("missing");
    // Displays are activated when their tween starts, so frames must pass before "still hidden"
    // means anything.
    Frames(30);
    EXPECT_FALSE(Named("Tray Full").ActiveSelf());
    EXPECT_FALSE(Named("Resource Missing").ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    handler.ShowNotification("Full");
    Frames(2);
    EXPECT_TRUE(Named("Tray Full").ActiveSelf());
    EXPECT_FALSE(Named("Resource Missing").ActiveSelf());
}

TEST(ReplaceArgumentTest, ReplacesEveryFirstArgumentAndNothingElse) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // Other indices and an unclosed "{0" stay as they are. In "{{0}}" the inner {0} is replaced
    // and the outer braces remain, giving "{Gin}": doubled braces are no escape here.
    for (const Case& c : std::vector<Case>{{"Not Enough {0}", "Not Enough Gin"},
                                           {"{0}{0}", "GinGin"},
                                           {"{1} and {0", "{1} and {0"},
                                           {"", ""},
                                           {"{{0}}", "{Gin}"}})
        EXPECT_EQ(barkeep::ReplaceFirstArgument(c.format, "Gin"), c.expected) << c.format;
}

// The player's carrier with the HUD's warning pop-up: the full-tray text reaches the screen.
class CarrierWarningTest : public uiblocks_test::UiBlocksTest {
protected:
    // Borrowed from the "Carrier" object in the world; set during SetUp.
    barkeep::ResourceCarrierPlayer* carrier = nullptr;

    void SetUp() override {
        MakePools();
        LoadBlocks();
        engine::SceneObject& o = world.CreateObject("Carrier");
        // The object stays off while it is put together, so its components do not start before the
        // tray, stats, texts and warning are in place.
        o.SetActive(false);
        auto& unit = o.AddComponent<barkeep::Unit>();
        std::vector<barkeep::TypedStat> stats;
        // A capacity of one lets a single glass fill the tray, which is the state the test needs.
        stats.push_back({barkeep::UnitStatType::StackCapacity, std::make_shared<barkeep::UnitStatInt>(1)});
        unit.SetStatsByType(std::move(stats));
        // Tray and column hang under the carrier, so the one SetActive(true) at the end covers
        // them as well.
        engine::SceneObject& trayObject = world.CreateObject("Tray", &o.GetTransform());
        engine::SceneObject& column = world.CreateObject("Column", &trayObject.GetTransform());
        auto* stack = &column.AddComponent<barkeep::SingleColumnResourceStack>();
        auto& tray = trayObject.AddComponent<barkeep::FakeMultiStack>();
        tray.SetColumns({stack});
        carrier = &o.AddComponent<barkeep::ResourceCarrierPlayer>();
        carrier->Configure(&tray, &unit, nullptr);
        carrier->SetTexts("Tray is full!\nDeliver some glasses first.", "Hands are busy!");
        // Looks the warning up in the loaded scene, so LoadBlocks has to come earlier in SetUp.
        carrier->SetWarning(&Get<barkeep::ResourceCarrierWarning>("Carrier Warning"));
        o.SetActive(true);
        Frames(1);
    }
    engine::SceneObject& popUp() { return Named("Pop-up"); }
    std::string PopUpText() { return popUp().GetTransform().Child(0)->Owner().GetComponent<engine::ui::Text>()->GetText(); }
};

TEST_F(CarrierWarningTest, FullTrayWarningAppearsOnScreenAndGoesWhenThePlayerLeaves) {
    carrier->ActionOnExitTrigger();  // leaving a zone before any warning
    Frames(30);
    EXPECT_FALSE(popUp().ActiveSelf()) << "hiding a pop-up that was never shown leaves it hidden";

    ASSERT_TRUE(carrier->CanReceiveResource());
    // This one glass takes CanReceiveResource from true to false. The test makes no show call of
    // its own, so the pop-up has to come from the carrier.
    carrier->ReceiveResourceObject(Glass(barkeep::ResourceState::Full));
    EXPECT_FALSE(carrier->CanReceiveResource());
    Frames(30);
    ASSERT_TRUE(popUp().ActiveSelf());
    EXPECT_EQ(PopUpText(), "Tray is full!\nDeliver some glasses first.");
    // An active object could still be transparent; full alpha shows that the fade-in has finished.
    EXPECT_NEAR(popUp().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(log.Contains("carrier warning")) << "shown on screen, not only in the log";

    // The second warning arrives while the first is still up: the text has to change in place,
    // with no hide in between.
    carrier->ActionOnHandsNotFree();
    Frames(2);
    EXPECT_EQ(PopUpText(), "Hands are busy!");
    EXPECT_TRUE(popUp().ActiveSelf());

    // The same call that did nothing at the start of the test now has a visible pop-up to hide.
    carrier->ActionOnExitTrigger();
    Frames(30);
    EXPECT_FALSE(popUp().ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
