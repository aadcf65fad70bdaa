#pragma once
// Feeds the window's input into the game's Input: pointer positions arrive in drawable pixels
// from the top-left and go in as screen pixels from the bottom-left (the mouse is pointer 0,
// touches 1, 2, ...); key changes are polled once a frame and fed as key presses and releases,
// which also make the keyboard direction (WASD / arrows).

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

    // Feeds the keys that went down or up since the last call.
    void PollKeys(const engine::render::Window& window);
    // Sizes the UI's screen to the drawable size when that changed (resizes, the first frame).
    void FollowScreenSize(glm::ivec2 drawablePixels);

private:
    std::array<bool, static_cast<size_t>(engine::ui::Key::Count)> down_{};
    glm::ivec2 screen_{0, 0};
};

}  // namespace app
