#pragma once
// Shared set-up of the boot and level tests: a fresh persistent data folder per test, save
// databases made in code, and whole game runs (world, content, scene manager) over a content
// root, booted through StartGame.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"

namespace levels_tests {

inline std::string GameContentRoot() { return std::string(BARKEEP_SOURCE_DIR) + "/content"; }
inline std::string FixtureRoot() { return std::string(BARKEEP_SOURCE_DIR) + "/tests/game/levels/fixtures"; }

// A temporary persistent data folder for the test's life.
class DataFolderTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
    std::unique_ptr<testing_support::TempDataFolder> data_;
    std::string dir;

    void SetUp() override {
        data_ = std::make_unique<testing_support::TempDataFolder>("barkeep-levels");
        ASSERT_FALSE(data_->Path().empty());
        dir = data_->Path();
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
    }
    void TearDown() override {
        engine::platform::FlushAsyncWrites();
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
        data_.reset();
    }

    std::string Read(std::string_view name) const {
        std::string text;
        engine::platform::File::ReadAllText(engine::platform::Path::Combine(dir, name), text);
        return text;
    }
    void Write(std::string_view name, std::string_view text) const {
        ASSERT_TRUE(engine::platform::File::WriteAllText(engine::platform::Path::Combine(dir, name), text));
    }
    // Stores the version code the tests' save handlers use, so files written up front are not
    // cleared as an older save format.
    static void KeepSaves() {
        engine::platform::Preferences().SetString(barkeep::InternalSaveHandler::DB_VERSION_CODE_KEY, "1");
    }
    // Index of the first log line containing `fragment`, or -1.
    int LogIndex(std::string_view fragment) const {
        const std::vector<engine::LogRecord> records = const_cast<engine::ScopedLogCapture&>(log).Sink().Records();
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

// A world with the save handler and save manager made in code (fields set before creation runs).
class SavesTest : public DataFolderTest {
protected:
    engine::World world;
    std::unique_ptr<barkeep::DatabaseIdsSO> ids = std::make_unique<barkeep::DatabaseIdsSO>();

    void SetUp() override {
        DataFolderTest::SetUp();
        ids->SetIds({"shared.json", "level_1.json"});
    }
    void TearDown() override {
        world.DestroyAllObjects();
        DataFolderTest::TearDown();
    }

    void Frames(int n) { world.StepFrames(n); }

    // Builds one object with components of the given kinds as one creation batch; `setUp` runs
    // before creation (fields).
    template <class T>
    T& Make(std::string name, const std::function<void(T&)>& setUp = {}) {
        engine::SceneObject& object = world.CreateObjectDeferred(std::move(name), nullptr, world.ActiveSceneSlot());
        T& component = object.AddComponent<T>();
        if (setUp) setUp(component);
        world.RunCreationBatch({&object});
        return component;
    }
    void MakeSaves(bool autoSave = false) {
        Make<barkeep::InternalSaveHandler>("Saves", [this](barkeep::InternalSaveHandler& h) {
            h.SetDatabaseIds(ids.get());
            h.SetDbVersionCode("1");
        });
        Make<barkeep::SaveManager>("SaveManager", [autoSave](barkeep::SaveManager& m) {
            m.SetAutoSave(autoSave);
            m.SetSaveIntervalSeconds(1.0f);
        });
    }
};

// One run of the game over a content root: like a process, it owns its world, assets and scene
// manager. Scene files are read on the main thread so frame counts are deterministic.
struct GameRun {
    engine::World world;
    engine::AssetDatabase assets;
    engine::Content content{world, assets};
    engine::SceneManager scenes;
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);

    explicit GameRun(std::string contentRoot)
        : assets(std::move(contentRoot)), scenes(world, content, engine::BuildList::Load(assets)) {
        scenes.SetBackgroundReading(false);
    }
    ~GameRun() {
        world.DestroyAllObjects();
        engine::platform::FlushAsyncWrites();
    }

    // Steps frames until `done` holds, at most `maxFrames`.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !done(); ++i) world.StepFrames(1);
        return done();
    }
    bool InScene(std::string_view name) const { return scenes.CurrentSceneName() == name && !scenes.IsLoading(); }
};

}  // namespace levels_tests
