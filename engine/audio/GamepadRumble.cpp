/*
 * Finds a game controller that can rumble and plays preset bursts on it. Open starts SDL's
 * controller support and hands out an object only once a suitable controller is held, so Play can
 * use it without a null check. Each preset number is looked up in a fixed table by BurstOf.
 */
#include "engine/audio/GamepadRumble.h"

#include <SDL.h>

#include <array>

namespace engine::audio {

// Made only after the subsystem has started, so its destructor balances that start on every path.
// The controller is closed before the subsystem quits.
struct GamepadRumble::Impl {
    SDL_GameController* controller = nullptr;  // owned: closed with the rumble
    ~Impl() {
        if (controller) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

GamepadRumble::GamepadRumble(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GamepadRumble::~GamepadRumble() = default;

std::unique_ptr<GamepadRumble> GamepadRumble::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    auto impl = std::make_unique<Impl>();
    // Stops at the first controller with rumble; those opened and found without it are closed
    // again.
    for (int i = 0; i < SDL_NumJoysticks() && !impl->controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) impl->controller = c;
        else if (c) SDL_GameControllerClose(c);
    }
    if (!impl->controller) return nullptr;  // the subsystem is released with impl
    return std::unique_ptr<GamepadRumble>(new GamepadRumble(std::move(impl)));
}

GamepadRumble::Burst GamepadRumble::BurstOf(int preset) {
    // Selection, Success, Warning, Failure, Light, Medium, Heavy, Rigid, Soft impact.
    static constexpr std::array<Burst, 9> kBursts{{{0.0f, 0.25f, 20},
                                                   {0.3f, 0.6f, 90},
                                                   {0.5f, 0.5f, 140},
                                                   {0.8f, 0.4f, 220},
                                                   {0.2f, 0.3f, 30},
                                                   {0.45f, 0.45f, 45},
                                                   {0.9f, 0.6f, 60},
                                                   {0.1f, 0.9f, 35},
                                                   {0.35f, 0.1f, 70}}};
    // Out-of-range numbers give zero milliseconds, which Play takes as nothing to do.
    if (preset < 0 || preset >= static_cast<int>(kBursts.size())) return {0.0f, 0.0f, 0};
    return kBursts[static_cast<std::size_t>(preset)];
}

void GamepadRumble::Play(int preset) {
    const Burst b = BurstOf(preset);
    if (b.milliseconds <= 0) return;
    // Scales 0..1 to SDL's 16-bit range, cutting fractions: 0.25 becomes 16383. The call returns
    // at once, and SDL ends the burst itself.
    SDL_GameControllerRumble(impl_->controller, static_cast<Uint16>(b.low * 65535.0f),
                             static_cast<Uint16>(b.high * 65535.0f), static_cast<Uint32>(b.milliseconds));
}

}  // namespace engine::audio
