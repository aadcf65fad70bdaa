/*
 * Exercises the UI blocks in one shared scene: popup menu, progress dots, tabs, safe-area rect and
 * pointing-finger hint. The tests find components by object name, drive them through their own
 * calls or a button click, and step time with Frames where a tween is involved. Checks right after
 * a call cover its immediate effect, those after Frames the animated one. The safe-area test loads
 * the scene into a new world per case, with screen size and insets set first.
 */
#include <vector>

#include "UiBlocksFixture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/blocks/PointerClickerActivator.h"
#include "game/framework/ui/blocks/UI_DotProgressDisplay.h"
#include "game/framework/ui/blocks/UI_PopupMenu.h"
#include "game/framework/ui/blocks/UI_SafeAreaController.h"
#include "game/framework/ui/blocks/UI_TabButton.h"
#include "game/framework/ui/blocks/UI_TabController.h"

namespace {

using engine::ui::RectTransform;

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class BlocksTest : public uiblocks_test::UiBlocksTest {};

TEST_F(BlocksTest, PopupMenuStartsCollapsedAndExpandsOneSpacingPerItemBeyondTheCollapsePoint) {
    LoadBlocks();
    auto& menu = Get<barkeep::UI_PopupMenu>("Menu");
    const glm::vec2 point = Get<RectTransform>("Menu Button").AnchoredPosition();
    ASSERT_EQ(menu.Items().size(), 3u);
    for (const auto& item : menu.Items()) EXPECT_EQ(item->AnchoredPosition(), point);
    EXPECT_FALSE(menu.Expanded());

    // Passing false skips the animation, so the final positions can be checked without stepping a
    // frame.
    menu.Expand(false);
    // Item i rests i + 1 spacings above the button: 130, 260 and 390 for the three items, so none
    // stays on the button itself.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(menu.Items()[i]->AnchoredPosition(), point + glm::vec2(0, 130) * static_cast<float>(i + 1)) << i;

    menu.ToggleState();  // animated collapse
    EXPECT_FALSE(menu.Expanded());
    EXPECT_NE(menu.Items()[2]->AnchoredPosition(), point) << "animated, so not there at once";
    // Exact equality after the wait means the tween has to land on the collapse point, not merely
    // close to it.
    Frames(20);
    for (const auto& item : menu.Items()) EXPECT_EQ(item->AnchoredPosition(), point);

    Get<engine::ui::Button>("Menu Button").Click();  // the designer-bound toggle
    Frames(30);
    EXPECT_TRUE(menu.Expanded());
    EXPECT_NEAR(menu.Items()[0]->AnchoredPosition().y, point.y + 130.0f, 1e-3f);
}

TEST_F(BlocksTest, LevelDotsAreOneFewerThanLevelsAndLightUpToTheLevelBeforeTheCurrent) {
    LoadBlocks();
    auto& dots = Get<barkeep::UI_DotProgressDisplay>("Level Dots");
    const engine::Color on{1, 0.85f, 0.2f, 1}, off{1, 1, 1, 0.3f};
    dots.Initialize(5);
    ASSERT_EQ(dots.DotImages().size(), 4u);
    EXPECT_EQ(Named("Level Dots").GetTransform().ChildCount(), 4u) << "under the component's own object";
    struct Case {
        int progress;
        int lit;
    };
    // Progress p lights p - 1 dots, clamped to 0..4: 3 lights two, 0 lights none and 9 lights all
    // four. Going from 5 to 0 also makes lit dots go dark again.
    for (const Case& c : std::vector<Case>{{1, 0}, {3, 2}, {5, 4}, {0, 0}, {9, 4}}) {
        dots.UpdateProgress(c.progress);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dots.DotImages()[static_cast<size_t>(i)]->GetColor(), i < c.lit ? on : off)
                << "progress " << c.progress << " dot " << i;
    }
    dots.Initialize(3);
    EXPECT_EQ(dots.DotImages().size(), 2u) << "a new set; the old references are forgotten";
    dots.Initialize(1);
    EXPECT_TRUE(dots.DotImages().empty());
    // A count this large has to be refused with an error and no dots, instead of creating 99999
    // images.
    dots.Initialize(100000);
    EXPECT_TRUE(dots.DotImages().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI_DotProgressDisplay"));
}

TEST_F(BlocksTest, TabsSelectTheFirstOnLoadAndTheClickedOneAfter) {
    LoadBlocks();
    auto& tabs = Get<barkeep::UI_TabController>("Tabs");
    tabs.Load();
    ASSERT_EQ(tabs.Tabs().size(), 2u);
    const engine::Color selected{0.95f, 0.7f, 0.25f, 1}, unselected{0.45f, 0.45f, 0.5f, 1};
    // Looks at both tabs each time, so a selection that is set without clearing the previous one
    // fails too.
    auto expectSelected = [&](int which) {
        for (int i = 0; i < 2; ++i) {
            const char* tab = i == 0 ? "Tab 1" : "Tab 2";
            const char* view = i == 0 ? "View 1" : "View 2";
            EXPECT_EQ(Get<barkeep::UI_TabButton>(tab).IsSelected(), i == which) << tab;
            EXPECT_EQ(Get<engine::ui::Image>(tab).GetColor(), i == which ? selected : unselected) << tab;
            EXPECT_EQ(Named(view).ActiveSelf(), i == which) << view;
        }
    };
    expectSelected(0);
    Get<engine::ui::Button>("Tab 2").Click();
    expectSelected(1);
    Get<engine::ui::Button>("Tab 1").Click();
    expectSelected(0);
}

TEST_F(BlocksTest, SafeAreaAnchorsFollowTheDeviceSafeAreaInPortraitAndLandscape) {
    struct Case {
        glm::vec2 screen;
        engine::ui::SafeAreaInsets insets;
        glm::vec2 anchorMin, anchorMax;
    };
    // Insets are listed left, right, top, bottom, and anchors are screen fractions with y counted
    // from the bottom. For the first case the bottom inset gives min y 48 / 1920 = 0.025 and the
    // top one gives max y 1 - 96 / 1920 = 0.95.
    const std::vector<Case> cases{
        {{1080, 1920}, {0, 0, 96, 48}, {0, 48.0f / 1920}, {1, 1 - 96.0f / 1920}},     // notch at the top
        {{1920, 1080}, {132, 88, 0, 63}, {132.0f / 1920, 63.0f / 1080}, {1 - 88.0f / 1920, 1}},  // held sideways
        {{1280, 720}, {}, {0, 0}, {1, 1}},                                            // desktop
    };
    for (const Case& c : cases) {
        engine::ui::Screen::SetSize(c.screen);
        engine::ui::Screen::SetSafeAreaInsets(c.insets);
        // The screen is already set when this world loads the scene, and a new world keeps anchors
        // of the previous case out of the result.
        engine::World fresh;
        auto freshTweens = engine::tween::TweenSystem::Install(fresh);
        engine::Content freshContent{fresh, assets};
        ASSERT_TRUE(freshContent.LoadScene("test/UiBlocks.scene.json", fresh.ActiveSceneSlot()).Ok());
        RectTransform* rect = fresh.FindObjectByName("Safe Area")->GetComponent<RectTransform>();
        EXPECT_NEAR(rect->AnchorMin().x, c.anchorMin.x, 1e-5f) << c.screen.x;
        EXPECT_NEAR(rect->AnchorMin().y, c.anchorMin.y, 1e-5f) << c.screen.x;
        EXPECT_NEAR(rect->AnchorMax().x, c.anchorMax.x, 1e-5f) << c.screen.x;
        EXPECT_NEAR(rect->AnchorMax().y, c.anchorMax.y, 1e-5f) << c.screen.x;
        const engine::ui::UiRect world = rect->WorldRect();
        EXPECT_NEAR(world.y + world.height, c.screen.y - c.insets.top, 0.5f) << "the top edge sits under the notch";
        EXPECT_NEAR(world.x, c.insets.left, 0.5f);
    }
}

TEST_F(BlocksTest, PointingFingerPulsesTheButtonAndLeavesItAtScaleOne) {
    LoadBlocks();
    auto& hint = Get<barkeep::PointerClickerActivator>("Hint Button");
    engine::Transform& button = Named("Hint Button").GetTransform();
    // Starting at 0.6 instead of 1 separates two results that would otherwise look alike: the yoyo
    // returning to its start and Deactivate resetting the scale to one.
    button.SetLocalScale(glm::vec3(0.6f));
    hint.Activate();
    EXPECT_TRUE(Named("Finger").ActiveSelf());
    Frames(24);  // the 0.4 s scale-up
    uiblocks_test::ExpectNear(button.LocalScale(), glm::vec3(1.12f), 0.01f);
    Frames(24);  // and back: the yoyo returns to where it started
    uiblocks_test::ExpectNear(button.LocalScale(), glm::vec3(0.6f), 0.01f);
    Frames(10);
    // 58 frames have passed and one trip up and back takes 48, so a tween that still runs is in a
    // further loop.
    EXPECT_TRUE(tweens->IsTweening(Named("Hint Button").Id(), true)) << "loops forever";

    hint.Deactivate();
    EXPECT_FALSE(Named("Finger").ActiveSelf());
    EXPECT_FALSE(tweens->IsTweening(Named("Hint Button").Id()));
    // These frames would let a leftover tween move the scale again before the exact check.
    Frames(5);
    EXPECT_EQ(button.LocalScale(), glm::vec3(1.0f));
}

}  // namespace
