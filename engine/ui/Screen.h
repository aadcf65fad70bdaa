#pragma once
// The screen the UI is laid out on: size in pixels and the device safe area. The window sets the
// size; tests and the desktop host may simulate a phone's notch with insets. Process-wide, like
// the display itself. Pixel coordinates here have their origin at the bottom-left, y up.

#include <glm/vec2.hpp>

namespace engine::ui {

struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct SafeAreaInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

namespace Screen {
// Default 1080 x 1920 (portrait phone) until the window or a test sets it.
glm::vec2 Size();
float Width();
float Height();
// Sizes below one pixel are logged and ignored.
void SetSize(glm::vec2 pixels);
// The safe area: the whole screen minus the simulated insets (none on desktop by default).
PixelRect SafeArea();
void SetSafeAreaInsets(const SafeAreaInsets& insets);
SafeAreaInsets GetSafeAreaInsets();
// Back to the defaults (tests).
void Reset();
// Converts a window position (origin top-left, y down) to screen pixels (origin bottom-left, y up).
glm::vec2 FromTopLeft(glm::vec2 windowPixels);
}  // namespace Screen

}  // namespace engine::ui
