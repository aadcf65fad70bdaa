// Window event pump: pause on focus loss and quit, pointer and touch forwarding.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/InputSink.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;

// Keeps the calls in order, repeats included, so a test can check both the values and how many
// arrived.
struct PauseRecorder : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

struct SinkRecorder : InputSink {
    std::vector<std::string> events;
    // Positions are cut to whole pixels, which gives entries such as "down 1 160,120".
    void Add(const char* what, int id, const glm::vec2& p) {
        events.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    void OnPointerDown(int id, const glm::vec2& p) override { Add("down", id, p); }
    void OnPointerMove(int id, const glm::vec2& p) override { Add("move", id, p); }
    void OnPointerUp(int id, const glm::vec2& p) override { Add("up", id, p); }
};

class WindowTest : public RenderTest {};

// SDL copies the event into its queue, so the local variable may go out of scope before the pump
// runs.
void PushWindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the event type may be filled in.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// SDL gives touch positions as fractions of the window, from 0 to 1, unlike the mouse's pixels.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST_F(WindowTest, PointerAndTouchEventsReachTheSink) {
    window_->PumpEvents();  // drop whatever the window system queued
    SinkRecorder sink;
    window_->SetInputSink(&sink);
    PushMouse(SDL_MOUSEMOTION, 5, 5);  // no button held: not a drag
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 30, 40);
    PushMouse(SDL_MOUSEBUTTONUP, 31, 41);
    // The mouse has id 0 and fingers take the lowest free id from 1: finger 77 becomes 1 and 88
    // becomes 2. The position 0.5, 0.5 arrives as 160,120 on the 320x240 window.
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 88, 0.25f, 0.0f);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 99, 1.0f, 1.0f);  // reuses the freed id 1
    PushFinger(SDL_FINGERMOTION, 88, 0.5f, 0.25f);
    EXPECT_TRUE(window_->PumpEvents());
    // The sink lives on this test's stack, so the window must let go of it before the test
    // returns.
    window_->SetInputSink(nullptr);
    // Nine events go in and eight come out: the first motion, with no button down, is dropped.
    std::vector<std::string> expected = {"down 0 10,20", "move 0 30,40", "up 0 31,41", "down 1 160,120",
                                         "down 2 80,0",  "up 1 160,120", "down 1 320,240", "move 2 160,60"};
    EXPECT_EQ(sink.events, expected);
}

TEST_F(WindowTest, FocusLossMinimiseAndQuitPauseTheWorld) {
    window_->PumpEvents();
    auto& recorder = world.CreateObject("SaveManager").AddComponent<PauseRecorder>();
    window_->ForwardPauseTo(world);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // One pump handles all three events, and none of them counts as a request to quit.
    EXPECT_TRUE(window_->PumpEvents());
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false, true}));

    // Quitting pauses too, even though the minimise already did: a fourth call with true arrives,
    // which gives components a last chance to act.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window_->PumpEvents());
    EXPECT_TRUE(window_->QuitRequested());
    EXPECT_EQ(recorder.calls.back(), true);
    EXPECT_EQ(recorder.calls.size(), 4u);
    // Clears both callbacks so that the window cannot call them after this test.
    window_->SetOnQuit(nullptr);
    window_->SetOnFocusChanged(nullptr);
}

}  // namespace
}  // namespace render_test
