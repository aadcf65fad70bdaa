// Small start-up components of the first game scene: auto-instantiation, the persistence marker,
// the tween capacities, and the loading screen's state.

#include <gtest/gtest.h>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/boot/AutoInstantiator.h"
#include "game/framework/boot/GameSettingsInitializer.h"
#include "game/framework/boot/KeepAcrossSceneLoads.h"
#include "game/framework/scenes/SceneLoader.h"
#include "game/framework/scenes/UI_LoadingScreen.h"
#include "LevelsFixture.h"
#include "support/TestWorld.h"

namespace levels_tests {
namespace {

// Tests start-up components built in code and advanced by hand, so results follow from exact frame
// counts at 60 frames a second. Components get their settings before the creation batch or the
// first frame that uses them. The loading screen tests load no scene: they raise SceneLoader's
// static events themselves and watch how UI_LoadingScreen turns them into a fill amount and a
// fading alpha over the next frames.
class StartupComponentsTest : public testing_support::WorldTest {
protected:
    engine::AssetDatabase assets{FixtureRoot()};
    // Must stay below assets, since members are initialised in declaration order and this one is
    // built from it.
    engine::Content content{world, assets};

    int CountNamed(std::string_view name) const {
        int n = 0;
        // Skips roots in the template scene, so a template of the same name is not counted as a
        // spawned copy.
        for (const engine::SceneObject* root : world.Roots())
            if (root->Name() == name && root->SceneSlot() != engine::kTemplateScene) ++n;
        return n;
    }
};

TEST_F(StartupComponentsTest, AutoInstantiatorSkipsDisabledItemsAndSpawnsOnceOnlyItemsOnce) {
    auto* things = assets.Load<barkeep::ObjectCollectionSO>("templates/Things.json");
    ASSERT_NE(things, nullptr);
    ASSERT_EQ(things->Items.size(), 3u);

    auto add = [&] {
        engine::SceneObject& object = world.CreateObjectDeferred("Spawner", nullptr, world.ActiveSceneSlot());
        // The collection is set before the batch runs because spawning happens during creation:
        // the counts below are read without stepping a frame.
        object.AddComponent<barkeep::AutoInstantiator>().SetCollection(things);
        world.RunCreationBatch({&object});
    };
    add();
    EXPECT_EQ(CountNamed("Thing [Auto Spawned]"), 2);  // the once-only item and the every-time item
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Instantiated Thing (Clone)"));
    const engine::SceneObject* copy = world.FindObjectByName("Thing [Auto Spawned]");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));

    add();  // a later instantiator with the same collection: only the every-time item
    // 2 + 1 = 3. The second Spawner is a new object, so what it knows about the once-only item
    // comes from outside the component.
    EXPECT_EQ(CountNamed("Thing [Auto Spawned]"), 3);
}

TEST_F(StartupComponentsTest, KeepAcrossSceneLoadsMarksItsRootAndTweenCapacitiesAreReserved) {
    engine::SceneObject& root = world.CreateObject("Root");
    engine::SceneObject& child = world.CreateObject("Child", &root.GetTransform());
    child.AddComponent<barkeep::KeepAcrossSceneLoads>();
    // The marker sits on the child, yet it is the root that moves to the surviving scene, and at
    // once, with no frame stepped.
    EXPECT_EQ(root.SceneSlot(), engine::kSurvivingScene);

    // Installed before the initializer is created, so there is a tween system to reserve capacity
    // in.
    auto tweens = engine::tween::TweenSystem::Install(world);
    auto settings = std::make_unique<barkeep::GameSettings>();
    settings->TweensCapacity = 64;
    settings->SequencesCapacity = 8;
    engine::SceneObject& object = world.CreateObjectDeferred("Settings", nullptr, world.ActiveSceneSlot());
    object.AddComponent<barkeep::GameSettingsInitializer>().SetSettings(settings.get());
    world.RunCreationBatch({&object});
    EXPECT_GE(tweens->TweenCapacity(), 64u);
    EXPECT_GE(tweens->SequenceCapacity(), 8u);
}

TEST_F(StartupComponentsTest, LoadingBarGrowsTowardsTheProgressDropsAtOnceAndHidesAfterTheFade) {
    engine::SceneObject& host = world.CreateObject("Loading Screen");
    engine::SceneObject& screen = world.CreateObject("Screen", &host.GetTransform());
    // Starts hidden, so IsShown turning true below is the work of the LoadingBegan event. The
    // component sits on the host and stays active while its screen is off.
    screen.SetActive(false);
    auto& loading = host.AddComponent<barkeep::UI_LoadingScreen>();
    loading.SetLoadingScreen(&screen);
    loading.SetTimings(/*disappearDelay=*/0.5f, /*fadeDuration=*/0.25f, /*progressSpeed=*/1.2f);
    Frames(1);  // subscribes when it starts

    barkeep::SceneLoader::LoadingBegan().Raise();
    EXPECT_TRUE(loading.IsShown());
    barkeep::SceneLoader::LoadingProgressChanged().Raise(0.5f);
    // 0.25 s times 1.2 gives 0.3, still short of the 0.5 target.
    Frames(15);  // 0.25 s at 1.2 per second
    EXPECT_NEAR(loading.FillAmount(), 0.3f, 1e-4f);
    // One frame adds 1.2 / 60 = 0.02, so the missing 0.2 takes about 10 of these 15 frames.
    Frames(15);  // grows past the target once, then holds it
    EXPECT_FLOAT_EQ(loading.FillAmount(), 0.5f);
    barkeep::SceneLoader::LoadingProgressChanged().Raise(0.2f);
    // A single frame is enough to fall from 0.5 to 0.2; the speed limits growth only.
    Frames(1);
    EXPECT_FLOAT_EQ(loading.FillAmount(), 0.2f);

    barkeep::SceneLoader::LoadingCompleted().Raise();
    EXPECT_FLOAT_EQ(loading.CurrentProgress(), 1.0f);
    // Uses up the disappear delay exactly, so the screen is still fully opaque and the fade is
    // only about to start.
    world.StepSeconds(0.5f);
    EXPECT_TRUE(loading.IsShown());
    EXPECT_FLOAT_EQ(loading.BackgroundAlpha(), 1.0f);
    // 0.15 s into the 0.25 s fade, so alpha must lie strictly between the two ends.
    world.StepSeconds(0.15f);
    EXPECT_LT(loading.BackgroundAlpha(), 1.0f);
    EXPECT_GT(loading.BackgroundAlpha(), 0.0f);
    // 0.85 s after completion, past the 0.75 s that delay and fade take together.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(loading.IsShown());
    EXPECT_FLOAT_EQ(loading.BackgroundAlpha(), 0.0f);
}

TEST_F(StartupComponentsTest, LoadingScreenWidgetsShowTheFillAndTheFade) {
    engine::SceneObject& host = world.CreateObject("Loading Screen");
    engine::SceneObject& screen = world.CreateObject("Screen", &host.GetTransform());
    auto& group = screen.AddComponent<engine::ui::CanvasGroup>();
    engine::SceneObject& bar = world.CreateObject("Fill", &screen.GetTransform());
    auto& fill = bar.AddComponent<engine::ui::Image>();
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    auto& loading = host.AddComponent<barkeep::UI_LoadingScreen>();
    loading.SetLoadingScreen(&screen);
    loading.SetWidgets(&group, &fill);
    // With no delay the fade begins as soon as loading completes, and at speed 2 the bar would
    // need 0.45 s to reach 0.9.
    loading.SetTimings(/*disappearDelay=*/0.0f, /*fadeDuration=*/0.5f, /*progressSpeed=*/2.0f);
    Frames(1);

    barkeep::SceneLoader::LoadingBegan().Raise();
    Frames(1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);  // the image starts full; the screen empties it
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    barkeep::SceneLoader::LoadingProgressChanged().Raise(0.9f);
    Frames(15);  // 0.25 s at 2 per second
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 1e-4f);
    // The image must show the same amount as the component while the bar is still growing.
    EXPECT_FLOAT_EQ(fill.FillAmount(), loading.FillAmount());
    barkeep::SceneLoader::LoadingProgressChanged().Raise(1.0f);
    // One second at 2 per second is far more than the remaining 0.5 needs, so this checks the end
    // value and not the growth.
    Frames(60);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);  // held at 1 by the image, however long it grows

    barkeep::SceneLoader::LoadingCompleted().Raise();
    // Half of the 0.5 s fade, where the group's alpha must match the component's own value.
    world.StepSeconds(0.25f);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), loading.BackgroundAlpha());
    // 0.65 s in total, past the end of the fade, so the screen is switched off as well as
    // transparent.
    world.StepSeconds(0.4f);
    EXPECT_FALSE(loading.IsShown());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);

    barkeep::SceneLoader::LoadingBegan().Raise();  // the next load shows it opaque again
    EXPECT_TRUE(loading.IsShown());
    // Read without stepping a frame: the event itself restores the alpha that the last fade left
    // at 0.
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

}  // namespace
}  // namespace levels_tests
