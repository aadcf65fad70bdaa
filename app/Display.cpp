#include "Display.h"

#include <SDL.h>

#include <cstdlib>

namespace app {

bool HasDisplay() {
    auto named = [](const char* var) {
        const char* v = std::getenv(var);
        return v && *v;
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace app
