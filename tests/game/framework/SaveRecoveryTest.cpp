// Save databases a player's mishaps leave behind: missing files with a backup, special and huge
// files, deep nesting, values the game cannot read, members written twice. Nothing a player had
// may be lost without a copy.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/File.h"
#include "game/framework/save/DbConnection.h"
#include "game/framework/utilities/OrderedMap.h"
#include "tests/game/framework/SaveFixture.h"

namespace {

using barkeep::DbConnection;
namespace File = engine::platform::File;
namespace fs = std::filesystem;

class SaveRecoveryTest : public framework_tests::SaveTest {
protected:
    std::vector<std::string> Named(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
        return found;
    }
    void Reset() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        log.Sink().Clear();
    }
};

TEST_F(SaveRecoveryTest, AMissingFileWithABackupGetsTheBackupBack) {
    Write("db.json.bak", "{\"coins\": 7}");
    {
        DbConnection db = DbConnection::Create(In("db.json"));
        EXPECT_EQ(db.Download<int>("coins"), 7);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Save database file " + In("db.json") +
                                                              " was missing; restored the backup " + In("db.json.bak")));
        EXPECT_EQ(Read("db.json"), "{\"coins\": 7}");
        // Two saves in a row no longer wear the backup away: the first keeps the restored file.
        db.Upload("coins", 8);
        db.SaveToStorage();
        db.Upload("coins", 9);
        db.SaveToStorage();
    }
    EXPECT_EQ(DbConnection::Create(In("db.json")).Download<int>("coins"), 9);
    EXPECT_EQ(DbConnection::Create(In("db.json.bak")).Download<int>("coins"), 8);

    // A missing file whose backup is damaged too starts empty and leaves the backup for a person.
    Reset();
    Write("db.json.bak", "{\"coins\": ");
    EXPECT_TRUE(DbConnection::Create(In("db.json")).Keys().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is missing and its backup"));
    EXPECT_EQ(Read("db.json.bak"), "{\"coins\": ");
}

TEST_F(SaveRecoveryTest, SpecialAndHugeFilesAreDamagedNeverReadWithoutLimit) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::string& p) { fs::create_directory(p); }},
        {"larger than the read limit",
         [](const std::string& p) {
             ASSERT_TRUE(File::WriteAllText(p, "{}"));
             fs::resize_file(p, File::kMaxReadBytes + 1);  // sparse: takes no disk space
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.make(In("shared.json"));
        Write("shared.json.bak", "{\"coins\": 7}");
        DbConnection db = DbConnection::Create(In("shared.json"));  // must not block or run out of memory
        EXPECT_EQ(db.Download<int>("coins"), 7);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Save database file " + In("shared.json") + " is damaged"));
        EXPECT_EQ(Named("shared.json.corrupt-").size(), 1u);
        EXPECT_EQ(Read("shared.json"), "{\"coins\": 7}");
        EXPECT_TRUE(fs::is_regular_file(In("shared.json")));
    }
}

TEST_F(SaveRecoveryTest, AValueThatCannotBeReadIsKeptInACopyBeforeItIsOverwritten) {
    struct Case {
        const char* name;
        std::string file;
        std::function<void(const DbConnection&)> read;
    };
    const std::vector<Case> cases = {
        {"string for an int", "{\"coins\": \"many\"}", [](const DbConnection& db) { EXPECT_EQ(db.Download<int>("coins"), 0); }},
        {"number beyond int", "{\"coins\": 99999999999}", [](const DbConnection& db) { EXPECT_EQ(db.Download<int>("coins"), 0); }},
        {"one bad member of a map", "{\"wallet\": {\"Money\": 5, \"Gems\": true}}",
         [](const DbConnection& db) {
             barkeep::OrderedMap<int> wallet;
             EXPECT_TRUE(db.TryDownload("wallet", wallet));
             EXPECT_EQ(wallet["Money"], 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Write("db.json", c.file);
        Write("original", c.file);
        DbConnection db = DbConnection::Create(In("db.json"));
        c.read(db);
        c.read(db);  // once per run: the second bad read adds no copy
        const std::vector<std::string> copies = Named("db.json.unreadable-");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "kept a copy as " + copies[0]));

        // The game goes on with the default and saves twice, so the backup no longer has the
        // value either: the copy still does.
        db.Upload("coins", 1);
        db.SaveToStorage();
        db.Upload("coins", 2);
        db.SaveToStorage();
        EXPECT_EQ(DbConnection::Create(copies[0]).ToText(), DbConnection::Create(In("original")).ToText());
    }
}

TEST_F(SaveRecoveryTest, AMemberWrittenTwiceWarnsAndTheFileIsKept) {
    const std::string text = "{\"coins\": 5, \"quest\": {\"step\": 1, \"step\": 2}, \"coins\": 6}";
    Write("db.json", text);
    DbConnection db = DbConnection::Create(In("db.json"));
    EXPECT_EQ(db.Download<int>("coins"), 6);  // the last one counts, as in every JSON reader
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds 'quest.step', 'coins' more than once"));
    const std::vector<std::string> copies = Named("db.json.unreadable-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Read(fs::path(copies[0]).filename().string()), text);

    // A clean file makes no copy and no warning.
    Reset();
    Write("db.json", "{\"coins\": 5, \"quest\": {\"coins\": 1}}");
    EXPECT_EQ(DbConnection::Create(In("db.json")).Download<int>("coins"), 5);
    EXPECT_TRUE(Named("db.json.unreadable-").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
