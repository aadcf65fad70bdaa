#pragma once
// Runs the game on the virtual clock without a window and prints what happened.

#include <iosfwd>

#include "CommandLine.h"

namespace app {

// Returns the process exit code: 0 after a run, non-zero when the content could not be loaded.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
