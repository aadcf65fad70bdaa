// A save writer killed at any moment never leaves a database that fails to load.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "game/framework/save/DbConnection.h"
#include "tests/game/framework/SaveFixture.h"
#include "support/KilledChild.h"
#include "tests/game/framework/SavePayloadFixture.h"

namespace {

// Kills per test; both tests below use it.
constexpr int kRuns = 200;

class SaveKillTest : public framework_tests::SaveTest {};

// The folder is not emptied between runs, so each writer starts from whatever the last killed one
// left. After each kill this process loads both databases itself and checks that they are whole
// and no older than before.
TEST_F(SaveKillTest, DatabasesLoadWholeAfterKillsAtRandomMoments) {
    const unsigned seed = std::random_device{}();
    // Printed with a failure, so the same sequence of delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // From 1 to 30 milliseconds.
    std::uniform_int_distribution<int> delayUs(1000, 30000);
    const std::string program = BARKEEP_SAVE_WRITER;
    // Highest version seen per database, in the order of WriterDatabases(); 0 means no saved
    // version seen yet.
    std::vector<int> lastVersion(framework_tests::WriterDatabases().size(), 0);
    unsigned long totalSaves = 0;

    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const testing_support::KilledChild child =
            testing_support::SpawnAndKill({program, dir}, std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(child.error, "");
        totalSaves += child.reported;

        for (size_t db = 0; db < lastVersion.size(); ++db) {
            const std::string path = In(framework_tests::WriterDatabases()[db]);
            if (!Exists(framework_tests::WriterDatabases()[db])) {
                // A file may be absent only until a version of it has been seen.
                ASSERT_EQ(lastVersion[db], 0) << path << " vanished";
                continue;
            }
            // The error count and the front() record below must belong to this load alone.
            log.Sink().Clear();
            const barkeep::DbConnection connection = barkeep::DbConnection::Create(path);
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Sink().Records().front().text;
            const auto state = connection.Download<framework_tests::WriterState>("state");
            // Equal is allowed, since a child may die before completing a save: after 12, both 12
            // and 13 pass, but 11 fails.
            ASSERT_GE(state.Version, lastVersion[db]) << path << " went back in time";
            // Version 7 must come with a thousand sevens, so a mix of two saves fails. A file
            // without the state fails too: its default has version 0 but no values, where a
            // thousand zeros are expected.
            ASSERT_EQ(state.Values, framework_tests::MakeWriterState(state.Version).Values) << path;
            ASSERT_EQ(state.Note, "version " + std::to_string(state.Version));
            lastVersion[db] = state.Version;
        }
    }
    // The writers must have got as far as saving, or the kills tested nothing.
    RecordProperty("completed_saves", std::to_string(totalSaves));
    EXPECT_GT(totalSaves, 0u);
    EXPECT_GT(lastVersion[0], 0);
}

}  // namespace

namespace {

// A repair of a damaged database killed at any moment leaves the backup's state loadable: the
// next start finds either the damaged file (and repairs it again) or the backup in its place.
TEST_F(SaveKillTest, RepairsKilledAtRandomMomentsAlwaysLeaveTheBackupsState) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(200, 20000);
    const std::string program = BARKEEP_SAVE_WRITER;
    const auto saved = framework_tests::MakeWriterState(41);
    {
        // Opened on the .bak path itself, so the backup is written as an ordinary database and
        // shared.json does not exist yet.
        barkeep::DbConnection backup = barkeep::DbConnection::Create(In("shared.json.bak"));
        backup.Upload("state", saved);
        backup.SaveToStorage();
    }
    const std::string backupText = Read("shared.json.bak");
    unsigned long repairs = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const testing_support::KilledChild child =
            testing_support::SpawnAndKill({program, dir, "repair"}, std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(child.error, "");
        repairs += child.reported;
        // Compared as text, so even rewriting the same state in another layout would fail.
        ASSERT_EQ(Read("shared.json.bak"), backupText) << "a repair touched the backup";
        // This load may carry out the restore itself if the child died midway. Restoring logs an
        // error, so unlike the test above, only the resulting state is checked.
        const barkeep::DbConnection connection = barkeep::DbConnection::Create(In("shared.json"));
        const auto state = connection.Download<framework_tests::WriterState>("state");
        ASSERT_EQ(state.Version, saved.Version);
        ASSERT_EQ(state.Values, saved.Values);
    }
    RecordProperty("completed_repairs", std::to_string(repairs));
    // Without a completed repair, the kills may all have come before any repair work.
    EXPECT_GT(repairs, 0u);
}

}  // namespace
