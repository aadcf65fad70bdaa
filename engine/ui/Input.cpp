/*
 * Queues pointer, key and text events as they arrive and turns them into a steady per-frame
 * picture. The Feed calls only append to the queue; BeginFrame must run once per frame to apply
 * events, and the queries then read the result until the next BeginFrame. Each pointer may begin
 * or end, and each key change, only once per frame. An event that would break this stops the pass
 * and stays queued with everything behind it, so quick taps are still seen and order is kept.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

// One queued event; kind tells which fields count: action, pointerId and position for Pointer, key
// and down for Key, text for Text.
struct Fed {
    enum class Kind { Pointer, Key, Text } kind = Kind::Pointer;
    PointerAction action = PointerAction::Move;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    Key key = Key::W;
    bool down = false;
    std::string text;
};

// held lasts across frames, while pressed, released and typed cover a single frame. queue can
// carry events over to later frames.
struct State {
    std::vector<Fed> queue;
    std::vector<Touch> touches;
    std::array<bool, kKeyCount> held{}, pressed{}, released{};
    std::string typed;
    bool firstBegan = false;
    std::vector<int> changedPointers, changedKeys;  // per frame; storage kept
};

// Built on first use, so it is ready even for calls made during static initialisation.
State& S() {
    static State s;
    return s;
}

// Skips finished touches, so a move fed after a release in the same frame cannot drag the ended
// touch.
Touch* Find(std::vector<Touch>& touches, int id) {
    for (Touch& t : touches) {
        if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    }
    return nullptr;
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

void Input::FeedPointer(PointerAction action, int pointerId, glm::vec2 screenPixels) {
    // A NaN or infinity would spread into the touch's delta and position.
    if (!std::isfinite(screenPixels.x) || !std::isfinite(screenPixels.y)) {
        Log::Error("Input::FeedPointer: position is not a finite number; ignored");
        return;
    }
    Fed f;
    f.kind = Fed::Kind::Pointer;
    f.action = action;
    f.pointerId = pointerId;
    f.position = screenPixels;
    S().queue.push_back(std::move(f));
}

void Input::FeedKey(Key key, bool down) {
    // Key::Count is one past the last key and would index outside the key arrays.
    if (key == Key::Count) {
        Log::Error("Input::FeedKey: not a key");
        return;
    }
    Fed f;
    f.kind = Fed::Kind::Key;
    f.key = key;
    f.down = down;
    S().queue.push_back(std::move(f));
}

void Input::FeedText(std::string_view utf8) {
    if (utf8.empty()) return;
    State& s = S();
    // Text still waiting from earlier frames counts towards the limit too.
    size_t queued = 0;
    for (const Fed& f : s.queue)
        if (f.kind == Fed::Kind::Text) queued += f.text.size();
    const size_t room = queued < kMaxTypedBytesPerFrame ? kMaxTypedBytesPerFrame - queued : 0;
    if (utf8.size() > room) {
        // Steps back while the first dropped byte is a UTF-8 continuation byte (10xxxxxx), so no
        // character is split. With room for 5 bytes of "abcd" plus a two-byte character, byte 5 is
        // a continuation, so keep falls to 4.
        size_t keep = room;
        while (keep > 0 && (static_cast<unsigned char>(utf8[keep]) & 0xc0) == 0x80) --keep;  // a whole character
        Log::Warning("Input::FeedText: more than " + std::to_string(kMaxTypedBytesPerFrame) +
                     " bytes of text typed in one frame; " + std::to_string(utf8.size() - keep) + " bytes dropped");
        utf8 = utf8.substr(0, keep);
        if (utf8.empty()) return;
    }
    Fed f;
    f.kind = Fed::Kind::Text;
    f.text.assign(utf8);
    s.queue.push_back(std::move(f));
}

void Input::BeginFrame() {
    State& s = S();
    // Finished touches are removed only now, so their final phase was readable for one whole
    // frame.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
    }
    s.pressed.fill(false);
    s.released.fill(false);
    s.typed.clear();

    // One phase change per pointer (and one edge per key) per frame; the rest waits a frame.
    std::vector<int>& changedPointers = s.changedPointers;
    std::vector<int>& changedKeys = s.changedKeys;
    changedPointers.clear();
    changedKeys.clear();
    size_t i = 0;
    for (; i < s.queue.size(); ++i) {
        const Fed& f = s.queue[i];
        if (f.kind == Fed::Kind::Text) {
            s.typed += f.text;
            continue;
        }
        if (f.kind == Fed::Kind::Key) {
            auto k = static_cast<size_t>(f.key);
            // Tested before the once-per-frame check, so key repeat is consumed at once and never
            // holds up the queue.
            if (s.held[k] == f.down) continue;  // repeated state, no edge
            // Down, up, down fed together spreads over three frames: pressed, released, pressed.
            // Breaking rather than skipping keeps later events in order.
            if (Contains(changedKeys, static_cast<int>(k))) break;
            changedKeys.push_back(static_cast<int>(k));
            s.held[k] = f.down;
            (f.down ? s.pressed : s.released)[k] = true;
            continue;
        }
        Touch* t = Find(s.touches, f.pointerId);
        if (f.action == PointerAction::Move) {
            // Moves of pointers that are not down are dropped. Several moves in one frame add up
            // in delta, and a touch that began this frame stays Began.
            if (t && t->position != f.position) {
                t->delta += f.position - t->position;
                t->position = f.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            }
            continue;
        }
        // A press and release fed together give Began this frame and Ended the next.
        if (Contains(changedPointers, f.pointerId)) break;
        if (f.action == PointerAction::Down) {
            if (t) {  // a second press of a pointer already down reads as a move
                t->delta += f.position - t->position;
                t->position = f.position;
                continue;
            }
            s.touches.push_back(Touch{f.pointerId, f.position, f.position, glm::vec2(0.0f), TouchPhase::Began});
            // Recorded only when a touch really begins or ends; a release without a touch is
            // consumed and has no effect.
            changedPointers.push_back(f.pointerId);
        } else if (t) {
            t->delta += f.position - t->position;
            t->position = f.position;
            t->phase = f.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changedPointers.push_back(f.pointerId);
        }
    }
    // i is the first deferred event, or the queue size when all were applied.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(i));
    // New touches join at the back, so the front is the oldest: a second finger landing while the
    // first is held does not set this.
    s.firstBegan = !s.touches.empty() && s.touches.front().phase == TouchPhase::Began;
}

// Drops held keys and queued events as well, without reporting any release.
void Input::Reset() { S() = State{}; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const State& s = S();
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (touch count " +
                   std::to_string(s.touches.size()) + ")");
        return Touch{};
    }
    return s.touches[static_cast<size_t>(index)];
}

// Unlike the internal Find, this also returns touches that ended or were cancelled this frame. An
// id occurs at most once, since a pointer cannot end and begin again in one frame.
bool Input::FindTouch(int pointerId, Touch& out) {
    for (const Touch& t : S().touches) {
        if (t.id == pointerId) {
            out = t;
            return true;
        }
    }
    return false;
}

bool Input::FirstTouchBegan() { return S().firstBegan; }
bool Input::GetKey(Key key) { return key != Key::Count && S().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return key != Key::Count && S().pressed[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return key != Key::Count && S().released[static_cast<size_t>(key)]; }
// The referenced string is rewritten by the next BeginFrame; copy it to keep it.
const std::string& Input::TypedText() { return S().typed; }

glm::vec2 Input::KeyboardDirection() {
    glm::vec2 d(0.0f);
    if (GetKey(Key::D) || GetKey(Key::Right)) d.x += 1.0f;
    if (GetKey(Key::A) || GetKey(Key::Left)) d.x -= 1.0f;
    if (GetKey(Key::W) || GetKey(Key::Up)) d.y += 1.0f;
    if (GetKey(Key::S) || GetKey(Key::Down)) d.y -= 1.0f;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Opposite keys cancel out. W with D gives (1, 1), of length 1.41, scaled to about (0.71,
    // 0.71) so diagonals are no faster; the zero vector is never divided.
    return len > 1.0f ? d / len : d;
}

}  // namespace engine::ui
