// Window keys into the game: changes only are fed, and Escape going down asks the window to close
// with the same quit event its close button sends.

#include <gtest/gtest.h>

#include <SDL.h>

#include "WindowInput.h"
#include "engine/ui/Input.h"

namespace {

using engine::ui::Key;
using States = app::WindowInput::KeyStates;

States With(std::initializer_list<Key> keys) {
    States s{};
    for (Key k : keys) s[static_cast<size_t>(k)] = true;
    return s;
}

TEST(WindowInputTest, EscapeGoingDownCountsOncePerPress) {
    app::WindowInput input;
    struct Step {
        States keys;
        bool escape;
    };
    const Step steps[] = {
        {With({}), false},
        {With({Key::W}), false},
        {With({Key::W, Key::Escape}), true},
        {With({Key::Escape}), false},  // held: not a new press
        {With({}), false},             // released
        {With({Key::Escape}), true},   // pressed again
    };
    int i = 0;
    for (const Step& s : steps) {
        input.FeedKeyStates(s.keys);
        EXPECT_EQ(input.EscapePressed(), s.escape) << "step " << i++;
    }
    engine::ui::Input::Reset();
}

TEST(WindowInputTest, ClosingAsksWithTheQuitEventOfTheCloseButton) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(app::RequestWindowClose());
    SDL_Event e{};
    int quits = 0;
    while (SDL_PollEvent(&e)) quits += e.type == SDL_QUIT;
    EXPECT_EQ(quits, 1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(WindowInputTest, TypedTextFromTheWindowReachesTheGame) {
    engine::ui::Input::Reset();
    app::WindowInput input;
    engine::render::InputSink& sink = input;
    sink.OnText("2");
    sink.OnText("é");
    engine::ui::Input::BeginFrame();
    EXPECT_EQ(engine::ui::Input::TypedText(), "2é");
    engine::ui::Input::Reset();
}

}  // namespace
