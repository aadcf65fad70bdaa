// The save handler: version code, database numbering, clearing.

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/serialize/ClassRegistry.h"
#include "tests/game/framework/SaveFixture.h"

namespace {

using barkeep::InternalSaveHandler;

class SaveHandlerTest : public framework_tests::SaveTest {};

TEST_F(SaveHandlerTest, FirstStartStoresTheVersionCodeAndCreatesNoFile) {
    auto& handler = MakeHandler("v1");
    EXPECT_EQ(handler.ExecutionOrder(), -220);
    EXPECT_EQ(engine::platform::Preferences().GetString("f_dbVersionCode"), "v1");
    EXPECT_EQ(InternalSaveHandler::DatabaseCount(), 2u);
    EXPECT_EQ(InternalSaveHandler::Download<int>("coins"), 0);
    InternalSaveHandler::SaveToStorage();
    EXPECT_FALSE(Exists("shared.json"));
    EXPECT_FALSE(Exists("levels/level1.json"));
}

TEST_F(SaveHandlerTest, VersionCodeChangeWipesEveryDatabaseBeforeLoading) {
    struct Case {
        const char* stored;
        const char* build;
        bool kept;
    };
    for (const Case c : {Case{"v1", "v1", true}, Case{"v1", "v2", false}, Case{"", "", true}, Case{"v1", "V1", false}}) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.build);
        world.DestroyAllObjects();
        engine::platform::Preferences().SetString("f_dbVersionCode", c.stored);
        Write("shared.json", "{\"coins\": 5}");
        Write("shared.json.bak", "{\"coins\": 4}");
        Write("levels/level1.json", "{\"level\": 2}");
        MakeHandler(c.build);
        EXPECT_EQ(InternalSaveHandler::Download<int>("coins", 0), c.kept ? 5 : 0);
        EXPECT_EQ(InternalSaveHandler::Download<int>("level", 1), c.kept ? 2 : 0);
        EXPECT_EQ(Exists("shared.json"), c.kept);
        EXPECT_EQ(Exists("shared.json.bak"), c.kept);
        EXPECT_EQ(engine::platform::Preferences().GetString("f_dbVersionCode"), c.build);
    }
}

TEST_F(SaveHandlerTest, NegativeNumbersAddressTheDefaultDatabase) {
    MakeHandler();
    InternalSaveHandler::Upload("where", std::string("shared"), -1);
    InternalSaveHandler::SetDefaultDatabase(1);
    InternalSaveHandler::Upload("where", std::string("level"));
    EXPECT_EQ(InternalSaveHandler::Download<std::string>("where", 0), "shared");
    EXPECT_EQ(InternalSaveHandler::Download<std::string>("where", -1), "level");
    InternalSaveHandler::SaveToStorage();
    EXPECT_EQ(Read("levels/level1.json"), "{\n  \"where\": \"level\"\n}\n");

    InternalSaveHandler::Upload("x", 1, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Save database 2 does not exist"));
    std::string out = "kept?";
    EXPECT_FALSE(InternalSaveHandler::TryDownload("where", out, 7));
    EXPECT_EQ(out, "");
}

TEST_F(SaveHandlerTest, ClearSaveDataDeletesFilesButKeepsMemory) {
    MakeHandler();
    InternalSaveHandler::Upload("coins", 3, 0);
    InternalSaveHandler::SaveToStorage();
    ASSERT_TRUE(Exists("shared.json"));
    InternalSaveHandler::ClearSaveData();
    EXPECT_FALSE(Exists("shared.json"));
    EXPECT_EQ(InternalSaveHandler::Download<int>("coins", 0), 3);
    InternalSaveHandler::SaveToStorage();  // not dirty: nothing comes back
    EXPECT_FALSE(Exists("shared.json"));
    InternalSaveHandler::Upload("gems", 1, 0);
    InternalSaveHandler::SaveToStorage();
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 3,\n  \"gems\": 1\n}\n");
}

TEST_F(SaveHandlerTest, DuplicateHandlerIsDestroyedButReloadsFromDisk) {
    auto& first = MakeHandler();
    InternalSaveHandler::Upload("coins", 3, 0);
    InternalSaveHandler::SaveToStorage();
    InternalSaveHandler::Upload("unsaved", 1, 0);
    MakeHandler();
    Frames(1);
    EXPECT_EQ(InternalSaveHandler::Instance(), &first);
    EXPECT_EQ(InternalSaveHandler::Download<int>("coins", 0), 3);
    EXPECT_EQ(InternalSaveHandler::Download<int>("unsaved", 0), 0);
}

}  // namespace

namespace {

TEST(SaveRegistryTest, DesignerFieldsAreKnownToTheClassRegistry) {
    struct Case {
        const char* cls;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"InternalSaveHandler", {"_databaseIds", "_dbVersionCode"}},
        {"SaveManager", {"_autoSave", "_saveIntervalSeconds"}},
        {"DatabaseIdsSO", {"_databaseIds"}},
        {"DelayedAction", {}},
    };
    for (const Case& c : cases) {
        const engine::ClassInfo* info = engine::FindClass(c.cls);
        ASSERT_NE(info, nullptr) << c.cls;
        for (const std::string& field : c.fields) EXPECT_NE(info->FindField(field), nullptr) << c.cls << "." << field;
    }
}

}  // namespace
