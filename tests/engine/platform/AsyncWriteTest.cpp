/*
 * Exercises background file writes inside a temporary folder. WriteAllTextAsync queues a write and
 * returns a task, which the tests wait for in three ways: polling IsDone, blocking in Wait, or
 * draining the queue with FlushAsyncWrites. Only after that do they check the outcome or read the
 * file back. WhenAll joins several tasks into one, which can itself be a part of another join.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AsyncWrite.h"
#include "engine/platform/File.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace File = engine::platform::File;
using engine::LogLevel;
using engine::platform::AsyncWriteTask;
using engine::platform::FlushAsyncWrites;
using engine::platform::WriteAllTextAsync;

class AsyncWriteTest : public platform_tests::TempFolderTest {
protected:
    // Polls like the frame loop does; gives up after a few seconds so a hang fails the test.
    static bool PollUntilDone(const AsyncWriteTask& task) {
        // A steady clock keeps the limit correct even if the system time is changed during the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task.IsDone()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::string Read(const std::string& path) {
        std::string text;
        // A failed read marks the test as failed but does not stop it; the caller still gets a
        // string to compare.
        EXPECT_TRUE(File::ReadAllText(path, text));
        return text;
    }
};

TEST_F(AsyncWriteTest, WriteCompletesInTheBackgroundAndIsPolled) {
    const AsyncWriteTask task = WriteAllTextAsync(In("save.json"), "{\"coins\": 5}");
    const AsyncWriteTask copy = task;  // copies share the result
    ASSERT_TRUE(PollUntilDone(task));
    EXPECT_TRUE(copy.IsDone());
    EXPECT_TRUE(copy.Succeeded());
    EXPECT_EQ(copy.Error(), "");
    EXPECT_EQ(Read(In("save.json")), "{\"coins\": 5}");
}

TEST_F(AsyncWriteTest, FailureIsReportedOnTheTaskAndLogged) {
    const AsyncWriteTask task = WriteAllTextAsync(In("missing/save.json"), "x");
    // Success and the error text are settled only once the write has finished, so wait before
    // checking them.
    task.Wait();
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Succeeded());
    // The write does not create the absent parent folder; the system's reason has to reach the
    // task's error text.
    EXPECT_NE(task.Error().find("No such file or directory"), std::string::npos) << task.Error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, In("missing/save.json")));
}

TEST_F(AsyncWriteTest, WritesToOnePathLandInQueueOrder) {
    std::vector<AsyncWriteTask> tasks;
    for (int i = 0; i < 40; ++i)
        tasks.push_back(WriteAllTextAsync(In("save.json"), "version " + std::to_string(i)));
    FlushAsyncWrites();
    for (const AsyncWriteTask& task : tasks) EXPECT_TRUE(task.IsDone() && task.Succeeded());
    EXPECT_EQ(Read(In("save.json")), "version 39");
    // Each write keeps the file's previous content as its backup, so after version 39 the backup
    // holds 38. Swapping or skipping either of the last two writes would show here.
    EXPECT_EQ(Read(File::BackupPath(In("save.json"))), "version 38");
}

TEST_F(AsyncWriteTest, WhenAllCompletesAfterEveryPartAndReportsTheFirstFailure) {
    // Joining nothing counts as success, since no part failed; compare the default-constructed
    // task in the last test.
    const AsyncWriteTask none = AsyncWriteTask::WhenAll({});
    EXPECT_TRUE(none.IsDone());
    EXPECT_TRUE(none.Succeeded());

    std::vector<AsyncWriteTask> good;
    for (const char* name : {"a.json", "b.json", "c.json"}) good.push_back(WriteAllTextAsync(In(name), name));
    const AsyncWriteTask all = AsyncWriteTask::WhenAll(good);
    ASSERT_TRUE(PollUntilDone(all));
    for (const AsyncWriteTask& part : good) EXPECT_TRUE(part.IsDone());  // done implies every part done
    EXPECT_TRUE(all.Succeeded());
    EXPECT_EQ(Read(In("c.json")), "c.json");

    // One good write, one into an absent folder and one finished join: a single failing part makes
    // the whole fail and supplies its error.
    const AsyncWriteTask mixed = AsyncWriteTask::WhenAll(
        {WriteAllTextAsync(In("d.json"), "d"), WriteAllTextAsync(In("no/e.json"), "e"), all});
    mixed.Wait();
    EXPECT_TRUE(mixed.IsDone());
    EXPECT_FALSE(mixed.Succeeded());
    EXPECT_FALSE(mixed.Error().empty());
    EXPECT_EQ(Read(In("d.json")), "d");  // the failing part does not stop the others
}

TEST_F(AsyncWriteTest, EmptyTaskIsDoneButNotSucceeded) {
    const AsyncWriteTask empty;
    EXPECT_TRUE(empty.IsDone());
    EXPECT_FALSE(empty.Succeeded());
    // A default-constructed task has no write behind it, so it is done, and polling it ends at
    // once, but it counts as a failed part in a join.
    EXPECT_FALSE(AsyncWriteTask::WhenAll({empty}).Succeeded());
}

}  // namespace
