#pragma once
// Runs the game in a window: real-time frames (wall-clock deltas, capped) drawn by the renderer
// with the UI on top, window input fed to the game, focus loss, minimise and close (the close
// button or Escape) sent as application pause. With --screenshot the window stays hidden,
// frames run on the fixed 1/60 s step, and the last frame is written as PNG.

#include <iosfwd>

#include "CommandLine.h"

namespace app {

// How a real-time run kept its pace: the periods between the starts of its frames.
struct FramePacing {
    int frames = 0;              // periods measured
    double meanSeconds = 0.0;
    double longestSeconds = 0.0;
    int lastTargetFps = 0;       // the target frame rate of the last frame
};

// Needs a display (see Display.h). Returns the process exit code. `pacing`, when given, receives
// the frame periods of a real-time run (not of a screenshot).
int RunWindowed(const Options& options, std::ostream& out, std::ostream& err, FramePacing* pacing = nullptr);

}  // namespace app
