/*
 * Reuses the display named in the environment or starts an Xvfb child process and publishes its
 * number in DISPLAY. The child reports that number through a pipe, and Start() waits for it so
 * that later GL set-up finds a server that is ready. pid_ is above zero only while a child of our
 * own runs, which is how Stop() knows whether there is anything to end.
 */
#include "XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace render_test {
namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // For "a:b" start takes the values 0 and 2, then 4, which is past the size of 3 and ends the
    // loop.
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos) end = paths.size();
        std::string candidate = paths.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool XvfbDisplay::Start() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    if (pid_ > 0) return true;
    if (!OnPath("Xvfb")) {
        problem_ = "Xvfb is not installed and DISPLAY is empty: GL tests need a display";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "cannot create a pipe for Xvfb";
        return false;
    }
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or the read below would never see end of file
    // if Xvfb exits early.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid_ = -1;
        problem_ = "cannot start Xvfb";
        return false;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Waits up to ten seconds for each byte; a newline, end of file or timeout ends the number.
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not report a display";
        Stop();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void XvfbDisplay::Stop() {
    // A display that was already there leaves pid_ at -1, so its DISPLAY entry is not touched.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child so that it does not remain as a zombie.
    waitpid(pid_, &status, 0);
    pid_ = -1;
    unsetenv("DISPLAY");
}

}  // namespace render_test
