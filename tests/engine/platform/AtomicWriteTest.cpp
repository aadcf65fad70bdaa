/*
 * Checks that replacing a file atomically leaves the new content under the target name and the
 * version before it in a backup beside it. Each test works in its own folder through the fixture,
 * then compares the complete folder listing as well as the contents, so a stray temporary file
 * fails the test too. Temporary names carry the writer's pid, which is how leftovers of dead
 * processes are told from files still in use.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/File.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace File = engine::platform::File;
using engine::LogLevel;

class AtomicWriteTest : public platform_tests::TempFolderTest {
protected:
    // Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value; after
    // a failed read the caller goes on with whatever text was filled in.
    std::string Read(const std::string& path) {
        std::string text;
        EXPECT_TRUE(File::ReadAllText(path, text)) << path;
        return text;
    }
};

TEST_F(AtomicWriteTest, ReplacesTheFileAndKeepsThePreviousVersionAsBackup) {
    const std::string save = In("save.json");
    ASSERT_TRUE(File::AtomicWrite(save, "one"));
    EXPECT_EQ(Read(save), "one");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"save.json"}));  // nothing to back up yet

    ASSERT_TRUE(File::AtomicWrite(save, "two"));
    // A third version shows that the backup rolls forward: it must end as "two", not stay at
    // "one".
    ASSERT_TRUE(File::AtomicWrite(save, "three"));
    EXPECT_EQ(Read(save), "three");
    EXPECT_EQ(Read(File::BackupPath(save)), "two");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"save.json", "save.json.bak"}));
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
}

TEST_F(AtomicWriteTest, RemovesTempFilesOfDeadWritersOnly) {
    // A pid that surely belongs to no process: a child that has exited and been reaped.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running the exit handlers and stdio flushes it inherited from
    // the test process.
    if (child == 0) _exit(0);
    // Until it is reaped, the exited child remains a zombie and its pid still counts as existing.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    const std::string dead = "save.json.tmp-" + std::to_string(child) + "-1";
    const std::string live = "save.json.tmp-" + std::to_string(getppid()) + "-1";  // the test runner's parent
    const std::string other = "other.json.tmp-" + std::to_string(child) + "-1";
    for (const std::string& name : {dead, live, other}) ASSERT_TRUE(File::WriteAllText(In(name), "half"));

    ASSERT_TRUE(File::AtomicWrite(In("save.json"), "whole"));
    EXPECT_EQ(Read(In("save.json")), "whole");
    EXPECT_FALSE(File::Exists(In(dead)));
    EXPECT_TRUE(File::Exists(In(live)));
    EXPECT_TRUE(File::Exists(In(other)));  // belongs to another file
}

TEST_F(AtomicWriteTest, FailuresLeaveTheTargetUntouchedAndLog) {
    ASSERT_TRUE(File::CreateDirectory(In("folder")));
    EXPECT_FALSE(File::AtomicWrite(In("folder"), "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("folder")));

    EXPECT_FALSE(File::AtomicWrite(In("missing/save.json"), "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("missing/save.json")));
    // The listing also shows that neither failed write left a temporary file behind.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder"}));
}

}  // namespace
