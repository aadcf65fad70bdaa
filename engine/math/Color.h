/*
 * Holds a colour as four floats and does its arithmetic channel by channel, with alpha treated
 * like the other three. Nothing clamps the channels, so sums and products can leave 0..1.
 * Conversion from glm::vec4 is explicit, and ToVec4 goes back in the same r, g, b, a order.
 */
#pragma once
// An RGBA colour with float channels, nominally 0..1 (HDR values above 1 are allowed).

#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Channel-wise interpolation; Lerp clamps t to 0..1.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Compares the floats exactly, so colours that differ only by rounding are unequal.
    constexpr bool operator==(const Color&) const = default;
    // Alpha is added too: White() + Black() has alpha 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scaling also fades alpha: White() * 0.5f has alpha 0.5. Follow with WithAlpha to keep the
    // opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

}  // namespace engine
