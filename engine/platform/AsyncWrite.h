#pragma once
// File writes on a background thread. The caller builds the text on the main thread; one worker
// thread writes queued files in the order they were queued (so writes to one path never
// reorder), each with File::AtomicWrite. The frame loop polls the returned task.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

namespace detail {
struct AsyncWriteState;
}

class AsyncWriteTask;

// Queues an atomic write of `text` to `path`.
AsyncWriteTask WriteAllTextAsync(std::string path, std::string text);

class AsyncWriteTask {
public:
    // An empty task: done, not succeeded. Routines waiting on it never hang.
    AsyncWriteTask() = default;

    bool IsDone() const;
    // True once done and written (for WhenAll: every part written).
    bool Succeeded() const;
    // Why the write failed; empty while running or after success.
    std::string Error() const;
    // Blocks until done. For shutdown paths and tests; the frame loop polls IsDone instead.
    void Wait() const;

    // A task that is done when every given task is done and succeeded when all of them did.
    // Its Error is the first failure's. An empty list is done and succeeded at once.
    static AsyncWriteTask WhenAll(std::vector<AsyncWriteTask> tasks);

private:
    friend AsyncWriteTask WriteAllTextAsync(std::string path, std::string text);
    explicit AsyncWriteTask(std::shared_ptr<detail::AsyncWriteState> state);

    std::shared_ptr<detail::AsyncWriteState> state_;
};

// Runs on the writer thread before each queued write; tests use it to make writes slow on purpose
// or to hold one back. An empty function removes it.
void SetAsyncWriteHook(std::function<void(const std::string& path)> hook);

// Blocks until every write queued so far has finished. Call before quitting; the worker also
// drains its queue when the program exits normally.
void FlushAsyncWrites();

}  // namespace engine::platform
