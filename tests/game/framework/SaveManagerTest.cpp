// The save manager: upload notification, save passes, autosave, pause and scene loads.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/framework/save/SceneLoadNotice.h"
#include "support/WriteGate.h"
#include "tests/game/framework/SaveFixture.h"

namespace {

using barkeep::SaveManager;

class SaveManagerTest : public framework_tests::SaveTest {
protected:
    int uploads = 0;
    int coins = 0;

    // Marks the state dirty and steps frames until the autosave has started a write (which a gate
    // holds back).
    void StartHeldAutosave(SaveManager& manager) {
        coins = 1;
        SaveManager::MarkDirty();
        for (int frame = 0; frame < 30 && !manager.IsAsyncSaving(); ++frame) Frames(1);
        ASSERT_TRUE(manager.IsAsyncSaving());
    }

    // An owner that pushes its state only when asked.
    void Subscribe() {
        SaveManager::OnUpload.Subscribe([this] {
            ++uploads;
            SaveManager::Upload("coins", coins);
        });
    }
};

TEST_F(SaveManagerTest, WithoutAutosaveOnlyPauseSceneLoadAndForceSaveWrite) {
    MakeHandler();
    auto& manager = MakeManager(false);
    Subscribe();
    EXPECT_EQ(manager.ExecutionOrder(), -210);
    coins = 1;
    SaveManager::MarkDirty();
    Frames(200);
    EXPECT_FALSE(Exists("shared.json"));

    world.SendApplicationPause(true);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 1\n}\n");
    EXPECT_FALSE(manager.IsDirty());
    world.SendApplicationPause(false);  // resuming saves nothing
    EXPECT_EQ(uploads, 1);

    coins = 2;
    barkeep::BeforeSceneLoad().Raise();
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 2\n}\n");
    coins = 3;
    SaveManager::ForceSave();
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 3\n}\n");
    EXPECT_EQ(uploads, 3);

    // A destroyed manager no longer listens to scene loads.
    world.Destroy(manager.GetObject());
    Frames(1);
    barkeep::BeforeSceneLoad().Raise();
    EXPECT_EQ(uploads, 3);
}

TEST_F(SaveManagerTest, AutosaveRunsInRealSecondsAtTimeScaleZeroOnlyWhenDirty) {
    MakeHandler();
    auto& manager = MakeManager(true, 1.0f);
    Subscribe();
    engine::Time::SetTimeScale(0.0f);
    Frames(130);  // over two real seconds, nothing dirty
    EXPECT_EQ(uploads, 0);

    // A delete alone does not make the manager dirty.
    SaveManager::Delete("coins");
    Frames(65);
    EXPECT_EQ(uploads, 0);

    coins = 5;
    SaveManager::Upload("coins", coins);
    Frames(62);
    engine::platform::FlushAsyncWrites();
    Frames(2);
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 5\n}\n");
    EXPECT_FALSE(manager.IsDirty());
    EXPECT_FALSE(manager.IsAsyncSaving());
    Frames(130);
    EXPECT_EQ(uploads, 1);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SaveManagerTest, SyncPassIsSkippedWhileAnAsyncPassIsInFlight) {
    MakeHandler();
    auto& manager = MakeManager(true, 0.25f);
    Subscribe();
    testing_support::WriteGate gate;
    ASSERT_NO_FATAL_FAILURE(StartHeldAutosave(manager));

    const int before = uploads;
    coins = 99;
    SaveManager::MarkDirty();
    SaveManager::ForceSave();
    SaveManager::SetDefaultDatabase(1);  // switches without the synchronous save
    EXPECT_EQ(uploads, before);
    EXPECT_TRUE(manager.IsDirty());
    EXPECT_EQ(barkeep::InternalSaveHandler::DefaultDatabase(), 1);

    gate.Open();
    engine::platform::FlushAsyncWrites();
    Frames(2);
    EXPECT_FALSE(manager.IsAsyncSaving());
    // The write in flight held the state from when its pass began.
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 1\n}\n");
}

// Pausing (the process may be killed in the background) and quitting wait for the pass in flight,
// then write what changed since it began.
TEST_F(SaveManagerTest, PauseAndQuitWaitForTheAutosaveInFlightThenSaveWhatChanged) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        TearDown();
        SetUp();
        uploads = 0;
        MakeHandler();
        auto& manager = MakeManager(true, 0.25f);
        Subscribe();
        {
            testing_support::WriteGate gate;
            ASSERT_NO_FATAL_FAILURE(StartHeldAutosave(manager));
            coins = 2;
            SaveManager::MarkDirty();
            // The write is let go only now: the pass is still in flight when the save is asked for.
            gate.Open();
            if (quit) SaveManager::SaveBeforeQuit();
            else world.SendApplicationPause(true);
            EXPECT_FALSE(manager.IsAsyncSaving());
            EXPECT_FALSE(manager.IsDirty());
            EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 2\n}\n");
        }
        EXPECT_EQ(barkeep::DbConnection::Create(In("shared.json")).Download<int>("coins"), 2);
    }
}

TEST_F(SaveManagerTest, FailedAutosaveIsLoggedAndWrittenByTheNextPass) {
    Write("levels", "a file where the level folder should be");
    MakeHandler();
    auto& manager = MakeManager(true, 0.5f);
    SaveManager::Upload("coins", 1, 1);
    Frames(32);
    engine::platform::FlushAsyncWrites();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write save database file " + In("levels/level1.json")));
    EXPECT_TRUE(barkeep::InternalSaveHandler::Connection(1)->IsDirty());
    EXPECT_FALSE(manager.IsAsyncSaving());

    std::filesystem::remove(In("levels"));
    SaveManager::MarkDirty();
    Frames(32);
    engine::platform::FlushAsyncWrites();
    Frames(2);
    EXPECT_EQ(Read("levels/level1.json"), "{\n  \"coins\": 1\n}\n");
}

TEST_F(SaveManagerTest, SetDefaultDatabaseSavesFirstThenSwitches) {
    MakeHandler();
    MakeManager();
    int target = -1;
    SaveManager::OnUpload.Subscribe([&] { target = barkeep::InternalSaveHandler::DefaultDatabase(); });
    SaveManager::Upload("coins", 4);
    SaveManager::SetDefaultDatabase(1);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 4\n}\n");
    SaveManager::Upload("coins", 8);
    EXPECT_EQ(SaveManager::Download<int>("coins"), 8);
    EXPECT_EQ(SaveManager::Download<int>("coins", 0), 4);
    int value = 0;
    EXPECT_TRUE(SaveManager::TryDownload("coins", value, 0));
    EXPECT_EQ(value, 4);
}

TEST_F(SaveManagerTest, OnUploadNeedsALiveManager) {
    MakeHandler();
    EXPECT_FALSE(SaveManager::OnUpload.Subscribe([] {}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no SaveManager is registered"));
    EXPECT_FALSE(SaveManager::OnUpload.Unsubscribe(engine::EventToken{1}));
    auto& manager = MakeManager();
    int calls = 0;
    auto token = SaveManager::OnUpload.Subscribe([&] { ++calls; });
    manager.RequestUpload();
    EXPECT_TRUE(SaveManager::OnUpload.Unsubscribe(token));
    manager.RequestUpload();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Exists("shared.json"));
}

}  // namespace
