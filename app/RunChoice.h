#pragma once
// How the executable runs what was asked: in a window when a display can show one, otherwise
// exactly as --headless (the same options, so the same frames and summary), except that a
// screenshot without a display is refused.

#include <functional>
#include <string>

#include "CommandLine.h"
#include "Display.h"

namespace app {

struct RunChoice {
    enum class Mode { Window, Headless, Refuse };
    Mode mode = Mode::Headless;
    Options options;     // what the run uses: headless is set when it falls back
    std::string notice;  // a line for stderr (without newline), or empty
    int exitCode = 0;    // for Refuse
};

// `checkDisplay` is asked only when a window was asked for.
RunChoice ChooseRun(const Options& requested, const std::function<DisplayCheck()>& checkDisplay);

}  // namespace app
