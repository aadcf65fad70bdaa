#include "RunChoice.h"

namespace app {

RunChoice ChooseRun(const Options& requested, const std::function<DisplayCheck()>& checkDisplay) {
    RunChoice choice;
    choice.options = requested;
    if (requested.headless) return choice;
    const DisplayCheck display = checkDisplay ? checkDisplay() : DisplayCheck{false, "no display check"};
    if (display.usable) {
        choice.mode = RunChoice::Mode::Window;
        return choice;
    }
    if (!requested.screenshot.empty()) {
        choice.mode = RunChoice::Mode::Refuse;
        choice.exitCode = 4;
        choice.notice = "barkeep: --screenshot needs a display (none found: " + display.reason +
                        "; set DISPLAY, or run under xvfb-run)";
        return choice;
    }
    // The fallback is the headless mode itself: scene files are read on the main thread and
    // frames run on the virtual clock, so the run is the one --headless gives.
    choice.options.headless = true;
    choice.notice = "barkeep: no display: running headless (" + display.reason + ")";
    return choice;
}

}  // namespace app
