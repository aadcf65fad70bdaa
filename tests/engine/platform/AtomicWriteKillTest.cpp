// The file written by AtomicWrite must hold one whole version whenever its writer is killed.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/platform/File.h"
#include "support/KilledChild.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace File = engine::platform::File;

constexpr size_t kSizeA = 200 * 1024;
constexpr size_t kSizeB = 300 * 1024;
constexpr int kRuns = 200;

// The content the writer's k-th write (from 1) puts in the file.
char WriteLetter(unsigned long k) {
    return k % 2 == 1 ? 'B' : 'A';
}

// 'A' or 'B' when `text` is exactly one of the two whole contents, else '?'.
char WholeContent(const std::string& text) {
    if (text == std::string(kSizeA, 'A')) return 'A';
    if (text == std::string(kSizeB, 'B')) return 'B';
    return '?';
}

class AtomicWriteKillTest : public platform_tests::TempFolderTest {};

TEST_F(AtomicWriteKillTest, FileHoldsOneWholeVersionAfterKillAtRandomMoments) {
    const std::string target = In("save.json");
    ASSERT_TRUE(File::AtomicWrite(target, std::string(kSizeA, 'A')));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 20);

    const std::string program = BARKEEP_ATOMIC_WRITER;
    const std::string sizeA = std::to_string(kSizeA);
    const std::string sizeB = std::to_string(kSizeB);
    unsigned long totalWrites = 0;
    char previous = 'A';  // what the file held before this run

    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const testing_support::KilledChild child = testing_support::SpawnAndKill(
            {program, target, sizeA, sizeB}, std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(child.error, "");
        const unsigned long completed = child.reported;

        // The file holds the last reported version, or one further when the kill came between a
        // rename and its report. Before the first completed write it still holds what the
        // previous run left.
        std::string text;
        ASSERT_TRUE(File::ReadAllText(target, text));
        const char held = WholeContent(text);
        ASSERT_NE(held, '?') << "torn file of " << text.size() << " bytes";
        const char reported = completed == 0 ? previous : WriteLetter(completed);
        ASSERT_TRUE(held == reported || held == WriteLetter(completed + 1))
            << "holds " << held << " after " << completed << " reported writes";
        previous = held;

        std::string backup;
        if (File::Exists(File::BackupPath(target))) {
            ASSERT_TRUE(File::ReadAllText(File::BackupPath(target), backup));
            ASSERT_NE(WholeContent(backup), '?') << "torn backup of " << backup.size() << " bytes";
        }
        totalWrites += completed;
    }
    // The writers must have got as far as writing, or the kills tested nothing.
    RecordProperty("completed_writes", std::to_string(totalWrites));
    EXPECT_GT(totalWrites, 0u);

    // Leftover temporary files of the killed writers go away with the next write.
    ASSERT_TRUE(File::AtomicWrite(target, "final"));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"save.json", "save.json.bak"}));
}

}  // namespace
