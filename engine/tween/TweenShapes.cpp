/*
 * Computes jump, punch and shake motion from its arguments alone, with no stored state, so equal
 * inputs give equal results. Outside the open range 0 to 1, and for NaN, the public functions
 * return zero. A shake is cut into segments whose end points are hashed from the seed and blended
 * linearly.
 */
#include "engine/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Deterministic value in [-1, 1] for (seed, index, channel), independent of the game stream.
float Hash(uint32_t seed, uint32_t index, uint32_t channel) {
    uint32_t z = seed + index * 0x9E3779B9u + channel * 0x85EBCA6Bu;
    z = (z ^ (z >> 16)) * 0x7FEB352Du;
    z = (z ^ (z >> 15)) * 0x846CA68Bu;
    z ^= z >> 16;
    // The top 24 bits fit a float exactly; 0..16777215 is scaled to 0..2 and shifted to -1..1.
    return static_cast<float>(z >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

int SegmentCount(const ShakeShape& s) {
    // Vibrato 10 over 0.5 s gives 5 segments. The minimum of 2 guarantees one inner swing point.
    const float n = std::round(static_cast<float>(std::max(1, s.vibrato)) * std::max(0.0f, s.duration));
    return std::max(2, static_cast<int>(n));
}

// Swing point i of n; points 0 and n are the start itself.
glm::vec3 SwingPoint(const ShakeShape& s, int i, int n) {
    if (i <= 0 || i >= n) return glm::vec3(0.0f);
    const float randomness = std::clamp(s.randomness, 0.0f, 180.0f);
    const auto ui = static_cast<uint32_t>(i);
    const float base = Hash(s.seed, 0, 7) * 180.0f;
    float azimuth, elevation;
    if (s.mode == ShakeMode::Harmonic) {
        azimuth = base + 180.0f * static_cast<float>(i) + Hash(s.seed, ui, 1) * randomness * 0.25f;
        elevation = Hash(s.seed, ui, 2) * randomness * 0.125f;
    } else {
        // Adding 180 degrees per point flips the direction each swing, before the random
        // deviation.
        azimuth = base + 180.0f * static_cast<float>(i) + Hash(s.seed, ui, 1) * randomness;
        elevation = Hash(s.seed, ui, 2) * randomness * 0.5f;
    }
    const float az = azimuth * kPi / 180.0f;
    const float el = std::clamp(elevation, -90.0f, 90.0f) * kPi / 180.0f;
    const glm::vec3 dir(std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az));
    const float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    return dir * s.strength * fade;
}

}  // namespace

float JumpArc(float t, int jumps) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    // With 2 jumps, t = 0.25 gives x = 0.5, the top of the first arc.
    const float x = t * static_cast<float>(std::max(1, jumps));
    const float f = x - std::floor(x);
    return 4.0f * f * (1.0f - f);
}

float PunchWave(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    float w = std::sin(kPi * static_cast<float>(std::max(1, vibrato)) * t);
    if (w < 0.0f) w *= std::clamp(elasticity, 0.0f, 1.0f);
    return w * (1.0f - t);
}

glm::vec3 ShakeOffset(const ShakeShape& shape, float t) {
    if (!(t > 0.0f) || t >= 1.0f) return glm::vec3(0.0f);
    const int n = SegmentCount(shape);
    const float x = t * static_cast<float>(n);
    // Keeps i + 1 within n should rounding bring x up to n.
    const int i = std::min(static_cast<int>(std::floor(x)), n - 1);
    const float u = x - static_cast<float>(i);
    const glm::vec3 a = SwingPoint(shape, i, n);
    const glm::vec3 b = SwingPoint(shape, i + 1, n);
    return a * (1.0f - u) + b * u;
}

}  // namespace engine::tween
