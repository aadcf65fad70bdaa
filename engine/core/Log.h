#pragma once
// The engine log: debug, message, warning and error lines with an optional context object.
// Debug is for chatter a developer wants only when looking for something (per-event traces,
// stand-ins of missing systems); message is what matters to a player or a designer.
// Sinks receive every line, whatever its level; stderr is the default sink and shows lines at
// or above its minimum (message by default). Safe to call from any thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug = 0, Message = 1, Warning = 2, Error = 3 };
inline constexpr int kLogLevelCount = 4;

const char* ToString(LogLevel level);
// "debug", "message", "warning" or "error" (the names ToString gives); false for anything else.
bool ParseLogLevel(std::string_view name, LogLevel& out);

struct LogRecord {
    LogLevel level = LogLevel::Message;
    std::string text;
    std::string context;  // name of the context object, empty when none
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Writes "[level] context: text" lines to stderr at or above a minimum level. A text of several
// lines is written as that many lines, each with the prefix, so no line of the log reads as
// output of its own.
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Message) : minimum_(minimum) {}
    void Write(const LogRecord& record) override;
    void SetMinimum(LogLevel minimum) { minimum_.store(minimum); }
    LogLevel Minimum() const { return minimum_.load(); }

    // The lines Write prints for a record (each ends with a newline).
    static std::string Format(const LogRecord& record);

private:
    std::atomic<LogLevel> minimum_;
};

// Keeps every record in memory; tests assert on it.
class MemoryLogSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogRecord> records_;
};

namespace Log {
void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
inline void Debug(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Debug, text, context);
}
inline void Message(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Message, text, context);
}
inline void Warning(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Warning, text, context);
}
inline void Error(std::string_view text, const Object* context = nullptr) {
    Write(LogLevel::Error, text, context);
}

void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// The stderr sink installed at start-up; tests may raise its minimum level to keep output quiet.
StderrLogSink& Stderr();
}  // namespace Log

// Installs a memory sink for its lifetime and, optionally, silences stderr below errors (the
// previous minimum comes back at the end).
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool quiet = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& Sink() { return *sink_; }
    bool Contains(std::string_view fragment) const { return sink_->Contains(fragment); }
    bool Contains(LogLevel level, std::string_view fragment) const { return sink_->Contains(level, fragment); }
    size_t Count(LogLevel level) const { return sink_->Count(level); }

private:
    std::shared_ptr<MemoryLogSink> sink_;
    bool quiet_;
    LogLevel previousMinimum_;
};

}  // namespace engine
