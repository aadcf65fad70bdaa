// A save writer killed at any moment never leaves a database that fails to load.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/framework/save/DbConnection.h"
#include "tests/game/framework/SaveFixture.h"
#include "tests/game/framework/SavePayloadFixture.h"

extern char** environ;

namespace {

constexpr int kRuns = 200;

class SaveKillTest : public framework_tests::SaveTest {};

TEST_F(SaveKillTest, DatabasesLoadWholeAfterKillsAtRandomMoments) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(1000, 30000);
    const std::string program = BARKEEP_SAVE_WRITER;
    std::vector<int> lastVersion(framework_tests::WriterDatabases().size(), 0);
    unsigned long totalSaves = 0;

    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::vector<char*> args = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        ASSERT_EQ(spawned, 0) << program;

        char ready = 0;
        const bool started = read(fds[0], &ready, 1) == 1 && ready == 'R';
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started) << "writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped by itself: " << status;
        char buffer[256];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) totalSaves += static_cast<unsigned long>(n);
        close(fds[0]);

        for (size_t db = 0; db < lastVersion.size(); ++db) {
            const std::string path = In(framework_tests::WriterDatabases()[db]);
            if (!Exists(framework_tests::WriterDatabases()[db])) {
                ASSERT_EQ(lastVersion[db], 0) << path << " vanished";
                continue;
            }
            log.Sink().Clear();
            const barkeep::DbConnection connection = barkeep::DbConnection::Create(path);
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Sink().Records().front().text;
            const auto state = connection.Download<framework_tests::WriterState>("state");
            ASSERT_GE(state.Version, lastVersion[db]) << path << " went back in time";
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
