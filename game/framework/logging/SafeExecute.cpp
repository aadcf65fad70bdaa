/*
 * Runs an action behind a guard that turns exceptions into one log entry with tag, message and
 * call stack.
 */
#include "game/framework/logging/SafeExecute.h"

#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

void LogException(std::string_view tag, std::string_view message) {
    std::string text = "Exception inside NoExceptionHelper: TAG: [";
    text += tag;
    text += "] | MESSAGE: [";
    text += message;
    text += "] STACKTRACE: [";
    text += SafeExecute::CurrentStackTrace();
    text += "]";
    VaskelLogger::LogError(text);
}

}  // namespace

std::string SafeExecute::CurrentStackTrace() {
    constexpr int kMaxFrames = 48;
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    // The symbols come as one allocated block, so a single free releases them all; the strings
    // inside must not be freed one by one. On failure the pointer is null and the trace stays
    // empty.
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    std::string trace;
    if (!symbols) return trace;
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i) {
        if (!trace.empty()) trace += '\n';
        trace += symbols.get()[i];
    }
    return trace;
}

void SafeExecute::Action(const std::function<void()>& action, std::string_view methodTag) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        LogException(methodTag, e.what());
    } catch (...) {
        LogException(methodTag, "unknown exception");
    }
}

}  // namespace barkeep
