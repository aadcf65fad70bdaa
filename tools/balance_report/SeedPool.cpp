/*
 * Runs each seed in a forked child and gathers the results in the parent. A child writes its
 * record to a file named by the run's index and reports success through its exit code. The parent
 * keeps a map from process id to index, waits for a child whenever the limit is reached, and reads
 * the file once that child has ended. The scratch folder lives for the whole call, so the files
 * last until all are collected.
 */
#include "SeedPool.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>

#include "ScratchFolder.h"
#include "engine/platform/File.h"

namespace balance {
namespace {

constexpr std::uint64_t kMaxRecordBytes = 16u << 20;

// The index names the file, not the seed, so runs of the same seed on different levels don't
// overwrite each other.
std::string RecordPath(const std::string& folder, size_t index) {
    return folder + "/seed-" + std::to_string(index) + ".json";
}

// The child's whole life: play, write the record, leave without running the parent's exit code.
[[noreturn]] void RunChild(const SeedRunOptions& run, const std::string& path) {
    int code = 0;
    try {
        const SeedRecord record = PlaySeed(run);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << ToJson(record);
        // Closing before the test lets a write that fails only on the final flush show in the
        // stream's state.
        out.close();
        code = out ? 0 : 4;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "balance_report: seed %u: %s\n", run.seed, e.what());
        code = 5;
    }
    // _exit does not flush stdio buffers, so the message above could be lost without this.
    std::fflush(nullptr);
    _exit(code);
}

SeedRecord Failed(const SeedRunOptions& run, std::string why) {
    SeedRecord record;
    record.seed = run.seed;
    record.level = run.level;
    record.failure = std::move(why);
    return record;
}

SeedRecord Collect(const SeedRunOptions& run, const std::string& path, int status) {
    if (WIFSIGNALED(status))
        return Failed(run, "the run was killed by signal " + std::to_string(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failed(run, "the run ended with exit code " + std::to_string(WEXITSTATUS(status)));
    std::string text;
    const engine::platform::File::ReadStatus read = engine::platform::File::ReadTextFile(path, text, kMaxRecordBytes);
    if (read != engine::platform::File::ReadStatus::Ok)
        return Failed(run, std::string("the run's record could not be read: ") + engine::platform::File::Describe(read));
    SeedRecord record = SeedRecordFromJson(text);
    if (record.Ok() && (record.seed != run.seed || record.level != run.level))
        return Failed(run, "the run's record is of another seed or level");
    return record;
}

}  // namespace

std::vector<SeedRecord> PlaySeeds(const std::vector<SeedRunOptions>& runs, int jobs) {
    std::vector<SeedRecord> records(runs.size());
    ScratchFolder folder("barkeep-balance-records");
    if (folder.Path().empty()) {
        for (size_t i = 0; i < runs.size(); ++i) records[i] = Failed(runs[i], "no temporary folder for the records");
        return records;
    }
    // With a limit of 0 the wait loop below would never end, since an empty map already meets it.
    if (jobs < 1) jobs = 1;
    std::map<pid_t, size_t> running;
    auto waitOne = [&] {
        int status = 0;
        pid_t pid = -1;
        // A signal can interrupt the wait without any child having ended, so it is tried again.
        do pid = waitpid(-1, &status, 0);
        while (pid < 0 && errno == EINTR);
        if (pid < 0) {  // no child left to wait for: every one still listed is lost
            for (const auto& [lost, index] : running) records[index] = Failed(runs[index], "the run's process was lost");
            running.clear();
            return;
        }
        const auto it = running.find(pid);
        // waitpid(-1) can also return a child that was not started here, and that one is ignored.
        if (it == running.end()) return;
        records[it->second] = Collect(runs[it->second], RecordPath(folder.Path(), it->second), status);
        running.erase(it);
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        while (static_cast<int>(running.size()) >= jobs) waitOne();
        // The child gets a copy of any unwritten output and would print it a second time when it
        // flushes, so the buffers are emptied before the fork.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) RunChild(runs[i], RecordPath(folder.Path(), i));
        if (pid < 0) {
            records[i] = Failed(runs[i], "no process for the run (fork failed)");
            continue;
        }
        running[pid] = i;
    }
    while (!running.empty()) waitOne();
    return records;
}

}  // namespace balance
