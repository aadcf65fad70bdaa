#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Message: return "message";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void StderrLogSink::Write(const LogRecord& record) {
    if (record.level < minimum_) return;
    if (record.context.empty()) {
        std::fprintf(stderr, "[%s] %s\n", ToString(record.level), record.text.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s: %s\n", ToString(record.level), record.context.c_str(),
                     record.text.c_str());
    }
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
    std::vector<std::shared_ptr<LogSink>> sinks{stderrSink};
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text, const Object* context) {
    LogRecord record{level, std::string(text), context ? context->LogName() : std::string()};
    LogState& state = State();
    std::lock_guard lock(state.mutex);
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
    std::erase(state.sinks, sink);
}

StderrLogSink& Stderr() { return *State().stderrSink; }

}  // namespace Log

ScopedLogCapture::ScopedLogCapture(bool quiet) : sink_(std::make_shared<MemoryLogSink>()), quiet_(quiet) {
    Log::AddSink(sink_);
    if (quiet_) Log::Stderr().SetMinimum(LogLevel::Error);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
    if (quiet_) Log::Stderr().SetMinimum(LogLevel::Message);
}

}  // namespace engine
