#pragma once
// The engine log: message, warning and error lines with an optional context object.
// Sinks receive every line; stderr is the default sink. Safe to call from any thread.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Message = 0, Warning = 1, Error = 2 };

const char* ToString(LogLevel level);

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

// Writes "[level] context: text" lines to stderr at or above a minimum level.
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Message) : minimum_(minimum) {}
    void Write(const LogRecord& record) override;
    void SetMinimum(LogLevel minimum) { minimum_ = minimum; }

private:
    LogLevel minimum_;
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

// Installs a memory sink for its lifetime and, optionally, silences stderr below errors.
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
};

}  // namespace engine
