// The barkeep executable: parses the command line and runs the game, in a window when there is
// a display, else headless.

#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Display.h"
#include "HeadlessRun.h"
#include "WindowRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "barkeep: " << parsed.error << "\n" << app::Usage();
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (!options.headless) {
        if (app::HasDisplay()) return app::RunWindowed(options, std::cout, std::cerr);
        if (!options.screenshot.empty()) {
            std::cerr << "barkeep: --screenshot needs a display (none found: set DISPLAY, or run under xvfb-run)\n";
            return 4;
        }
        std::cerr << "barkeep: no display: running headless\n";
    }
    return app::RunHeadless(options, std::cout, std::cerr);
}
