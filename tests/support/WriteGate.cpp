/*
 * Installs a hook that blocks its calling thread until `open_` is set; `open_` stays true, so
 * later calls pass straight through.
 */
#include "support/WriteGate.h"

#include "engine/platform/AsyncWrite.h"

namespace testing_support {

WriteGate::WriteGate() {
    engine::platform::SetAsyncWriteHook([this](const std::string&) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    });
}

WriteGate::~WriteGate() {
    // Flushing before opening would wait on writes the hook holds.
    Open();
    engine::platform::FlushAsyncWrites();
    engine::platform::SetAsyncWriteHook({});
}

void WriteGate::Open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    changed_.notify_all();
}

}  // namespace testing_support
