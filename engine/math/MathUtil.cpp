/*
 * Implements the scalar helpers for rounding, comparing, interpolating, wrapping and smoothing.
 * The angle functions build on Repeat, and the clamped interpolations on Clamp01. All state stays
 * with the caller, including the velocity that SmoothDamp updates.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RoundToEven(float value) {
    if (!std::isfinite(value)) return value;
    const float floor = std::floor(value);
    const float diff = value - floor;
    if (diff < 0.5f) return floor;
    if (diff > 0.5f) return floor + 1.0f;
    // Exactly halfway: keep the even neighbour.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

// The rounded value must be finite and fit an int, as the cast has no defined result otherwise.
int RoundToEvenInt(float value) { return static_cast<int>(RoundToEven(value)); }

bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The absolute floor, about 9.5e-7, lets two zeros compare equal despite the strict less-than.
    return std::fabs(b - a) < std::max(1e-6f * scale, 1.1920929e-7f * 8.0f);
}

float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

float Clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }

float LerpUnclamped(float a, float b, float t) {
    // The formula can lose b to rounding: a = 1e10 and b = 1 would give 0.
    if (t == 1.0f) return b;
    return a + (b - a) * t;
}

float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = t - std::floor(t / length) * length;
    // Rounding can land on length itself, for example with a tiny negative t, so the result is
    // capped at the float just below.
    return std::clamp(r, 0.0f, std::nextafter(length, 0.0f));
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, r is 5 and the result is 3 - 2 = 1.
    return length - std::fabs(r - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0..1 for x >= 0, so long frames do not make the spring
    // blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
    }
    return result;
}

}  // namespace engine
