/*
 * SetUp makes the temporary folder, keeps its path in dir and numbers the two databases; In, Read,
 * Exists and Write then resolve names against dir, so tests compare real files. MakeHandler and
 * MakeManager configure a component on a deferred object before its creation batch runs. The
 * default database number is static and outlives a test, so SetUp and TearDown both put it back to
 * 0.
 */
#pragma once
// A world with a fresh persistent data folder per test, and helpers to build the save handler
// and save manager the way a scene load does (fields set before creation runs).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "support/TempDataFolder.h"
#include "support/TestWorld.h"

namespace framework_tests {

class SaveTest : public testing_support::WorldTest {
protected:
    std::unique_ptr<testing_support::TempDataFolder> data_;
    std::string dir;
    // The handler receives a raw pointer to this object, so it must outlive each handler a test
    // makes.
    std::unique_ptr<barkeep::DatabaseIdsSO> ids = std::make_unique<barkeep::DatabaseIdsSO>();

    void SetUp() override {
        data_ = std::make_unique<testing_support::TempDataFolder>("barkeep-saves");
        // An empty path is a fatal failure, and gtest then skips the test body.
        ASSERT_FALSE(data_->Path().empty());
        dir = data_->Path();
        // Position gives the database number: 0 is shared.json, 1 is levels/level1.json.
        ids->SetIds({"shared.json", "levels/level1.json"});
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
    }
    void TearDown() override {
        // Pending writes finish first, while objects and folder still exist; the folder is
        // released last.
        engine::platform::FlushAsyncWrites();
        world.DestroyAllObjects();
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
        data_.reset();
    }

    std::string In(std::string_view name) const { return engine::platform::Path::Combine(dir, name); }
    std::string Read(std::string_view name) const {
        std::string text;
        engine::platform::File::ReadAllText(In(name), text);
        return text;
    }
    bool Exists(std::string_view name) const { return engine::platform::File::Exists(In(name)); }
    void Write(std::string_view name, std::string_view text) const {
        engine::platform::File::CreateDirectory(engine::platform::Path::Parent(In(name)));
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(engine::platform::File::WriteAllText(In(name), text));
    }

    // Creates the handler (and optionally the manager) as one creation batch.
    barkeep::InternalSaveHandler& MakeHandler(std::string versionCode = "v1") {
        engine::SceneObject& object = world.CreateObjectDeferred("Saves", nullptr, world.ActiveSceneSlot());
        auto& handler = object.AddComponent<barkeep::InternalSaveHandler>();
        handler.SetDatabaseIds(ids.get());
        handler.SetDbVersionCode(std::move(versionCode));
        world.RunCreationBatch({&object});
        return handler;
    }
    barkeep::SaveManager& MakeManager(bool autoSave = false, float interval = 1.0f) {
        engine::SceneObject& object = world.CreateObjectDeferred("SaveManager", nullptr, world.ActiveSceneSlot());
        auto& manager = object.AddComponent<barkeep::SaveManager>();
        manager.SetAutoSave(autoSave);
        manager.SetSaveIntervalSeconds(interval);
        world.RunCreationBatch({&object});
        return manager;
    }
};

}  // namespace framework_tests
