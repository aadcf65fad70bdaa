#pragma once
// Whether a window can be shown: a display is named ($DISPLAY or $WAYLAND_DISPLAY), the video
// system starts, and the driver it starts with puts windows on a screen. SDL falls back to
// drivers that show nothing (offscreen, dummy) when the named display does not answer; a window
// there would run unseen, so that is no display either.

#include <string>
#include <string_view>

namespace app {

struct DisplayCheck {
    bool usable = false;
    std::string reason;  // why not, when not usable (for the "no display" line)
};

DisplayCheck CheckDisplay();

// True for the video drivers that show windows on a desktop (x11, wayland).
bool IsWindowingVideoDriver(std::string_view driver);

}  // namespace app
