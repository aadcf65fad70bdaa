/*
 * Turns what the window reports into calls on the game's static Input and Screen. Pointer events
 * and text pass straight through, while keys are polled: PollKeys builds a full set of key states
 * and FeedKeyStates forwards only the differences from the previous set. The remembered key states
 * and screen size are what keep unchanged values from being sent again.
 */
#include "WindowInput.h"

#include <SDL.h>

#include "engine/render/Window.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {

using engine::ui::Key;
using engine::ui::PointerAction;

// The window's key names for each game key, in Key order.
constexpr const char* kKeyNames[] = {"W",         "A",      "S",      "D", "Up", "Down", "Left",
                                     "Right",     "Backspace", "Return", "Escape", "Q", "E",  "R",    "T",
                                     "Y",         "F",      "G",      "H"};
// A key's enum value is its index in the table. The assert catches a missing or extra name, but
// not two names in the wrong order.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

void Feed(PointerAction action, int id, const glm::vec2& topLeftPixels) {
    engine::ui::Input::FeedPointer(action, id, engine::ui::Screen::FromTopLeft(topLeftPixels));
}

}  // namespace

void WindowInput::OnPointerDown(int id, const glm::vec2& position) { Feed(PointerAction::Down, id, position); }
void WindowInput::OnPointerMove(int id, const glm::vec2& position) { Feed(PointerAction::Move, id, position); }
void WindowInput::OnPointerUp(int id, const glm::vec2& position) { Feed(PointerAction::Up, id, position); }

void WindowInput::OnText(std::string_view utf8) { engine::ui::Input::FeedText(utf8); }

void WindowInput::PollKeys(const engine::render::Window& window) {
    KeyStates down{};
    for (size_t i = 0; i < down.size(); ++i) down[i] = window.IsKeyDown(kKeyNames[i]);
    FeedKeyStates(down);
}

void WindowInput::FeedKeyStates(const KeyStates& down) {
    // Cleared on every call, so with Escape held the first call sets it and the next, seeing no
    // change, leaves it false.
    escapePressed_ = false;
    for (size_t i = 0; i < down.size(); ++i) {
        if (down[i] == down_[i]) continue;
        down_[i] = down[i];
        engine::ui::Input::FeedKey(static_cast<Key>(i), down[i]);
        if (down[i] && static_cast<Key>(i) == Key::Escape) escapePressed_ = true;
    }
}

bool RequestWindowClose() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // error.
    return SDL_PushEvent(&quit) == 1;
}

void WindowInput::FollowScreenSize(glm::ivec2 drawablePixels) {
    // A size with a side below 1 is ignored, so the UI keeps its last usable size.
    if (drawablePixels == screen_ || drawablePixels.x < 1 || drawablePixels.y < 1) return;
    screen_ = drawablePixels;
    engine::ui::Screen::SetSize(glm::vec2(drawablePixels));
}

}  // namespace app
