// Save databases: layout and order on disk, upload rules, damaged files, failed writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/save/DbConnection.h"
#include "tests/game/framework/SaveFixture.h"

namespace {

using barkeep::DbConnection;
namespace File = engine::platform::File;

// Runs DbConnection against real files in the fixture's folder and compares the bytes on disk with
// exact expected text. An upload changes the data in memory and raises the dirty flag; a save
// writes the file if that flag is up and otherwise leaves the disk alone. Loading falls back from
// the main file to its .bak copy and then to an empty database. An asynchronous save reports
// through a task, and a failed one raises the flag again once CollectFinishedWrite has run.
class DatabaseTest : public framework_tests::SaveTest {};

TEST_F(DatabaseTest, KeysKeepTheirFileOrderAcrossLoadUploadAndSave) {
    // The keys are out of alphabetical order on purpose, so a container that sorts them would fail
    // here.
    Write("db.json", "{\"b\": 1, \"a\": {\"x\": true}, \"c\": \"s\"}");
    DbConnection db = DbConnection::Create(In("db.json"));
    EXPECT_FALSE(db.IsDirty());
    db.Upload("a", 5);     // replaced in place
    db.Upload("new", 1);   // appended
    db.SaveToStorage();
    EXPECT_EQ(Read("db.json"), "{\n  \"b\": 1,\n  \"a\": 5,\n  \"c\": \"s\",\n  \"new\": 1\n}\n");
    EXPECT_EQ(DbConnection::Create(In("db.json")).Keys(), (std::vector<std::string>{"b", "a", "c", "new"}));
}

TEST_F(DatabaseTest, BlankKeysAndNullPayloadsAreLoggedAndChangeNothing) {
    DbConnection db = DbConnection::Create(In("db.json"));
    db.Upload("", 1);
    db.Upload("   ", 1);
    db.Upload("pickup", std::optional<int>());
    db.Upload("nothing", nullptr);
    EXPECT_FALSE(db.IsDirty());
    EXPECT_TRUE(db.Keys().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You are trying to save object with key that is null or whitespace Key[]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You are trying to save object with key that is null or whitespace Key[   ]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You are trying to save null object for database key pickup"));
    // One error for each of the four refused uploads, so the nullptr one, whose text is not
    // checked, is counted too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

TEST_F(DatabaseTest, DirtyFlagDecidesWhetherAFileIsTouched) {
    DbConnection db = DbConnection::Create(In("sub/db.json"));
    // Reading an absent key yields the type's zero value and neither creates the key nor raises
    // the dirty flag.
    EXPECT_EQ(db.Download<int>("absent"), 0);
    EXPECT_FALSE(db.Download<bool>("absent"));
    int value = 3;
    EXPECT_FALSE(db.TryDownload("absent", value));
    db.SaveToStorage();
    EXPECT_TRUE(db.SaveToStorageAsync().IsDone());
    EXPECT_FALSE(Exists("sub/db.json"));  // nothing uploaded, no file

    db.Upload("coins", 10);
    db.SaveToStorage();  // creates the folder
    EXPECT_FALSE(db.IsDirty());
    db.Upload("coins", 10);  // same value still dirties
    EXPECT_TRUE(db.IsDirty());
    // Swapping the file's content behind the database's back makes the next write visible: if the
    // save were skipped, "{}" would remain.
    Write("sub/db.json", "{}");
    db.SaveToStorage();
    EXPECT_EQ(Read("sub/db.json"), "{\n  \"coins\": 10\n}\n");

    // A delete alone is not written; the next save after an upload drops the key.
    db.Delete("coins");
    // Delete leaves the flag down, so this save does nothing and the old text stays until gems is
    // uploaded.
    db.SaveToStorage();
    EXPECT_EQ(Read("sub/db.json"), "{\n  \"coins\": 10\n}\n");
    db.Upload("gems", 1);
    db.SaveToStorage();
    EXPECT_EQ(Read("sub/db.json"), "{\n  \"gems\": 1\n}\n");
    // The backup is the file as it stood before the latest write, so it lags one save behind and
    // still holds coins.
    EXPECT_EQ(Read("sub/db.json.bak"), "{\n  \"coins\": 10\n}\n");
}

TEST_F(DatabaseTest, AsyncSaveWritesASnapshotTakenAtTheCall) {
    DbConnection db = DbConnection::Create(In("db.json"));
    db.Upload("coins", 1);
    auto task = db.SaveToStorageAsync();
    db.Upload("coins", 2);
    task.Wait();
    EXPECT_TRUE(task.Succeeded());
    EXPECT_EQ(Read("db.json"), "{\n  \"coins\": 1\n}\n");
    // The call lowers the flag when it takes its snapshot. The later upload of 2 raises it again,
    // and finishing the write of 1 must not lower it, or the newer value would be lost.
    EXPECT_TRUE(db.IsDirty());
}

TEST_F(DatabaseTest, DamagedFileIsKeptAsideAndTheBackupRestored) {
    struct Case {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"truncated", "{\n  \"coins\": 12,\n  \"na"},
        {"zero bytes", ""},
        {"zero filled", std::string(64, '\0')},
        {"not an object", "[1, 2, 3]"},
        {"garbage", "\xff\xfe garbage"},
        {"nested too deep", "{\"coins\": " + std::string(300, '[') + std::string(300, ']') + "}"},
        {"nested 100000 deep", "{\"coins\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder and log: a leftover corrupt- file would break the count
        // of one, and an old message would satisfy the log checks.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log.Sink().Clear();
        Write("db.json", c.content);
        Write("db.json.bak", "{\"coins\": 7}");
        DbConnection db = DbConnection::Create(In("db.json"));
        // Only the backup holds 7; the truncated case, for instance, has 12 in its broken main
        // file.
        EXPECT_EQ(db.Download<int>("coins"), 7);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Save database file " + In("db.json") + " is damaged"));
        EXPECT_TRUE(log.Contains("restored the backup"));
        // The damaged bytes are kept under a new name; the file in place is whole again.
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().rfind("db.json.corrupt-", 0) == 0) aside.push_back(entry.path().string());
        ASSERT_EQ(aside.size(), 1u);
        std::vector<std::uint8_t> kept;
        ASSERT_TRUE(File::ReadAllBytes(aside[0], kept));
        EXPECT_EQ(std::string(kept.begin(), kept.end()), c.content);
        // The backup is put back byte for byte, on one line, not reprinted in the indented save
        // layout.
        EXPECT_EQ(Read("db.json"), "{\"coins\": 7}");
    }
}

TEST_F(DatabaseTest, DamagedFileWithoutBackupStartsEmptyAndIsNotOverwrittenInPlace) {
    Write("db.json", "{\"coins\": 1");
    DbConnection db = DbConnection::Create(In("db.json"));
    EXPECT_TRUE(db.Keys().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no usable backup, the database starts empty"));
    db.Upload("coins", 2);
    db.SaveToStorage();
    EXPECT_EQ(Read("db.json"), "{\n  \"coins\": 2\n}\n");
    size_t asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // rfind with position 0 matches only at the start of the name, so this skips the newly
        // saved db.json.
        if (entry.path().filename().string().rfind("db.json.corrupt-", 0) != 0) continue;
        ++asideCount;
        std::string kept;
        File::ReadAllText(entry.path().string(), kept);
        EXPECT_EQ(kept, "{\"coins\": 1");
    }
    EXPECT_EQ(asideCount, 1u);
}

TEST_F(DatabaseTest, FailedWritesAreLoggedAndStayDirty) {
    // An ordinary file occupies the folder's name, so the folder cannot be created and writes
    // below it fail.
    Write("blocked", "a file where the database folder should be");
    DbConnection db = DbConnection::Create(In("blocked/db.json"));
    db.Upload("coins", 1);
    db.SaveToStorage();
    EXPECT_TRUE(db.IsDirty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write save database file " + In("blocked/db.json")));

    // Without this, the message from the synchronous save would satisfy the check on the
    // asynchronous one.
    log.Sink().Clear();
    auto task = db.SaveToStorageAsync();
    EXPECT_FALSE(db.IsDirty());
    task.Wait();
    EXPECT_FALSE(task.Succeeded());
    // The failure happens after the call has lowered the flag, so it has to be collected before
    // the data counts as unsaved again.
    db.CollectFinishedWrite();
    EXPECT_TRUE(db.IsDirty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not write save database file " + In("blocked/db.json")));

    // Once the folder can be made, the next pass writes the data.
    std::filesystem::remove(In("blocked"));
    // No new upload is needed: the flag raised by the collected failure is what makes this save
    // write.
    db.SaveToStorageAsync().Wait();
    EXPECT_EQ(Read("blocked/db.json"), "{\n  \"coins\": 1\n}\n");
}

}  // namespace
