// The barkeep executable: parses the command line and runs the game.

#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "HeadlessRun.h"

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
    if (!parsed.options.headless) {
        std::cerr << "barkeep: this build has no window yet; running headless\n";
    }
    return app::RunHeadless(parsed.options, std::cout, std::cerr);
}
