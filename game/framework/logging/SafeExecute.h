#pragma once
// Runs an action and never lets an exception out of it. A thrown exception is logged as
//   Exception inside NoExceptionHelper: TAG: [tag] | MESSAGE: [what()] STACKTRACE: [trace]
// C++ exceptions carry no stack trace, so the trace is the call stack captured where the
// exception is caught (the guard and its callers, one frame per line); the frames between the
// throw and the guard are already unwound by then.

#include <functional>
#include <string>
#include <string_view>

namespace barkeep {

class SafeExecute {
public:
    static constexpr std::string_view NO_TAG = "NULL";

    static void Action(const std::function<void()>& action, std::string_view methodTag = NO_TAG);

    // The current call stack as text, innermost frame first, one per line.
    static std::string CurrentStackTrace();
};

}  // namespace barkeep
