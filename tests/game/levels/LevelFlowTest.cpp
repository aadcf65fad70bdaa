// Level switches through the level manager and scene loader, over fixture scenes whose levels
// hold a probe that records what it sees at creation.

#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/boot/StartGame.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/scenes/GamePauser.h"
#include "game/framework/scenes/SceneLoader.h"
#include "LevelsFixture.h"

namespace levels_tests {

// Plays level switches through whole game runs, and separately checks the level numbers kept in
// the shared database. In the flow tests the probe appends one CreationSight per creation to a
// static list, which the test reads once the wanted scene is current. That list outlives a
// GameRun, so SetUp clears it. The key tests load no scene: they build the save components and a
// LevelManager in code over database 0, then compare the static LevelManager calls with what the
// connection or the saved file holds.
struct CreationSight {
    // The -1 here and in timeScale is no value the tests expect, so a reading that was never taken
    // can't pass for a real one.
    int defaultDatabase = -1;
    int levelOneValue = 0;  // "probe" read from the default database
    float timeScale = -1.0f;
};

class LevelCreationProbe : public engine::Component {
public:
    // The scene load makes and destroys the probes, so a test never holds one; index 0 is the
    // first level created, index 1 the second.
    static std::vector<CreationSight>& Seen() {
        static std::vector<CreationSight> seen;
        return seen;
    }
    void OnCreate() override {
        CreationSight sight;
        sight.defaultDatabase = barkeep::InternalSaveHandler::DefaultDatabase();
        // No database id is passed, so this reads whichever database is the default at this
        // moment.
        barkeep::SaveManager::TryDownload("probe", sight.levelOneValue);
        sight.timeScale = engine::Time::TimeScale();
        Seen().push_back(sight);
    }
};
BARKEEP_REGISTER_CLASS(LevelCreationProbe, engine::Component) {}

namespace {

class LevelFlowTest : public DataFolderTest {
protected:
    void SetUp() override {
        // The base SetUp must run first, because it creates the folder that Write puts the file
        // in.
        DataFolderTest::SetUp();
        LevelCreationProbe::Seen().clear();
        // Level 1's database already holds a value the probe reads through the default database.
        Write("level_1.json", R"({"probe": 11})");
        KeepSaves();
    }
};

TEST_F(LevelFlowTest, TheLevelsDatabaseIsTheDefaultBeforeItsComponentsAreCreated) {
    GameRun run(FixtureRoot());
    std::vector<std::string> notices;
    // Subscribed before StartGame, so that the notices of the very first load are caught too.
    barkeep::SceneLoader::LoadingBegan().Subscribe([&] { notices.push_back("began"); });
    barkeep::SceneLoader::LoadingCompleted().Subscribe([&] { notices.push_back("completed"); });
    const engine::EventToken progress = barkeep::SceneLoader::LoadingProgressChanged().Subscribe(
        [&](float p) { notices.push_back(p >= 1.0f ? "progress 1" : "progress"); });

    ASSERT_TRUE(barkeep::StartGame(run.scenes));
    // Waiting for "completed" as well as the scene makes the list whole before it is compared; the
    // empty check guards back().
    ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1") && !notices.empty() && notices.back() == "completed"; }));

    ASSERT_EQ(LevelCreationProbe::Seen().size(), 1u);
    EXPECT_EQ(LevelCreationProbe::Seen()[0].defaultDatabase, 1);
    // 11 stands only in level_1.json, so reading it shows that the default had already switched
    // when OnCreate ran.
    EXPECT_EQ(LevelCreationProbe::Seen()[0].levelOneValue, 11);
    EXPECT_EQ(notices, (std::vector<std::string>{"began", "progress", "progress 1", "completed"}));
    // The events are reached through static calls and outlive this test, while the handlers
    // capture the local notices by reference; left subscribed, a later load would write to a dead
    // vector.
    barkeep::SceneLoader::LoadingProgressChanged().Unsubscribe(progress);
    barkeep::SceneLoader::LoadingBegan().Clear();
    barkeep::SceneLoader::LoadingCompleted().Clear();
}

TEST_F(LevelFlowTest, ALoadStartedWhilePausedStartsTheNewLevelAtTimeScaleOne) {
    GameRun run(FixtureRoot());
    ASSERT_TRUE(barkeep::StartGame(run.scenes));
    ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));

    barkeep::GamePauser::Instance()->SetPause(true);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    barkeep::LevelManager::LoadLevel(2);
    // Steps frames rather than waiting for scaled time, so the load can finish although the time
    // scale starts at 0.
    ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_2"); }));

    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_EQ(LevelCreationProbe::Seen().size(), 2u);
    // The probe's own reading matters here: the check above would also pass if the scale were
    // reset only after the level's components were created.
    EXPECT_EQ(LevelCreationProbe::Seen()[1].timeScale, 1.0f);
    EXPECT_EQ(LevelCreationProbe::Seen()[1].defaultDatabase, 2);
    EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 2);
    EXPECT_EQ(barkeep::LevelManager::GetPreviouslyPlayedLevel(), 2);
}

class LevelKeysTest : public SavesTest {};

TEST_F(LevelKeysTest, FirstStartSavesBothDefaultsAndLevelUpCountsFromTheDefault) {
    // The save components must exist before the level manager, which stores its defaults in
    // database 0, shared.json, while it is being created.
    MakeSaves();
    Make<barkeep::LevelManager>("Levels", [](barkeep::LevelManager& m) { m.SetDatabaseId(0); });

    barkeep::DbConnection* shared = barkeep::InternalSaveHandler::Connection(0);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Download<int>("previouslyPlayedLevel"), 1);
    EXPECT_EQ(shared->Download<int>("lastUnlockedLevel"), 1);
    EXPECT_TRUE(barkeep::SaveManager::Instance()->IsDirty());
    // 0 means no level is active yet, even though the previously played level already reads 1.
    EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 0);

    // LevelUp with the key absent: the default 1 is saved first, then 1 + 1.
    shared->Delete("lastUnlockedLevel");
    int changed = 0;
    barkeep::LevelManager::LevelChanged()->Subscribe([&] { ++changed; });
    barkeep::LevelManager::LevelUp();
    EXPECT_EQ(shared->Download<int>("lastUnlockedLevel"), 2);
    EXPECT_EQ(changed, 1);
    barkeep::LevelManager::LevelUp();
    EXPECT_EQ(barkeep::LevelManager::GetLastLevel(), 3);

    // Saved values win over the default.
    shared->Upload("previouslyPlayedLevel", 4);
    // The 4 was put straight into the connection, so the getter must look at the saved value and
    // not at a number remembered earlier.
    EXPECT_EQ(barkeep::LevelManager::GetPreviouslyPlayedLevel(), 4);
    barkeep::LevelManager::SetActiveLevel(5);
    EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 5);
    // Setting the active level also overwrites the saved previously played level, here 4 with 5.
    EXPECT_EQ(shared->Download<int>("previouslyPlayedLevel"), 5);
}

// Garbage in "lastUnlockedLevel" is the player's: it reads back as stored where it is an int,
// LevelUp never wraps, and a value that is no int reads as 1 and stays saved.
TEST_F(LevelKeysTest, AGarbageLastUnlockedLevelReadsSafelyAndLevelUpNeverWraps) {
    struct Case {
        // Raw JSON text pasted into the file, which is why the string case carries its own quotes.
        const char* stored;
        int read;
        const char* afterLevelUp;
    };
    // 2147483647 is the largest int, so LevelUp leaves it alone; 9999999999 does not fit an int
    // and reads as 1, so LevelUp stores 1 + 1 = 2.
    const Case cases[] = {
        {"-5", -5, "-4"},
        {"2147483646", 2147483646, "2147483647"},
        {"2147483647", 2147483647, "2147483647"},
        {"9999999999", 1, "2"},
        {"\"many\"", 1, "2"},
    };
    KeepSaves();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the previous case's save components before the file is rewritten, so the new
        // ones start from this case's text.
        world.DestroyAllObjects();
        Write("shared.json", std::string(R"({"lastUnlockedLevel": )") + c.stored + "}");
        MakeSaves();
        Make<barkeep::LevelManager>("Levels", [](barkeep::LevelManager& m) { m.SetDatabaseId(0); });
        EXPECT_EQ(barkeep::LevelManager::GetLastLevel(), c.read);
        // Saving before LevelUp shows that merely reading an odd value does not replace it in the
        // file.
        barkeep::SaveManager::ForceSave();
        EXPECT_EQ(nlohmann::json::parse(Read("shared.json"))["lastUnlockedLevel"], nlohmann::json::parse(c.stored));
        barkeep::LevelManager::LevelUp();
        barkeep::SaveManager::ForceSave();
        EXPECT_EQ(nlohmann::json::parse(Read("shared.json"))["lastUnlockedLevel"],
                  nlohmann::json::parse(c.afterLevelUp));
    }
}

}  // namespace
}  // namespace levels_tests
