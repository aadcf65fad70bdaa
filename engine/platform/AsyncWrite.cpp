/*
 * Runs whole-file writes one at a time on a single background thread. WriteAllTextAsync puts the
 * path, the text and a shared state into a queue and returns a task holding the same state; the
 * worker fills in that state after the write, so polling a task never touches the queue or its
 * mutex. The worker starts with the first call that reaches TheWriter and is joined when statics
 * are destroyed, after the queue has drained. Groups made by WhenAll have no job of their own and
 * work out their answers from their parts on each call.
 */
#include "engine/platform/AsyncWrite.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/internal/FileOps.h"

namespace engine::platform {

namespace detail {

// A single write, or a group (WhenAll) whose result is derived from its parts. The worker writes
// `succeeded` and `error` before the release store of `done`; readers load `done` first.
struct AsyncWriteState {
    std::atomic<bool> done{false};
    bool succeeded = false;
    std::string error;
    std::vector<std::shared_ptr<AsyncWriteState>> parts;
    bool isGroup = false;

    bool Done() const {
        // A group's own `done` is never set, so the answer has to come from its parts.
        if (!isGroup) return done.load(std::memory_order_acquire);
        for (const auto& part : parts) {
            if (!part->Done()) return false;
        }
        return true;
    }
    bool Succeeded() const {
        if (!Done()) return false;
        if (!isGroup) return succeeded;
        for (const auto& part : parts) {
            if (!part->Succeeded()) return false;
        }
        return true;
    }
    std::string Error() const {
        if (!Done()) return {};
        if (!isGroup) return error;
        for (const auto& part : parts) {
            // Parts are asked in the order given to WhenAll, not in order of time: if parts 2 and
            // 3 both failed, the text of part 2 is returned.
            if (std::string e = part->Error(); !e.empty()) return e;
        }
        return {};
    }
    void Wait() const {
        if (!isGroup) {
            // Returns at once when the value is already true; otherwise it sleeps until the
            // notify_all that follows the store in Run().
            done.wait(false, std::memory_order_acquire);
            return;
        }
        for (const auto& part : parts) part->Wait();
    }
};

}  // namespace detail

namespace {

struct Job {
    std::string path;
    std::string text;
    std::shared_ptr<detail::AsyncWriteState> state;
};

class Writer {
public:
    Writer() {
        // Make sure the log outlives this object: statics are destroyed in reverse order of
        // construction, and the destructor below may still log failed writes.
        Log::Stderr();
        // Started in the constructor body, when the other members already exist, because Run()
        // uses the mutex, the conditions and the queue straight away.
        thread_ = std::thread([this] { Run(); });
    }
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so the worker cannot miss it between testing its wait condition
            // and going to sleep.
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();  // Run() drains the queue before it returns
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Push(Job job) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    void SetHook(std::function<void(const std::string&)> hook) {
        std::lock_guard lock(mutex_);
        hook_ = std::move(hook);
    }

    // Must not be called from the hook: that runs on the worker while busy_ is set, so the wait
    // would never end.
    void Flush() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end the loop: with two jobs left at shutdown, both are
            // written and the third pass returns here.
            if (queue_.empty()) return;  // stopping and drained
            Job job = std::move(queue_.front());
            queue_.pop_front();
            // Set in the same locked section as the pop; otherwise Flush() could see an empty
            // queue while this job is still unwritten.
            busy_ = true;
            // Copied under the lock, so SetHook can replace the hook while the old one runs; the
            // new one applies from the next job.
            const std::function<void(const std::string&)> hook = hook_;
            lock.unlock();

            if (hook) hook(job.path);
            std::string error;
            const bool ok = internal::AtomicWriteReport(job.path, job.text, error);
            if (!ok) Log::Error("WriteAllTextAsync: '" + job.path + "': " + error);
            job.state->succeeded = ok;
            job.state->error = ok ? std::string() : std::move(error);
            job.state->done.store(true, std::memory_order_release);
            job.state->done.notify_all();

            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::function<void(const std::string&)> hook_;
    std::thread thread_;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

AsyncWriteTask::AsyncWriteTask(std::shared_ptr<detail::AsyncWriteState> state) : state_(std::move(state)) {}

bool AsyncWriteTask::IsDone() const {
    return !state_ || state_->Done();
}

bool AsyncWriteTask::Succeeded() const {
    return state_ && state_->Succeeded();
}

std::string AsyncWriteTask::Error() const {
    return state_ ? state_->Error() : std::string("empty write task");
}

void AsyncWriteTask::Wait() const {
    if (state_) state_->Wait();
}

AsyncWriteTask AsyncWriteTask::WhenAll(std::vector<AsyncWriteTask> tasks) {
    auto group = std::make_shared<detail::AsyncWriteState>();
    group->isGroup = true;
    for (AsyncWriteTask& task : tasks) {
        if (task.state_) {
            group->parts.push_back(std::move(task.state_));
        } else {
            // An empty task counts as a failed part, as it does on its own.
            auto failed = std::make_shared<detail::AsyncWriteState>();
            failed->error = "empty write task";
            failed->done.store(true);
            group->parts.push_back(std::move(failed));
        }
    }
    return AsyncWriteTask(std::move(group));
}

AsyncWriteTask WriteAllTextAsync(std::string path, std::string text) {
    auto state = std::make_shared<detail::AsyncWriteState>();
    // The job gets a copy of the pointer and the task gets the original, so the worker can still
    // record its result after the caller has dropped the task.
    TheWriter().Push(Job{std::move(path), std::move(text), state});
    return AsyncWriteTask(std::move(state));
}

void SetAsyncWriteHook(std::function<void(const std::string& path)> hook) {
    TheWriter().SetHook(std::move(hook));
}

void FlushAsyncWrites() {
    TheWriter().Flush();
}

}  // namespace engine::platform
