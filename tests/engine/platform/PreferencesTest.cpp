/*
 * Checks a store of string values kept in one JSON file. Changes are written at once unless auto
 * save is off, so most tests destroy the store and open a second one on the same path to see what
 * really reached the disk. When the file is missing or damaged, the store falls back to the backup
 * of the previous write, and a damaged file is moved aside under a new name. The fixture's helpers
 * read these files directly, without going through the store.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace File = engine::platform::File;
using engine::LogLevel;
using engine::platform::Preferences;

class PreferencesTest : public platform_tests::TempFolderTest {
protected:
    std::string PrefsFile() const { return In("prefs.json"); }
    std::string Read(const std::string& path) {
        std::string text;
        EXPECT_TRUE(File::ReadAllText(path, text));
        return text;
    }
    // The name a corrupt file was moved to, or "" when there is none.
    std::string CorruptCopy() const {
        // Returns the first match, so tests that loop over cases must delete each copy before the
        // next case makes another.
        for (const std::string& name : Listing()) {
            if (name.starts_with("prefs.json.corrupt-")) return In(name);
        }
        return {};
    }
};

TEST_F(PreferencesTest, ValuesPersistAsSoonAsTheyAreSet) {
    {
        Preferences prefs(PrefsFile());
        EXPECT_EQ(prefs.GetString("volume"), std::nullopt);
        EXPECT_TRUE(prefs.SetString("volume", "0.8"));
        EXPECT_TRUE(prefs.SetString("name", "Zo\xC3\xAB \"the\" barkeep"));
        EXPECT_TRUE(prefs.SetString("empty", ""));
    }
    Preferences reopened(PrefsFile());
    EXPECT_EQ(reopened.GetString("volume"), "0.8");
    EXPECT_EQ(reopened.GetString("name"), "Zo\xC3\xAB \"the\" barkeep");
    EXPECT_TRUE(reopened.HasKey("empty"));  // an empty value is still a value
    EXPECT_EQ(reopened.GetString("empty"), "");
    EXPECT_FALSE(reopened.HasKey("missing"));
    // The file lists keys in sorted order, whatever the order in which they were set.
    EXPECT_EQ(
        Read(PrefsFile()),
        "{\n  \"empty\": \"\",\n  \"name\": \"Zo\xC3\xAB \\\"the\\\" barkeep\",\n  \"volume\": \"0.8\"\n}\n");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PreferencesTest, DeletesPersist) {
    {
        Preferences prefs(PrefsFile());
        prefs.SetString("a", "1");
        prefs.SetString("b", "2");
        EXPECT_TRUE(prefs.DeleteKey("a"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(prefs.DeleteKey("never-set"));
    }
    {
        Preferences prefs(PrefsFile());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetString("b"), "2");
        EXPECT_TRUE(prefs.DeleteAll());
    }
    EXPECT_EQ(Preferences(PrefsFile()).Size(), 0u);
}

TEST_F(PreferencesTest, WithoutAutoSaveOnlySaveWrites) {
    Preferences prefs(PrefsFile());
    prefs.SetAutoSave(false);
    prefs.SetString("a", "1");
    EXPECT_FALSE(File::Exists(PrefsFile()));
    EXPECT_TRUE(prefs.Save());
    // A second store reads the file while the first is still open, which shows that Save alone put
    // the value there.
    EXPECT_EQ(Preferences(PrefsFile()).GetString("a"), "1");
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The file is accepted or rejected as a whole: a single value that is not a string, such as
    // the number 0.8, makes all of it corrupt.
    const Case cases[] = {
        {"truncated", "{\"volume\": \"0.8\", \"na"},
        {"not an object", "[\"volume\"]"},
        {"non-string value", "{\"volume\": 0.8}"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Sink().Clear();
        ASSERT_TRUE(File::WriteAllText(PrefsFile(), c.content));
        {
            Preferences prefs(PrefsFile());
            // The store starts empty only because there is no backup to restore. Each case writes
            // just once, after the damaged file was moved away, so no previous version is left for
            // a backup.
            EXPECT_EQ(prefs.Size(), 0u);
            EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.corrupt-"));
            const std::string aside = CorruptCopy();
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(Read(aside), c.content);  // kept byte for byte

            EXPECT_TRUE(prefs.SetString("fresh", "yes"));  // the new file does not touch the copy
            EXPECT_EQ(Read(aside), c.content);
            ASSERT_TRUE(File::DeleteFile(aside));
        }
        EXPECT_EQ(Preferences(PrefsFile()).GetString("fresh"), "yes");
    }
}

// The version code of the saves lives here: losing the file must not lose the values.
TEST_F(PreferencesTest, AMissingOrDamagedFileFallsBackToItsBackup) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: the file is missing
        const char* logged;
    };
    // The third file has one object around 300 arrays, 301 levels, which is past the limit of 256
    // although the JSON itself is valid.
    const Case cases[] = {
        {"missing", std::nullopt, "is missing; restored the backup"},
        {"truncated", "{\"code\": \"v", "restored the backup"},
        {"nested too deep", "{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Sink().Clear();
        {
            Preferences prefs(PrefsFile());
            // Two writes are needed, since the backup holds the version before the last one. This
            // also resets the state that the previous case left behind.
            ASSERT_TRUE(prefs.SetString("code", "v1"));
            ASSERT_TRUE(prefs.SetString("code", "v2"));  // the backup now holds v1
        }
        if (c.content) ASSERT_TRUE(File::WriteAllText(PrefsFile(), *c.content));
        else ASSERT_TRUE(File::DeleteFile(PrefsFile()));
        {
            Preferences prefs(PrefsFile());
            // The restored value is "v1", so falling back loses the latest write and nothing
            // older.
            EXPECT_EQ(prefs.GetString("code"), "v1");
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // Put back in place: the next start reads it without complaint.
        log.Sink().Clear();
        EXPECT_EQ(Preferences(PrefsFile()).GetString("code"), "v1");
        // No record of any level may appear, not just no error: the restored file has to count as
        // an ordinary one.
        EXPECT_EQ(log.Sink().Records().size(), 0u);
        // A missing file leaves nothing to set aside, so only the damaged cases have a copy to
        // compare and delete.
        if (c.content) {
            EXPECT_EQ(Read(CorruptCopy()), *c.content);
            ASSERT_TRUE(File::DeleteFile(CorruptCopy()));
        }
    }
}

TEST_F(PreferencesTest, InvalidUtf8IsRefusedAndNothingChanges) {
    Preferences prefs(PrefsFile());
    prefs.SetString("name", "ok");
    // C3 announces a second byte that never comes, and FF is never valid in UTF-8. Values and keys
    // are both checked before anything changes, in memory or on disk.
    EXPECT_FALSE(prefs.SetString("name", "bad \xC3"));
    EXPECT_FALSE(prefs.SetString("\xFF", "x"));
    EXPECT_EQ(prefs.GetString("name"), "ok");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(Preferences(PrefsFile()).GetString("name"), "ok");
}

TEST_F(PreferencesTest, DefaultStoreLivesInTheDataFolder) {
    engine::platform::SetPersistentDataPath(In("data"));
    {
        Preferences prefs;
        EXPECT_EQ(prefs.FilePath(), In("data/prefs.json"));
        prefs.SetString("k", "v");
    }
    // The override is process-wide and this fixture does not reset it, so the test does. The check
    // below then names the file explicitly, independent of the data folder.
    engine::platform::SetPersistentDataPath("");
    EXPECT_EQ(Preferences(In("data/prefs.json")).GetString("k"), "v");
}

}  // namespace
