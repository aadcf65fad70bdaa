#pragma once
// Rumble of the first connected game controller through SDL2, for haptic patterns on a desktop.
// Open() gives nothing when SDL cannot start its controller support or no controller with rumble
// is connected. Patterns are the preset numbers 0 to 8 of the game's haptic types; each becomes
// a short burst of the two motors.

#include <memory>

namespace engine::audio {

class GamepadRumble {
public:
    static std::unique_ptr<GamepadRumble> Open();
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Numbers outside 0 to 8 do nothing.
    void Play(int preset);

    struct Burst {
        float low;   // 0 to 1: the heavy motor
        float high;  // 0 to 1: the light motor
        int milliseconds;
    };
    // The burst a preset plays; all zero for numbers outside 0 to 8.
    static Burst BurstOf(int preset);

private:
    struct Impl;
    explicit GamepadRumble(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::audio
