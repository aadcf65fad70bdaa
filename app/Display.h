#pragma once
// Whether a window can be shown: a display is named ($DISPLAY or $WAYLAND_DISPLAY) and the
// video system starts.

namespace app {

bool HasDisplay();

}  // namespace app
