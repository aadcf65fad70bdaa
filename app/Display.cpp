#include "Display.h"

#include <SDL.h>

#include <cstdlib>

namespace app {
namespace {

std::string Named(const char* var) {
    const char* v = std::getenv(var);
    return v ? std::string(v) : std::string();
}

}  // namespace

bool IsWindowingVideoDriver(std::string_view driver) { return driver == "x11" || driver == "wayland"; }

DisplayCheck CheckDisplay() {
    const std::string x11 = Named("DISPLAY"), wayland = Named("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty()) return {false, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
    // With only an X display named, only X is tried: a Wayland probe without a compositor prints
    // errors of its own. SDL_VIDEODRIVER in the environment still wins.
    if (wayland.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    const std::string named = wayland.empty() ? "DISPLAY=" + x11 : "WAYLAND_DISPLAY=" + wayland;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return {false, named + " does not answer: " + SDL_GetError()};
    const char* driver = SDL_GetCurrentVideoDriver();
    DisplayCheck check;
    check.usable = driver && IsWindowingVideoDriver(driver);
    if (!check.usable)
        check.reason = named + " does not answer: SDL fell back to the '" + (driver ? driver : "?") +
                       "' video driver, which shows no window";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return check;
}

}  // namespace app
