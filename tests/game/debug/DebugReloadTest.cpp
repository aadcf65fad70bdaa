// The debug menu's reload over the game's content: boot into level 1, reload from the menu, and
// the game comes back with fresh managers and pools: every old singleton reads as gone, so the new
// ones register instead of destroying themselves as duplicates.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/boot/StartGame.h"
#include "game/framework/debug/DebugTools.h"
#include "game/framework/debug/Debug_ReloadHandler.h"
#include "game/framework/debug/Debug_UI_Menu.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "game/levels/LevelsFixture.h"

namespace {

using levels_tests::GameRun;
using nlohmann::json;

// Every component on the objects that outlive scene loads, by class name.
std::multimap<std::string, engine::Handle<engine::Component>> SurvivingComponents(const engine::World& world) {
    // A multimap, because several components of one class can survive, and the comparison after a
    // reload has to notice one too many or too few.
    std::multimap<std::string, engine::Handle<engine::Component>> out;
    for (engine::SceneObject* root : world.Roots()) {
        // Passes over objects that go with their scene and those already due to be destroyed. A
        // duplicate on its way out is therefore not counted as a survivor.
        if (root->SceneSlot() != engine::kSurvivingScene || root->IsDestroyPending()) continue;
        std::vector<engine::Component*> components;
        // The flag includes inactive children, so a pool that is switched off is counted as well.
        root->GetComponentsInChildren(components, true);
        for (engine::Component* c : components)
            if (const engine::ClassInfo* info = engine::KindOf(*c)) out.emplace(info->Name(), engine::Handle<engine::Component>(c));
    }
    return out;
}

// The multimap is sorted by name, so two of these lists are equal exactly when each class occurs
// the same number of times, whatever order the components were made in.
std::vector<std::string> Names(const std::multimap<std::string, engine::Handle<engine::Component>>& components) {
    std::vector<std::string> names;
    for (const auto& [name, handle] : components) names.push_back(name);
    return names;
}

// Runs the real boot, scenes and assets over a temporary data folder, so a reload can be followed
// from the menu through the save files and back into the level.
class DebugReloadTest : public levels_tests::DataFolderTest {
protected:
    GameRun run{levels_tests::GameContentRoot()};

    void SetUp() override {
        DataFolderTest::SetUp();
        barkeep::DebugTools::SetEnabled(true);  // the menu is created only while it shows
    }
    void TearDown() override {
        // The switch is shared by the process, and other tests expect it to be off.
        barkeep::DebugTools::SetEnabled(false);
        DataFolderTest::TearDown();
    }

    // Goes through the normal start of the game and waits for the level, then steps two frames so
    // its objects have started. A failed ASSERT ends this helper but not the test that called it.
    void BootIntoLevel() {
        ASSERT_TRUE(barkeep::StartGame(run.scenes));
        ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));
        run.world.StepFrames(2);
    }
    // Looked up afresh on each call, because a reload destroys the old menu. It is null while no
    // menu is active.
    barkeep::Debug_UI_Menu* Menu() const { return run.world.FindFirst<barkeep::Debug_UI_Menu>(); }
    barkeep::Resource* Money() { return run.assets.Load<barkeep::Resource>("resources/Money.json"); }
    // Reads a save file as it is on disk, not the values in memory. Empty text gives a null JSON
    // value, as parsing it would throw.
    json Database(std::string_view name) const {
        const std::string text = Read(name);
        return text.empty() ? json() : json::parse(text);
    }
};

TEST_F(DebugReloadTest, ReloadLeavesNoOldSingletonAliveAndTheNewOnesTakeOver) {
    BootIntoLevel();
    ASSERT_NE(Menu(), nullptr);
    // Taken as handles, which read as empty once their component is destroyed. That makes it
    // possible to check every old component after the reload.
    const auto before = SurvivingComponents(run.world);
    ASSERT_GE(before.count("InternalSaveHandler"), 1u);
    ASSERT_GE(before.count("ResourceObjectPool"), 1u) << "the pools spawned once survive too";
    const engine::Handle<barkeep::InternalSaveHandler> oldSaves(barkeep::InternalSaveHandler::Instance());
    const engine::Handle<barkeep::SaveManager> oldManager(barkeep::SaveManager::Instance());
    // A plain copy of the answer, because asking again later could be answered by a new pool.
    const bool oldPool = barkeep::ResourceObjectPool::HasInstance();
    ASSERT_TRUE(oldSaves && oldManager && oldPool);
    Money()->SetAmount(300);  // not saved yet: the reload saves it first

    // The scene changes within this call, but the old managers last until the end of the frame.
    // The checks before and after the step rely on that order.
    Menu()->ReloadApplication();
    EXPECT_EQ(run.scenes.CurrentSceneName(), "Boot");
    EXPECT_TRUE(oldSaves) << "the old managers go at the end of the frame, after the old scene";
    run.world.StepFrames(1);
    for (const auto& [name, handle] : before) EXPECT_FALSE(handle) << name << " outlived the reload";
    // Checked between the old managers' end and the next game scene. A leftover here would make
    // the new save handler take itself for a duplicate.
    EXPECT_FALSE(barkeep::InternalSaveHandler::HasInstance()) << "the save handler sees the old one as gone";

    ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));
    run.world.StepFrames(2);
    const auto after = SurvivingComponents(run.world);
    // Equal names alone could also come from the old objects living on. That is ruled out above,
    // so these are new ones and none is missing or doubled.
    EXPECT_EQ(Names(after), Names(before)) << "the same managers, each once";
    for (const auto& [name, handle] : after) EXPECT_TRUE(handle) << name << " was destroyed as a duplicate";
    EXPECT_TRUE(barkeep::InternalSaveHandler::HasInstance());
    // HasInstance would be true for the old handler as well, so this compares the two directly.
    EXPECT_NE(barkeep::InternalSaveHandler::Instance(), oldSaves.Get());
    EXPECT_TRUE(barkeep::SaveManager::HasInstance());
    EXPECT_TRUE(barkeep::ResourceObjectPool::HasInstance()) << "the pools are spawned again";
    // The amount was set only in memory, so finding 300 here shows that it was written out before
    // the reload.
    EXPECT_EQ(Money()->Amount(), 300) << "saved before the reload and read back";
    EXPECT_EQ(barkeep::InternalSaveHandler::DefaultDatabase(), 1);
    EXPECT_EQ(barkeep::LevelManager::GetActiveLevel(), 1);
    EXPECT_NE(Menu(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DebugReloadTest, ClearingTheDataRestartsFromTheFirstSceneWithEmptyDatabases) {
    BootIntoLevel();
    Money()->SetAmount(250);
    barkeep::SaveManager::ForceSave();
    // Makes sure there is saved data to delete. Otherwise the checks below could pass without
    // anything having been cleared.
    ASSERT_EQ(Database("shared.json")["wallet"]["money"], 250);
    Money()->SetAmount(260);  // dirty in memory: must not come back either

    ASSERT_NE(Menu(), nullptr);
    Menu()->ClearApplicationData();
    // Checked before a frame is stepped, so the file has to be gone as soon as the call returns
    // and before the restarted game can write a new one.
    EXPECT_FALSE(engine::platform::File::Exists(engine::platform::Path::Combine(dir, "shared.json"))) << "deleted";
    ASSERT_TRUE(run.FramesUntil([&] { return run.InScene("S_Level_1"); }));
    run.world.StepFrames(2);
    EXPECT_EQ(Money()->Amount(), 0);
    // Pausing makes the game write its databases, which gives the test a fresh file to read.
    run.world.SendApplicationPause(true);
    const json shared = Database("shared.json");
    EXPECT_EQ(shared["wallet"]["money"], 0) << shared.dump();
    // Written by the new run, which has entered level 1 again since the data was cleared.
    EXPECT_EQ(shared["previouslyPlayedLevel"], 1);
    EXPECT_TRUE(engine::platform::Preferences().HasKey(barkeep::Debug_UI_Menu::PLAYER_PREFS_KEY))
        << "the menu's own data is not a save database";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DebugReloadTest, WithoutAHandlerTheReloadIsLoggedAndNothingHappens) {
    // Only the boot scene: the first game scene with the handler is not loaded yet.
    ASSERT_TRUE(barkeep::StartGame(run.scenes));
    // The rest of the test means something only while no handler exists, so it stops here if one
    // does.
    ASSERT_EQ(barkeep::Debug_ReloadHandler::Instance(), nullptr);
    // Called on the class, because there is no instance to call it on.
    barkeep::Debug_ReloadHandler::ForceReloadApplication();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no reload handler is loaded"));
    EXPECT_EQ(run.scenes.CurrentSceneName(), "Boot");
}

}  // namespace
