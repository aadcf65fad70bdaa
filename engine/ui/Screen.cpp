/*
 * Keeps the screen size and insets in file-level variables that the functions share, and works out
 * the safe area from both on each call, so either may be set first.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {
constexpr glm::vec2 kDefaultSize{1080.0f, 1920.0f};
glm::vec2 g_size = kDefaultSize;
SafeAreaInsets g_insets;
}  // namespace

glm::vec2 Screen::Size() { return g_size; }
float Screen::Width() { return g_size.x; }
float Screen::Height() { return g_size.y; }

void Screen::SetSize(glm::vec2 pixels) {
    // The negated tests also reject NaN, for which a plain "less than 1" test would be false.
    if (!(pixels.x >= 1.0f) || !(pixels.y >= 1.0f)) {
        Log::Error("Screen::SetSize: size must be at least 1 x 1 pixel, got " + std::to_string(pixels.x) + " x " +
                   std::to_string(pixels.y));
        return;
    }
    g_size = pixels;
}

PixelRect Screen::SafeArea() {
    PixelRect r;
    r.min = {std::clamp(g_insets.left, 0.0f, g_size.x), std::clamp(g_insets.bottom, 0.0f, g_size.y)};
    // r.min as the lower bound keeps max from dropping below min when insets overlap: at width
    // 1080 with left 800 and right 500, 580 rises to 800 and the width is 0.
    r.max = {std::clamp(g_size.x - g_insets.right, r.min.x, g_size.x),
             std::clamp(g_size.y - g_insets.top, r.min.y, g_size.y)};
    return r;
}

void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    g_insets.left = std::max(0.0f, insets.left);
    g_insets.right = std::max(0.0f, insets.right);
    g_insets.top = std::max(0.0f, insets.top);
    g_insets.bottom = std::max(0.0f, insets.bottom);
}

SafeAreaInsets Screen::GetSafeAreaInsets() { return g_insets; }

void Screen::Reset() {
    g_size = kDefaultSize;
    g_insets = {};
}

glm::vec2 Screen::FromTopLeft(glm::vec2 windowPixels) { return {windowPixels.x, g_size.y - windowPixels.y}; }

}  // namespace engine::ui
