#pragma once
// A world with saves in a fresh data folder and the settings database made in code, for the
// settings and audio tests. Settings keys: sound, music, vibration (default on) and fpsCap.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AsyncWrite.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"
#include "engine/platform/Preferences.h"
#include "game/framework/save/DatabaseIdsSO.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/settings/SettingsDatabase.h"
#include "support/TempDataFolder.h"

namespace settings_test {

class SettingsTestBase : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
    testing_support::TempDataFolder folder{"barkeep-settings"};
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::unique_ptr<barkeep::DatabaseIdsSO> ids = std::make_unique<barkeep::DatabaseIdsSO>();
    std::unique_ptr<barkeep::SettingsDefaultValuesAsset> defaults = std::make_unique<barkeep::SettingsDefaultValuesAsset>();

    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        barkeep::InternalSaveHandler::SetDefaultDatabase(0);
        ids->SetIds({"shared.json"});
        defaults->SetBooleans({{"sound", true}, {"music", true}, {"vibration", true}, {"fpsCap", true}});
        // The version code the handler uses, so files written up front are kept.
        engine::platform::Preferences().SetString(barkeep::InternalSaveHandler::DB_VERSION_CODE_KEY, "1");
    }
    void TearDown() override {
        world->DestroyAllObjects();
        engine::platform::FlushAsyncWrites();
    }

    template <class T>
    T& Make(std::string name, const std::function<void(T&)>& setUp = {}) {
        engine::SceneObject& object = world->CreateObjectDeferred(std::move(name), nullptr, world->ActiveSceneSlot());
        T& component = object.AddComponent<T>();
        if (setUp) setUp(component);
        world->RunCreationBatch({&object});
        return component;
    }
    // Save handler, save manager and settings database, as the Game scene has them.
    void MakeManagers() {
        Make<barkeep::InternalSaveHandler>("Saves", [this](barkeep::InternalSaveHandler& h) {
            h.SetDatabaseIds(ids.get());
            h.SetDbVersionCode("1");
        });
        Make<barkeep::SaveManager>("SaveManager");
        Make<barkeep::SettingsDatabase>("Settings", [this](barkeep::SettingsDatabase& s) { s.SetDefaults(defaults.get()); });
    }
    // A new world on the same folder, as a restart.
    void Restart() {
        world->DestroyAllObjects();
        engine::platform::FlushAsyncWrites();
        world = std::make_unique<engine::World>();
    }
    std::string SharedFile() const {
        std::string text;
        engine::platform::File::ReadAllText(engine::platform::Path::Combine(folder.Path(), "shared.json"), text);
        return text;
    }
    void WriteSharedFile(std::string_view text) const {
        ASSERT_TRUE(engine::platform::File::WriteAllText(engine::platform::Path::Combine(folder.Path(), "shared.json"), text));
    }
};

}  // namespace settings_test
