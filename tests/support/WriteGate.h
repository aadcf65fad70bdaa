#pragma once
// Holds every background file write (engine::platform::WriteAllTextAsync) until opened, so a test
// can keep a write in flight as long as it needs, whatever the machine's speed. Opening lets the
// held writes go; the gate's end waits for them and removes the hook.

#include <condition_variable>
#include <mutex>

namespace testing_support {

class WriteGate {
public:
    WriteGate();
    ~WriteGate();
    WriteGate(const WriteGate&) = delete;
    WriteGate& operator=(const WriteGate&) = delete;

    void Open();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

}  // namespace testing_support
