// The real boot in process, with the UI drawn as a window draws it: the loading screen covers
// every frame from the first one until the level is there, its bar fills with the load, and it
// is gone once the level plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiDrawList.h"
#include "game/framework/scenes/UI_LoadingScreen.h"
#include "support/TempDataFolder.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;
constexpr const char* kBackground = "game/sprites/loading_background.png";

bool DrawsLoadingScreen(engine::World& world, engine::ui::UiDrawList& list) {
    engine::ui::Canvas::BuildAllDrawLists(world, list);
    return std::any_of(list.commands.begin(), list.commands.end(), [](const engine::ui::UiDrawCommand& c) {
        return c.texture == engine::ui::UiTexture::Sprite && c.sprite == kBackground;
    });
}

float LoadingFill(engine::World& world) {
    std::vector<barkeep::UI_LoadingScreen*> screens;
    world.FindAll(screens);
    return screens.size() == 1 ? screens[0]->FillAmount() : -1.0f;
}

TEST(LoadingScreenTest, CoversEveryFrameFromTheFirstUntilTheLevelPlays) {
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280)}) {
        testing_support::TempDataFolder folder("barkeep-loading");
        ASSERT_FALSE(folder.Path().empty());
        engine::ui::Screen::SetSize(screen);
        app::Options options;
        options.headless = true;
        options.dataDir = folder.Path();
        app::GameSession session(options);
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        engine::World& world = session.World();
        const engine::SceneManager* scenes = engine::SceneManager::Of(world);
        ASSERT_NE(scenes, nullptr);

        engine::ui::UiDrawList list;
        int frame = 0, levelFrame = -1;
        float lastFill = 0.0f, fullAt = -1.0f;
        for (; frame < 600; ++frame) {
            world.StepFrames(1, kFrameStep);
            if (levelFrame < 0 && scenes->CurrentSceneName() == "S_Level_1") levelFrame = frame;
            const bool shown = DrawsLoadingScreen(world, list);
            if (levelFrame < 0) {
                ASSERT_TRUE(shown) << "frame " << frame << " of the boot shows no loading screen";
            }
            if (!shown) break;
            const float fill = LoadingFill(world);
            if (fill >= 0.0f) {
                EXPECT_GE(fill, lastFill) << "frame " << frame;  // one load: the bar never goes back
                lastFill = fill;
                if (fill >= 1.0f && fullAt < 0.0f) fullAt = static_cast<float>(frame);
            }
        }
        ASSERT_GE(levelFrame, 0) << "the level never loaded";
        EXPECT_LT(frame, 600) << "the loading screen never went";
        EXPECT_GT(frame, levelFrame);  // it fades out over the level, not before it
        EXPECT_GE(fullAt, 0.0f) << "the bar never filled";
        EXPECT_FALSE(DrawsLoadingScreen(world, list));
    }
    engine::ui::Screen::Reset();
}

}  // namespace
