/*
 * Checks how the folder for persistent data is chosen: an explicit override first, then
 * BARKEEP_DATA_DIR, XDG_DATA_HOME and HOME. The override and the environment belong to the whole
 * process, so the tests change variables through a guard that restores them and the fixture clears
 * the override after each test. Asking for the path also creates the folder, which is why the
 * tests look for it on disk afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace File = engine::platform::File;
using engine::LogLevel;
using engine::platform::ApplyDataDirFlag;
using engine::platform::PersistentDataPath;
using engine::platform::SetPersistentDataPath;

// Sets or clears an environment variable for the lifetime of the object.
class EnvVar {
public:
    // A null value clears the variable, while "" sets it to empty. The old value is copied because
    // the pointer from getenv may not survive the setenv or unsetenv that follows.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        // An unset variable and an empty one are restored differently, which is why the old value
        // is optional.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public platform_tests::TempFolderTest {
protected:
    void TearDown() override {
        // The override would otherwise carry over into the next test and point into this test's
        // folder.
        SetPersistentDataPath("");
        TempFolderTest::TearDown();
    }
};

TEST_F(DataFolderTest, ResolvesInOrderAndCreatesTheFolder) {
    struct Case {
        const char* name;
        bool override;
        bool dataDir;
        bool xdg;
        std::string expected;
    };
    // Each case removes the winner of the one before while the lower-ranked sources stay set, so
    // the result proves rank and not mere availability. The override and BARKEEP_DATA_DIR are used
    // as given; the XDG and HOME paths get a subfolder appended.
    const Case cases[] = {
        {"override wins", true, true, true, In("flag")},
        {"env var next", false, true, true, In("env")},
        {"then XDG", false, false, true, In("xdg/barkeep")},
        {"then HOME", false, false, false, In("home/.local/share/barkeep")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string flag = In("flag"), env = In("env"), xdg = In("xdg"), home = In("home");
        // The guards live for one pass of the loop, so every case starts from the original
        // environment.
        EnvVar dataDir("BARKEEP_DATA_DIR", c.dataDir ? env.c_str() : nullptr);
        EnvVar xdgHome("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        EnvVar homeDir("HOME", home.c_str());
        SetPersistentDataPath(c.override ? flag : "");
        EXPECT_EQ(PersistentDataPath(), c.expected);
        EXPECT_TRUE(File::Exists(c.expected));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DataFolderTest, EmptyVariablesAreSkipped) {
    const std::string home = In("home");
    EnvVar dataDir("BARKEEP_DATA_DIR", "");
    EnvVar xdgHome("XDG_DATA_HOME", "");
    EnvVar homeDir("HOME", home.c_str());
    EXPECT_EQ(PersistentDataPath(), In("home/.local/share/barkeep"));
}

TEST_F(DataFolderTest, DataDirFlagSetsTheFolder) {
    const std::string a = In("a"), b = In("b");
    const std::string spaced = "--data-dir", joined = "--data-dir=" + b;
    const char* first[] = {"barkeep", "--verbose", spaced.c_str(), a.c_str()};
    EXPECT_TRUE(ApplyDataDirFlag(4, first));
    EXPECT_EQ(PersistentDataPath(), a);

    const char* second[] = {"barkeep", joined.c_str()};
    EXPECT_TRUE(ApplyDataDirFlag(2, second));
    EXPECT_EQ(PersistentDataPath(), b);

    const char* missing[] = {"barkeep", "--data-dir"};
    EXPECT_FALSE(ApplyDataDirFlag(2, missing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "--data-dir"));
    EXPECT_EQ(PersistentDataPath(), b);  // unchanged

    // This argument begins with the same letters as the flag but is a different one, so it must be
    // ignored, and a command line without the flag counts as success.
    const char* none[] = {"barkeep", "--data-directory=x"};
    EXPECT_TRUE(ApplyDataDirFlag(2, none));
    EXPECT_EQ(PersistentDataPath(), b);
}

TEST_F(DataFolderTest, UncreatableFolderIsLoggedAndStillReturned) {
    ASSERT_TRUE(File::WriteAllText(In("file"), "x"));
    // A folder cannot be made beneath a regular file, so creation must fail here whatever the
    // user's rights.
    SetPersistentDataPath(In("file/data"));
    EXPECT_EQ(PersistentDataPath(), In("file/data"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("file/data")));
}

}  // namespace
