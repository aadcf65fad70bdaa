// The barkeep executable: parses the command line and runs the game, in a window when there is
// a display, else headless.

#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessRun.h"
#include "RunChoice.h"
#include "WindowRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "barkeep: " << parsed.error << "\n" << app::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage();
        return 0;
    }
    const app::RunChoice run = app::ChooseRun(parsed.options, app::CheckDisplay);
    if (!run.notice.empty()) std::cerr << run.notice << "\n";
    switch (run.mode) {
        case app::RunChoice::Mode::Window: return app::RunWindowed(run.options, std::cout, std::cerr);
        case app::RunChoice::Mode::Refuse: return run.exitCode;
        case app::RunChoice::Mode::Headless: break;
    }
    return app::RunHeadless(run.options, std::cout, std::cerr);
}
