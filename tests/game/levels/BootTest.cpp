// The real boot path over the game's content: boot scene, first game scene, level 1.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/serialize/AssetDatabase.h"
#include "game/framework/boot/StartGame.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "LevelsFixture.h"

namespace levels_tests {
namespace {

using nlohmann::json;

class BootTest : public DataFolderTest {
protected:
    json Database(std::string_view name) const {
        const std::string text = Read(name);
        return text.empty() ? json() : json::parse(text);
    }
};

TEST_F(BootTest, EmptyDataFolderBootsIntoLevelOneAndASecondRunReadsTheWalletBack) {
    {
        GameRun run(GameContentRoot());
        ASSERT_TRUE(barkeep::StartGame(run.scenes));
        ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));

        // The boot order, as logged.
        // A scene's creation code runs before its "Scene loaded" line; starts come after it.
        const std::vector<std::string> order = {"Scene loaded: Boot (build index 0)", "TarvoInitializerOnSdkInitializationEnd",
                                                "Downloaded ResourceSystem", "Scene loaded: Game (build index 1)",
                                                "Loading level 1 (scene S_Level_1)",
                                                "Level 1: database 1 is the default now",
                                                "Scene loaded: S_Level_1 (build index 2)"};
        for (size_t i = 0; i < order.size(); ++i) {
            ASSERT_GE(LogIndex(order[i]), 0) << order[i];
            if (i > 0) {
                EXPECT_LT(LogIndex(order[i - 1]), LogIndex(order[i])) << order[i];
            }
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

        EXPECT_EQ(barkeep::InternalSaveHandler::DefaultDatabase(), 1);
        EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 1);
        EXPECT_EQ(run.tweens->TweenCapacity(), 512u);
        EXPECT_EQ(run.tweens->SequenceCapacity(), 128u);
        // The saves made while loading (before the switch, and by the switch) are on disk already.
        const json shared = Database("shared.json");
        EXPECT_EQ(shared.value("previouslyPlayedLevel", 0), 1);
        EXPECT_EQ(shared.value("lastUnlockedLevel", 0), 1);
        ASSERT_TRUE(shared.contains("wallet")) << shared.dump();
        EXPECT_EQ(shared["wallet"], json({{"money", 0}, {"experience", 0}}));

        barkeep::Resource* money = run.assets.Load<barkeep::Resource>("resources/Money.json");
        ASSERT_NE(money, nullptr);
        money->SetAmount(250);
        run.world.SendApplicationPause(true);  // what a host does before the process goes
    }
    EXPECT_EQ(Database("shared.json")["wallet"]["money"], 250);

    GameRun second(GameContentRoot());
    ASSERT_TRUE(barkeep::StartGame(second.scenes));
    ASSERT_TRUE(second.FramesUntil([&] { return second.InScene("S_Level_1"); }));
    EXPECT_EQ(second.assets.Load<barkeep::Resource>("resources/Money.json")->Amount(), 250);
    EXPECT_EQ(barkeep::InternalSaveHandler::DefaultDatabase(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BootTest, ALevelWhoseSceneIsNotInTheBuildLogsAndStays) {
    GameRun run(GameContentRoot());
    ASSERT_TRUE(barkeep::StartGame(run.scenes));
    ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));

    barkeep::LevelManager::LoadLevel(7);
    run.world.StepFrames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene with name S_Level_7 is not included in build settings"));
    EXPECT_EQ(run.scenes.CurrentSceneName(), "S_Level_1");
    EXPECT_FALSE(run.scenes.IsLoading());
    EXPECT_EQ(barkeep::InternalSaveHandler::DefaultDatabase(), 1);
    EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 1);

    // The boot scene is index 0: not a level either.
    EXPECT_FALSE(barkeep::LevelManager::IsSceneValid("Boot"));
    EXPECT_TRUE(barkeep::LevelManager::IsSceneValid("S_Level_1"));
}

// A saved level that the build does not have (or that is not a level number at all) must not
// keep the game in the first game scene: level 1 loads, and the saved value stays for a later
// build that has that level.
TEST_F(BootTest, ASavedLevelThatIsNotInTheBuildBootsLevelOneAndKeepsTheSavedValue) {
    struct Case {
        const char* stored;  // JSON text of "previouslyPlayedLevel"
        const char* logged;  // in the error that names it
    };
    const Case cases[] = {
        {"0", "level 0"},
        {"-1", "level -1"},
        {"99", "level 99"},
        {"2147483647", "level 2147483647"},
        {"9999999999", "previouslyPlayedLevel"},
        {"\"three\"", "previouslyPlayedLevel"},
    };
    KeepSaves();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Sink().Clear();
        Write("shared.json", std::string(R"({"previouslyPlayedLevel": )") + c.stored + R"(, "lastUnlockedLevel": 1})");
        {
            GameRun run(GameContentRoot());
            ASSERT_TRUE(barkeep::StartGame(run.scenes));
            ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));
            EXPECT_EQ(barkeep::InternalSaveHandler::DefaultDatabase(), 1);
            EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
            run.world.SendApplicationPause(true);
        }
        EXPECT_EQ(Database("shared.json")["previouslyPlayedLevel"], json::parse(c.stored));
    }
}

}  // namespace
}  // namespace levels_tests
