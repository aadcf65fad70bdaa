#include "WindowInput.h"

#include "engine/render/Window.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {

using engine::ui::Key;
using engine::ui::PointerAction;

// The window's key names for each game key, in Key order.
constexpr const char* kKeyNames[] = {"W", "A", "S", "D", "Up", "Down", "Left", "Right", "Backspace", "Return", "Escape"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

void Feed(PointerAction action, int id, const glm::vec2& topLeftPixels) {
    engine::ui::Input::FeedPointer(action, id, engine::ui::Screen::FromTopLeft(topLeftPixels));
}

}  // namespace

void WindowInput::OnPointerDown(int id, const glm::vec2& position) { Feed(PointerAction::Down, id, position); }
void WindowInput::OnPointerMove(int id, const glm::vec2& position) { Feed(PointerAction::Move, id, position); }
void WindowInput::OnPointerUp(int id, const glm::vec2& position) { Feed(PointerAction::Up, id, position); }

void WindowInput::PollKeys(const engine::render::Window& window) {
    for (size_t i = 0; i < down_.size(); ++i) {
        bool down = window.IsKeyDown(kKeyNames[i]);
        if (down == down_[i]) continue;
        down_[i] = down;
        engine::ui::Input::FeedKey(static_cast<Key>(i), down);
    }
}

void WindowInput::FollowScreenSize(glm::ivec2 drawablePixels) {
    if (drawablePixels == screen_ || drawablePixels.x < 1 || drawablePixels.y < 1) return;
    screen_ = drawablePixels;
    engine::ui::Screen::SetSize(glm::vec2(drawablePixels));
}

}  // namespace app
