/*
 * Starts a program with its standard output on a pipe, waits for its ready byte, kills it, then
 * counts the bytes it left in the pipe. Each failure ends up as text in `error`, and the count is
 * kept even when the wait or the way of dying was wrong.
 */
#include "support/KilledChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace testing_support {

KilledChild SpawnAndKill(const std::vector<std::string>& args, std::chrono::microseconds delay) {
    KilledChild result;
    if (args.empty()) {
        result.error = "no program to run";
        return result;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.error = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made by dup2 loses close-on-exec, so the child keeps only standard output open on
    // the pipe.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, the reads below get end of file once the child is gone
    // instead of blocking.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        result.error = "cannot start " + args[0];
        return result;
    }

    char ready = 0;
    const bool started = read(fds[0], &ready, 1) == 1 && ready == 'R';
    if (started) std::this_thread::sleep_for(delay);
    // The child is killed even when it never got ready, so waitpid cannot hang.
    kill(pid, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(pid, &status, 0) == pid;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.reported += static_cast<unsigned long>(n);
    close(fds[0]);

    if (!reaped) {
        result.error = "the child could not be waited for";
    } else if (!started) {
        result.error = "the child did not start";
    } else if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        result.error = "the child stopped by itself: status " + std::to_string(status);
    }
    return result;
}

}  // namespace testing_support
