// The fight tutorial flag in the level's save database survives a restart.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace bar_test {
namespace {

// Starts the same level twice inside one test, with the save data as the link between the two
// runs. The folder and the ids belong to the fixture, so they outlive the components that
// StartLevel creates.
class FightTutorialTest : public testing_support::WorldTest {
protected:
    std::unique_ptr<testing_support::TempDataFolder> data_;
    std::string dir;
    std::unique_ptr<barkeep::DatabaseIdsSO> ids = std::make_unique<barkeep::DatabaseIdsSO>();

    void SetUp() override {
        data_ = std::make_unique<testing_support::TempDataFolder>("barkeep-bar");
        ASSERT_FALSE(data_->Path().empty());
        dir = data_->Path();
        ids->SetIds({"shared.json", "levels/level1.json"});
        // Counting from 0, 1 picks levels/level1.json from the list above. The setting is static,
        // so it would carry over into later tests if TearDown did not put 0 back.
        barkeep::InternalSaveHandler::SetDefaultDatabase(1);
    }
    void TearDown() override {
        // Pending writes have to finish while the folder still exists, so the flush comes before
        // data_.reset().
        engine::platform::FlushAsyncWrites();
        world.DestroyAllObjects();
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
        data_.reset();
    }
    // One run of the level: save handler, save manager and bar manager, as a scene load makes them.
    barkeep::BarManager& StartLevel() {
        engine::SceneObject& o = world.CreateObjectDeferred("Managers", nullptr, world.ActiveSceneSlot());
        auto& handler = o.AddComponent<barkeep::InternalSaveHandler>();
        handler.SetDatabaseIds(ids.get());
        handler.SetDbVersionCode("v1");
        o.AddComponent<barkeep::SaveManager>();
        auto& bar = o.AddComponent<barkeep::BarManager>();
        // Creation is deferred up to here so that the handler already has its ids and version code
        // when the batch runs.
        world.RunCreationBatch({&o});
        Frames(1);
        return bar;
    }
};

TEST_F(FightTutorialTest, ShownOnceEvenAcrossRestarts) {
    barkeep::BarManager& first = StartLevel();
    EXPECT_FALSE(first.FightingTutorialAppeared());
    EXPECT_TRUE(first.TryAppearFightingTutorial());
    EXPECT_FALSE(first.TryAppearFightingTutorial());
    barkeep::SaveManager::ForceSave();
    // Ends the first run, and the reference first is dead from here on. The second run builds new
    // components, so its flag has to come from what ForceSave stored.
    world.DestroyAllObjects();

    barkeep::BarManager& second = StartLevel();
    EXPECT_TRUE(second.FightingTutorialAppeared()) << "read back from the level's database";
    EXPECT_FALSE(second.TryAppearFightingTutorial());
}

}  // namespace
}  // namespace bar_test
