#pragma once
// The motion shapes of jump, punch and shake tweens as pure functions of normalised time.

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/tween/TweenTypes.h"

namespace engine::tween {

// Height factor of a jump arc: `jumps` parabolas, each 0 at its ends and exactly 1 at its middle.
float JumpArc(float t, int jumps);

// Punch swing factor: starts and ends at exactly 0, first swing towards +1, decaying linearly.
// Swings below 0 are scaled by elasticity (0..1).
float PunchWave(float t, int vibrato, float elasticity);

struct ShakeShape {
    glm::vec3 strength{1.0f};
    int vibrato = 10;           // swings per second
    float randomness = 90.0f;   // degrees
    float duration = 1.0f;
    bool fadeOut = true;
    ShakeMode mode = ShakeMode::Full;
    uint32_t seed = 0;          // picks the pattern
};

// Offset from the start position at normalised time t: exactly zero at t = 0 and t = 1, straight
// lines between swing points, each within `strength` per axis.
glm::vec3 ShakeOffset(const ShakeShape& shape, float t);

}  // namespace engine::tween
