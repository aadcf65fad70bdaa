// The save handler: version code, database numbering, clearing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/serialize/ClassRegistry.h"
#include "tests/game/framework/SaveFixture.h"

namespace {

using barkeep::InternalSaveHandler;

class SaveHandlerTest : public framework_tests::SaveTest {};

// With nothing uploaded, SaveToStorage has nothing to write, so neither database gets a file.
// Downloading a key that was never stored gives the type's default, here 0.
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

// Each case seeds the same three files and then starts a handler whose code equals or differs from
// the stored one. On a mismatch both databases read as empty, and the new code replaces the old.
TEST_F(SaveHandlerTest, VersionCodeChangeWipesEveryDatabaseBeforeLoading) {
    struct Case {
        const char* stored;
        const char* build;
        bool kept;
    };
    // Codes are compared exactly: "V1" differs from "v1" and wipes, while two empty codes count as
    // equal and keep the data.
    for (const Case c : {Case{"v1", "v1", true}, Case{"v1", "v2", false}, Case{"", "", true}, Case{"v1", "V1", false}}) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.build);
        // The previous case's handler must be gone, or the new one would be a duplicate of it.
        world.DestroyAllObjects();
        engine::platform::Preferences().SetString("f_dbVersionCode", c.stored);
        Write("shared.json", "{\"coins\": 5}");
        // The backup holds 4 and the file 5, so the result tells them apart: 5 means the file was
        // read, 4 would mean that a wipe left the backup to be restored.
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

// Lost or damaged preferences are no version change: the databases stay, the code is stored again.
TEST_F(SaveHandlerTest, LostOrDamagedPreferencesKeepEveryDatabase) {
    namespace File = engine::platform::File;
    const std::string prefs = In("prefs.json");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* logged;
    };
    // What survives decides the expected message. With prefs.json.bak gone too, the code cannot be
    // recovered and its absence is logged; with the backup intact, the code comes back from there.
    const std::vector<Case> cases = {
        {"deleted", [&] { File::DeleteFile(prefs); File::DeleteFile(prefs + ".bak"); }, "hold no save version code"},
        {"damaged, no backup", [&] { File::DeleteFile(prefs + ".bak"); File::WriteAllText(prefs, "{\"f_dbVer"); },
         "hold no save version code"},
        {"damaged, with backup", [&] { File::WriteAllText(prefs, std::string(64, '\0')); }, "restored the backup"},
        {"a folder in its place", [&] { File::DeleteFile(prefs); std::filesystem::create_directory(prefs); },
         "restored the backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.DestroyAllObjects();
        // Preferences, databases and backups of the previous case would otherwise leak into this
        // one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            // This store lives only in this block, so it is gone before spoil damages its files.
            engine::platform::Preferences store;
            store.SetString("f_dbVersionCode", "v1");
            store.SetString("other", "x");  // the backup now holds the code too
        }
        Write("shared.json", "{\"coins\": 5}");
        // Only the backup of database 1 exists, so reading level 2 below also shows that a
        // database without its main file is restored.
        Write("levels/level1.json.bak", "{\"level\": 2}");
        c.spoil();
        // Cleared after the damage, so the message checked below comes from this handler's start.
        log.Sink().Clear();
        MakeHandler("v1");
        EXPECT_EQ(InternalSaveHandler::Download<int>("coins", 0), 5);
        EXPECT_EQ(InternalSaveHandler::Download<int>("level", 1), 2);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(engine::platform::Preferences().GetString("f_dbVersionCode"), "v1");
    }
    // A true first start (no preferences, no databases) logs nothing.
    world.DestroyAllObjects();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    log.Sink().Clear();
    MakeHandler("v1");
    // The "deleted" case had no preferences either, but its databases made that an error. Here
    // there is no saved data to protect, so no record of any level is expected.
    EXPECT_EQ(log.Sink().Records().size(), 0u);
}

// A negative number is resolved at the time of the call. The first upload to -1 lands in database
// 0; once the default is 1, the upload without a number and the download from -1 both use database
// 1.
TEST_F(SaveHandlerTest, NegativeNumbersAddressTheDefaultDatabase) {
    MakeHandler();
    InternalSaveHandler::Upload("where", std::string("shared"), -1);
    InternalSaveHandler::SetDefaultDatabase(1);
    InternalSaveHandler::Upload("where", std::string("level"));
    EXPECT_EQ(InternalSaveHandler::Download<std::string>("where", 0), "shared");
    EXPECT_EQ(InternalSaveHandler::Download<std::string>("where", -1), "level");
    InternalSaveHandler::SaveToStorage();
    EXPECT_EQ(Read("levels/level1.json"), "{\n  \"where\": \"level\"\n}\n");

    // With two databases the valid numbers are 0 and 1, so 2 is the first one past the end.
    InternalSaveHandler::Upload("x", 1, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Save database 2 does not exist"));
    // Filled beforehand to show that a failed TryDownload resets the output instead of leaving the
    // old value.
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
    // A new upload makes the database dirty again, and the save writes all of it from memory, so
    // coins returns to disk along with gems.
    InternalSaveHandler::Upload("gems", 1, 0);
    InternalSaveHandler::SaveToStorage();
    EXPECT_EQ(Read("shared.json"), "{\n  \"coins\": 3,\n  \"gems\": 1\n}\n");
}

// Starting a second handler reloads the shared databases even though the first stays the instance.
// Coins was saved and reads 3 again; "unsaved" existed only in memory and falls back to 0.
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

// Classes and fields are looked up by their text names, so renaming one without updating its
// registration or this table fails here. An empty field list checks only that the class is
// registered.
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
        // Fatal on purpose, since the loop below dereferences info.
        ASSERT_NE(info, nullptr) << c.cls;
        for (const std::string& field : c.fields) EXPECT_NE(info->FindField(field), nullptr) << c.cls << "." << field;
    }
}

}  // namespace
