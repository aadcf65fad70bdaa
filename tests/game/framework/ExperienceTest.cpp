// Experience and player levels over real save databases: the level table, the saved index, the
// level-change events with their listeners, and the experience display's numbers and bar.

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "game/framework/SaveFixture.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/progression/XPEventsListener.h"
#include "game/framework/progression/XPManager.h"
#include "game/framework/ui/progression/UI_XPDisplay.h"
#include "game/framework/ui/progression/UI_XpDisplayVisibilityController.h"

namespace {

using barkeep::XPManager;

// Drives XPManager with a four-row level table and a balance resource, over real save databases.
// AddXp changes the balance, the manager moves its level index up past each threshold reached, and
// static events tell the listeners and the display. The fixture records the level seen at each
// level event and counts the experience events. The level data must be set before the manager's
// creation batch runs, and Restart saves, destroys and rebuilds the world's objects to imitate a
// second session.
class ExperienceTest : public framework_tests::SaveTest {
protected:
    // The world belongs to a base class, so it is already constructed when this initialiser uses
    // it.
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    // The table is given a raw pointer to this resource. Declared first, it is destroyed after the
    // table. Both belong to the fixture, not the world, so they survive Restart.
    std::unique_ptr<barkeep::Resource> xp = std::make_unique<barkeep::Resource>();
    std::unique_ptr<barkeep::XPLevelData> table = std::make_unique<barkeep::XPLevelData>();
    std::vector<int> levelsSeen;  // CurrentLevel at each LevelChanged
    int xpChanges = 0;
    engine::EventToken levelToken, xpToken;

    void SetUp() override {
        SaveTest::SetUp();
        xp->SetId("experience");
        xp->InitializeValue(0);
        // Each row pairs a threshold with a flag that advances the map. Levels count from 1 and
        // indices from 0, so 250 is index 2, level 3, the one row with the flag.
        table->Configure(xp.get(), {{0, false}, {100, false}, {250, true}, {500, false}});
        MakeHandler();
        MakeManager();
        barkeep::InternalSaveHandler::SetDefaultDatabase(1);
        levelToken = XPManager::LevelChanged().Subscribe([this] { levelsSeen.push_back(XPManager::CurrentLevel()); });
        xpToken = XPManager::XpChanged().Subscribe([this] { ++xpChanges; });
    }
    // The events are static and the handlers capture this, so they must be removed before the
    // fixture goes away.
    void TearDown() override {
        XPManager::LevelChanged().Unsubscribe(levelToken);
        XPManager::XpChanged().Unsubscribe(xpToken);
        SaveTest::TearDown();
    }

    XPManager& MakeXpManager() {
        // Deferred creation leaves room to set the level table before the component starts, which
        // is when it first compares the balance with the table.
        engine::SceneObject& object = world.CreateObjectDeferred("XPManager", nullptr, world.ActiveSceneSlot());
        auto& manager = object.AddComponent<XPManager>();
        manager.SetLevelData(table.get());
        world.RunCreationBatch({&object});
        return manager;
    }
    void Restart() {
        barkeep::SaveManager::ForceSave();
        // The forced save may still be writing in the background, and the rebuilt handler has to
        // read finished files.
        engine::platform::FlushAsyncWrites();
        world.DestroyAllObjects();
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
        MakeHandler();
        MakeManager();
        barkeep::InternalSaveHandler::SetDefaultDatabase(1);
        // Drops the first session's events, so later checks see only those of the second.
        levelsSeen.clear();
    }
};

TEST_F(ExperienceTest, ABalanceAheadOfTheSavedLevelCatchesUpAtStartOneEventPerLevel) {
    xp->InitializeValue(260);
    MakeXpManager();
    EXPECT_EQ(XPManager::CurrentLevelIndex(), 2);
    // 260 lies past 100 and 250, so the manager climbs from level 1 through 2 to 3 and raises an
    // event at each step.
    EXPECT_EQ(levelsSeen, (std::vector<int>{2, 3}));

    Restart();
    xp->InitializeValue(260);
    MakeXpManager();
    EXPECT_EQ(XPManager::CurrentLevelIndex(), 2) << "the index is read back from the save";
    // The saved index already matches a balance of 260, so there is nothing to catch up on.
    EXPECT_TRUE(levelsSeen.empty());
}

TEST_F(ExperienceTest, OneGrantCrossingTwoThresholdsRaisesBothLevelsInOrderAndTheirListeners) {
    MakeXpManager();
    engine::SceneObject& object = world.CreateObjectDeferred("Listener", nullptr, world.ActiveSceneSlot());
    auto& listener = object.AddComponent<barkeep::XPEventsListener>();
    std::vector<std::string> ran;
    // The entries are out of order and level 3 appears twice: callbacks must follow the order of
    // the level changes, and entries sharing a level must both run.
    for (int level : {3, 2, 3}) {
        barkeep::LevelUpEventData entry;
        entry.Level = level;
        // The string list is shared by reference, but level is copied because the loop variable
        // changes with each pass.
        entry.OnLevelUp.AddListener([&ran, level] { ran.push_back("level " + std::to_string(level)); });
        listener.LevelUpEvents().push_back(std::move(entry));
    }
    world.RunCreationBatch({&object});

    XPManager::AddXp(300, false);
    EXPECT_EQ(levelsSeen, (std::vector<int>{2, 3}));
    EXPECT_EQ(ran, (std::vector<std::string>{"level 2", "level 3", "level 3"}));
    // One grant raises a single experience event, however many levels it crosses.
    EXPECT_EQ(xpChanges, 1);
    EXPECT_TRUE(log.Contains("Level up event for level 2 triggered."));
}

TEST_F(ExperienceTest, AListenerDoesNothingForTheLevelTheGameStartsAt) {
    xp->InitializeValue(120);
    MakeXpManager();
    Restart();
    engine::SceneObject& object = world.CreateObjectDeferred("Listener", nullptr, world.ActiveSceneSlot());
    auto& listener = object.AddComponent<barkeep::XPEventsListener>();
    int ran = 0;
    barkeep::LevelUpEventData entry;
    entry.Level = 2;
    entry.OnLevelUp.AddListener([&ran] { ++ran; });
    listener.LevelUpEvents().push_back(std::move(entry));
    // The listener starts before the manager, so it would hear any level event raised while the
    // manager starts.
    world.RunCreationBatch({&object});
    MakeXpManager();
    EXPECT_EQ(XPManager::CurrentLevel(), 2);
    // A balance of 120 is level 2, already saved by the first session, so restoring it is not a
    // level-up.
    EXPECT_EQ(ran, 0);
}

TEST_F(ExperienceTest, TheLastLevelRaisesOnlyXpChangesAndIncrementLevelAdvancesTheMapOnce) {
    engine::SceneObject& levels = world.CreateObjectDeferred("LevelManager", nullptr, world.ActiveSceneSlot());
    levels.AddComponent<barkeep::LevelManager>();
    world.RunCreationBatch({&levels});
    // Comparing with this starting value keeps the test independent of the number the map begins
    // at.
    const int mapBefore = barkeep::LevelManager::GetLastLevel();
    MakeXpManager();

    XPManager::AddXp(600, false);  // through level 3 (IncrementLevel) to the last level in one cascade
    EXPECT_EQ(levelsSeen, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(XPManager::IsLastLevel());
    // 600 crosses 100, 250 and 500, but only the 250 row carries the flag, so the map moves one
    // step rather than three.
    EXPECT_EQ(barkeep::LevelManager::GetLastLevel(), mapBefore + 1);

    XPManager::AddXp(1000, false);
    EXPECT_EQ(levelsSeen.size(), 3u);
    EXPECT_EQ(xpChanges, 2);
    EXPECT_EQ(barkeep::LevelManager::GetLastLevel(), mapBefore + 1);
}

TEST_F(ExperienceTest, BadInputGivesLevelOneAndANegativeGrantIsRefused) {
    // Uploaded before the manager exists, since it reads the index at start. 99 is far beyond the
    // table's last index, 3.
    barkeep::SaveManager::Upload("lastSavedXpLevelIndex", 99);
    MakeXpManager();
    EXPECT_EQ(XPManager::CurrentLevel(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "outside the level table"));
    XPManager::AddXp(-50, false);
    EXPECT_EQ(xp->Amount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "experience only grows"));
}

TEST_F(ExperienceTest, TheDisplayShowsTheBalanceAgainstTheNextThresholdAndAProportionalBar) {
    // The screen size is global state, so it is reset before and after to keep it away from other
    // tests.
    engine::ui::Screen::Reset();
    engine::ui::Screen::SetSize({1080.0f, 1920.0f});
    xp->InitializeValue(150);
    MakeXpManager();
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world);
    engine::ui::RectTransform& parent = engine::ui::CreateUiObject("Bar", *canvas.Rect());
    parent.SetSizeDelta({300.0f, 20.0f});
    engine::ui::RectTransform& filler = engine::ui::CreateUiObject("Fill", parent);
    // Stretched anchors with no size delta make the fill as wide as its 300 unit parent at first,
    // so the 100 expected below must come from the display.
    filler.SetAnchors({0, 0}, {1, 1});
    filler.SetSizeDelta({0.0f, 0.0f});
    auto& level = engine::ui::CreateUiObject("Level", *canvas.Rect()).GetObject().AddComponent<engine::ui::Text>();
    auto& progress = engine::ui::CreateUiObject("Progress", *canvas.Rect()).GetObject().AddComponent<engine::ui::Text>();
    auto& display = canvas.GetObject().AddComponent<barkeep::UI_XPDisplay>();
    display.Configure(&level, &progress, &parent, &filler);
    Frames(1);
    EXPECT_EQ(level.GetText(), "2");
    EXPECT_EQ(progress.GetText(), "150/250");
    // The text shows the total, but the bar shows progress within the level: (150 - 100) / (250 -
    // 100) is one third.
    EXPECT_NEAR(filler.Size().x, 100.0f, 0.01f) << "a third of the 300 wide bar";

    XPManager::AddXp(50, false);  // 200/250: two thirds, tweened
    // At 60 frames a second this is one second, enough for the tween to settle at (200 - 100) /
    // 150 of 300, which is 200.
    Frames(60);
    EXPECT_EQ(progress.GetText(), "200/250");
    EXPECT_NEAR(filler.Size().x, 200.0f, 0.01f);
    engine::ui::Screen::Reset();
}

}  // namespace

namespace {

TEST_F(ExperienceTest, TheDisplayPopsInOnEachExperienceChangeAndHidesAfterItsTime) {
    MakeXpManager();
    engine::SceneObject& container = world.CreateObject("Container");
    engine::SceneObject& object = world.CreateObjectDeferred("Visibility", nullptr, world.ActiveSceneSlot());
    auto& visibility = object.AddComponent<barkeep::UI_XpDisplayVisibilityController>();
    visibility.Configure(&container, 2.0f, 0.25f);
    world.RunCreationBatch({&object});
    Frames(1);
    EXPECT_TRUE(visibility.IsShown()) << "shown at start";
    // The display stays for 2 s and shrinks for 0.25 s, so it is gone by 2.25 s.
    Frames(150);  // 2.5 s: the time ran out and the scale-down finished
    EXPECT_FALSE(visibility.IsShown());
    EXPECT_FALSE(container.ActiveSelf());

    XPManager::AddXp(5, false);
    EXPECT_TRUE(container.ActiveSelf());
    Frames(90);                    // 1.5 s of 2
    XPManager::AddXp(5, false);    // a change restarts the time
    Frames(90);
    // Three seconds have passed since the first grant but only 1.5 since the second, so it is
    // visible only because the time restarted.
    EXPECT_TRUE(container.ActiveSelf());
    Frames(90);
    EXPECT_FALSE(container.ActiveSelf());
}

}  // namespace
