// The frame-rate counter, the timer and the toggle sprites, on objects made in code.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/debug/Debug_UI_FPSView.h"
#include "game/framework/debug/Debug_UI_TimerView.h"
#include "game/framework/debug/Debug_UI_ToggleSpriteSetter.h"
#include "support/TestWorld.h"

namespace {

class DebugViewsTest : public testing_support::WorldTest {
protected:
    // The tests leave the shared time scale at 0.5 or 0. Restoring it in the destructor also
    // covers a test that stops early.
    ~DebugViewsTest() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(DebugViewsTest, TheFrameRateCountsRealFramesWhateverTheGameSpeed) {
    engine::SceneObject& o = world.CreateObject("FPS");
    engine::ui::Text& text = o.AddComponent<engine::ui::Text>();
    text.SetText("-");
    auto& fps = o.AddComponent<barkeep::Debug_UI_FPSView>();
    // The rate is worked out over half a second of real time, so steps of 0.25 s give 2 frames in
    // 0.5 s, which is 4 fps.
    fps.SetInterval(0.5f);
    fps.SetFormat("{0} fps");
    struct Case {
        float timeScale;
        float frameStep;
        const char* shown;
    };
    // Steps that add up exactly, so the truncated rate is exact too.
    const Case cases[] = {{1.0f, 0.25f, "4 fps"}, {2.0f, 0.25f, "4 fps"}, {0.0f, 0.125f, "8 fps"}, {0.5f, 0.0625f, "16 fps"}};
    // Each case steps one real second, for example 8 frames of 0.125 s. That is two intervals, so
    // at least one whole interval uses the new step.
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        // Cleared so that a counter that stopped updating is caught. The first two cases both
        // expect 4 fps, and the old text would otherwise pass.
        text.SetText("-");
        // Enough frames for one full interval after whatever the last case left behind.
        world.StepFrames(static_cast<int>(1.0f / c.frameStep), c.frameStep);
        EXPECT_EQ(text.GetText(), c.shown) << "time scale " << c.timeScale;
    }
    engine::SceneObject& bare = world.CreateObject("No Text");
    // A counter without a text has to report it and get through the following frames.
    bare.AddComponent<barkeep::Debug_UI_FPSView>();
    world.StepFrames(40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no Text on its object"));
}

TEST_F(DebugViewsTest, TheTimerShowsRealTimeSinceStartAndSinceTheSceneLoaded) {
    engine::SceneObject& o = world.CreateObject("Timer");
    auto& total = world.CreateObject("Total", &o.GetTransform()).AddComponent<engine::ui::Text>();
    auto& level = world.CreateObject("Level", &o.GetTransform()).AddComponent<engine::ui::Text>();
    o.AddComponent<barkeep::Debug_UI_TimerView>().SetLabels(&total, &level);
    engine::Time::SetTimeScale(0.0f);  // real time: the paused game does not stop it
    // 3725 s is 1 hour, 2 minutes and 5 seconds. Steps of a quarter second are exact in binary, so
    // no rounding error builds up over the many frames.
    world.StepSeconds(3725.0f, 0.25f);
    EXPECT_EQ(total.GetText(), "Total Time: 01:02:05");
    // Only the level's clock starts again. After 75 s more the total is 3800 s, or 01:03:20, while
    // the level shows 00:01:15.
    world.ResetSceneLoadTime();
    world.StepSeconds(75.0f, 0.25f);
    EXPECT_EQ(total.GetText(), "Total Time: 01:03:20");
    EXPECT_EQ(level.GetText(), "Level Time: 00:01:15");
}

TEST_F(DebugViewsTest, TheToggleSpriteFollowsTheToggle) {
    engine::SceneObject& o = world.CreateObject("Toggle");
    engine::ui::Image& box = world.CreateObject("Box", &o.GetTransform()).AddComponent<engine::ui::Image>();
    engine::ui::Toggle& toggle = o.AddComponent<engine::ui::Toggle>();
    // Set before the sprite setter is added, so the first sprite has to come from reading the
    // toggle at the start and not from a change event.
    toggle.SetIsOnWithoutNotify(false);
    o.AddComponent<barkeep::Debug_UI_ToggleSpriteSetter>().Configure(&box, "on.png", "off.png");
    world.StepFrames(1);
    EXPECT_EQ(box.Sprite(), "off.png") << "shown at start";
    // No frame is stepped before the check, so the sprite has to change within the toggle's own
    // notification.
    toggle.SetIsOn(true);
    EXPECT_EQ(box.Sprite(), "on.png");
    toggle.SetIsOn(false);
    EXPECT_EQ(box.Sprite(), "off.png");
}

}  // namespace
