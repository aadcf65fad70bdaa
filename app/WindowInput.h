#pragma once
// Feeds the window's input into the game's Input: pointer positions arrive in drawable pixels
// from the top-left and go in as screen pixels from the bottom-left (the mouse is pointer 0,
// touches 1, 2, ...); key changes are polled once a frame and fed as key presses and releases,
// which also make the keyboard direction (WASD / arrows); typed text (SDL's text input, on by
// default on the desktop) goes in as it arrives, for text fields. Escape going down is also the desktop's
// "close the window": the run asks the window to close, as its close button does.

#include <array>

#include "engine/render/InputSink.h"
#include "engine/ui/Input.h"

namespace engine::render {
class Window;
}

namespace app {

class WindowInput final : public engine::render::InputSink {
public:
    void OnPointerDown(int id, const glm::vec2& position) override;
    void OnPointerMove(int id, const glm::vec2& position) override;
    void OnPointerUp(int id, const glm::vec2& position) override;
    // Typed text goes to the game's Input as it comes (text fields read it in the next frame).
    void OnText(std::string_view utf8) override;

    using KeyStates = std::array<bool, static_cast<size_t>(engine::ui::Key::Count)>;

    // Feeds the keys that went down or up since the last call.
    void PollKeys(const engine::render::Window& window);
    // The same from key states in Key order (what PollKeys reads from the window).
    void FeedKeyStates(const KeyStates& down);
    // Escape went down in the last poll (held down it counts once).
    bool EscapePressed() const { return escapePressed_; }
    // Sizes the UI's screen to the drawable size when that changed (resizes, the first frame).
    void FollowScreenSize(glm::ivec2 drawablePixels);

private:
    KeyStates down_{};
    bool escapePressed_ = false;
    glm::ivec2 screen_{0, 0};
};

// Asks the window to close the way its close button does (a quit event for the next event pump),
// so Escape goes through the same pause-and-save path. False when the event could not be queued.
bool RequestWindowClose();

}  // namespace app
