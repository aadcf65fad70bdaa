#pragma once
// Pointer and keyboard input of the game: touches (the mouse is touch 0 on desktop), keys, typed
// text and the keyboard direction (WASD / arrow keys). The window, tests and the autoplay player
// all feed it through the same calls; fed input queues up and takes effect at the start of the
// next frame (Input::BeginFrame, run by the UI runtime in the input phase), so a whole frame sees
// one consistent state. Main thread only.
//
// Touch phases: Began in the frame of the press, then Moved or Stationary, Ended in the frame of
// the release (the touch is gone the frame after). A press and a release of one pointer fed in the
// same frame take two frames, so the Began phase is always seen. Positions are screen pixels,
// origin bottom-left, y up (Screen::FromTopLeft converts window coordinates).

#include <cstddef>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine::ui {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = -1;
    glm::vec2 position{0.0f};
    glm::vec2 startPosition{0.0f};
    glm::vec2 delta{0.0f};  // movement this frame
    TouchPhase phase = TouchPhase::Ended;
};

enum class PointerAction { Down, Move, Up, Cancel };

// The letters after Escape are read by test scenes (the state-machine demonstration).
enum class Key { W, A, S, D, Up, Down, Left, Right, Backspace, Enter, Escape, Q, E, R, T, Y, F, G, H, Count };

namespace Input {
// --- feeding -------------------------------------------------------------------------------
void FeedPointer(PointerAction action, int pointerId, glm::vec2 screenPixels);
void FeedKey(Key key, bool down);
// Typed text is kept up to kMaxTypedBytesPerFrame bytes a frame (cut before a whole character);
// more, as from a huge paste, is dropped with a warning.
inline constexpr size_t kMaxTypedBytesPerFrame = 1024;
void FeedText(std::string_view utf8);
// Applies the queued input: advances touch phases and key edges. Called once per frame.
void BeginFrame();
// Forgets all state and queued input.
void Reset();

// --- reading -------------------------------------------------------------------------------
int TouchCount();
// Touch by index in press order; an index out of range is logged and gives an ended touch
// with id -1.
Touch GetTouch(int index);
// The touch with this pointer id this frame (an ended touch too, in the frame it ended);
// false when that pointer has no touch.
bool FindTouch(int pointerId, Touch& out);
// True in the frame the first touch (index 0) began.
bool FirstTouchBegan();
bool GetKey(Key key);
bool GetKeyDown(Key key);  // pressed this frame
bool GetKeyUp(Key key);    // released this frame
// Text typed this frame (UTF-8).
const std::string& TypedText();
// From WASD and the arrow keys: x right, y up, length at most 1; zero when none is held.
glm::vec2 KeyboardDirection();
}  // namespace Input

}  // namespace engine::ui
