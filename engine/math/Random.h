#pragma once
// The game's random generator: one process-wide stream (main thread only), seedable and
// reproducible across runs, compilers and standard libraries for the same seed. Every draw
// advances the same stream, so reseeding affects every later draw. Starts seeded with 1.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct RandomState {
    uint32_t s[4] = {0, 0, 0, 0};
    bool operator==(const RandomState&) const = default;
};

namespace Random {

inline constexpr uint32_t kDefaultSeed = 1;

void Seed(uint32_t seed);
// Save and restore the exact stream position.
RandomState State();
void SetState(const RandomState& state);  // an all-zero state is invalid and reseeds with the default

// Raw 32 random bits.
uint32_t Bits();
// Integer in [lo, hiExclusive); lo when hiExclusive <= lo.
int Range(int lo, int hiExclusive);
// Float in [lo, hi], both ends reachable (order of the bounds does not matter).
float Range(float lo, float hi);
// Float in [0, 1], both ends reachable.
float Value();
// Draws an integer 0..100 inclusive and passes when it is <= percent.
bool Chance(int percent);
// Uniform inside the unit disc / ball (length <= 1), and on the unit sphere (length 1).
glm::vec2 InsideUnitCircle();
glm::vec3 InsideUnitSphere();
glm::vec3 OnUnitSphere();
// Uniformly distributed rotation.
glm::quat RotationUniform();

// Milliseconds from a monotonic clock, for callers that want a time-based seed.
uint32_t TickSeed();

}  // namespace Random
}  // namespace engine
