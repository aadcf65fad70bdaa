/*
 * Turns each log call into one record and hands it to the registered sinks in the order they were
 * added. One shared state, created on first use, holds the sink list with its mutex and starts out
 * with the stderr sink. A scoped capture adds a memory sink for its lifetime and, when quiet,
 * holds stderr to errors meanwhile.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Message: return "message";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// The match is exact and case-sensitive; on failure `out` keeps its old value.
bool ParseLogLevel(std::string_view name, LogLevel& out) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Message, LogLevel::Warning, LogLevel::Error}) {
        if (name == ToString(level)) {
            out = level;
            return true;
        }
    }
    return false;
}

std::string StderrLogSink::Format(const LogRecord& record) {
    std::string prefix = std::string("[") + ToString(record.level) + "] ";
    if (!record.context.empty()) prefix += record.context + ": ";
    std::string lines;
    std::string_view text = record.text;
    // Drops one trailing newline only: "a\n" gives one line, "a\n\n" gives "a" and a line with
    // just the prefix. Empty text also gives a prefix line.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    for (;;) {
        const size_t end = text.find('\n');
        lines += prefix;
        lines += text.substr(0, end);
        lines += '\n';
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

void StderrLogSink::Write(const LogRecord& record) {
    if (record.level < minimum_.load()) return;
    const std::string lines = Format(record);
    // A single write for the whole record keeps the lines of a multi-line message together.
    std::fwrite(lines.data(), 1, lines.size(), stderr);
}

void MemoryLogSink::Write(const LogRecord& record) {
    std::lock_guard lock(mutex_);
    records_.push_back(record);
}

std::vector<LogRecord> MemoryLogSink::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

bool MemoryLogSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.text.find(fragment) != std::string::npos; });
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(fragment) != std::string::npos;
    });
}

size_t MemoryLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) { return r.level == level; }));
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<StderrLogSink> stderrSink = std::make_shared<StderrLogSink>();
    // Initialised from stderrSink, so it must stay declared after it.
    std::vector<std::shared_ptr<LogSink>> sinks{stderrSink};
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text, const Object* context) {
    // Built before locking because LogName() is virtual: an override that logs would otherwise
    // lock the same mutex twice.
    LogRecord record{level, std::string(text), context ? context->LogName() : std::string()};
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Sinks run under the lock, which is not recursive, so a sink's Write must not log or add or
    // remove sinks.
    for (auto& sink : state.sinks) sink->Write(record);
}

void AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Erases every occurrence, so a sink added twice goes in one call.
    std::erase(state.sinks, sink);
}

StderrLogSink& Stderr() { return *State().stderrSink; }

}  // namespace Log

ScopedLogCapture::ScopedLogCapture(bool quiet)
    : sink_(std::make_shared<MemoryLogSink>()), quiet_(quiet), previousMinimum_(Log::Stderr().Minimum()) {
    Log::AddSink(sink_);
    if (quiet_ && previousMinimum_ < LogLevel::Error) Log::Stderr().SetMinimum(LogLevel::Error);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
    // Puts back the saved level, so nested captures must end in reverse order: the outer saves
    // Debug, the inner saves Error, and unwinding restores Error, then Debug.
    if (quiet_) Log::Stderr().SetMinimum(previousMinimum_);
}

}  // namespace engine
