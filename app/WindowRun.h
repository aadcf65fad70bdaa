#pragma once
// Runs the game in a window: real-time frames (wall-clock deltas, capped) drawn by the renderer
// with the UI on top, window input fed to the game, focus loss, minimise and close (the close
// button or Escape) sent as application pause. With --screenshot the window stays hidden,
// frames run on the fixed 1/60 s step, and the last frame is written as PNG.

#include <iosfwd>

#include "CommandLine.h"

namespace app {

// Needs a display (see Display.h). Returns the process exit code.
int RunWindowed(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
