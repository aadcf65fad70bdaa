/*
 * Turns an ease value and a normalised time into progress, and converts ease values to and from
 * their names. Evaluate settles the special cases in a fixed order (zero-length motion, clamping,
 * flashes, exact end points) and then picks one curve, so the curve helpers below can assume t
 * lies strictly between 0 and 1, except for FlashWave, which also receives both ends. The name
 * table doubles as the list of valid values for the lookup functions.
 */
#include "engine/math/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kHalfPi = 0.5f * kPi;

// The index is the enum value: EaseName indexes by it and ParseEase casts the index back. A new
// ease needs its name at the matching position and a larger array size.
constexpr std::array<const char*, 38> kNames = {
    "Unset",      "Linear",      "InSine",       "OutSine",       "InOutSine",    "InQuad",
    "OutQuad",    "InOutQuad",   "InCubic",      "OutCubic",      "InOutCubic",   "InQuart",
    "OutQuart",   "InOutQuart",  "InQuint",      "OutQuint",      "InOutQuint",   "InExpo",
    "OutExpo",    "InOutExpo",   "InCirc",       "OutCirc",       "InOutCirc",    "InElastic",
    "OutElastic", "InOutElastic", "InBack",      "OutBack",       "InOutBack",    "InBounce",
    "OutBounce",  "InOutBounce", "Flash",        "InFlash",       "OutFlash",     "InOutFlash",
    "INTERNAL_Zero", "INTERNAL_Custom",
};

float Pow(float t, int k) {
    float r = 1.0f;
    for (int i = 0; i < k; ++i) r *= t;
    return r;
}
float InPoly(float t, int k) { return Pow(t, k); }
float OutPoly(float t, int k) { return 1.0f - Pow(1.0f - t, k); }
float InOutPoly(float t, int k) {
    if (t < 0.5f) return Pow(2.0f, k - 1) * Pow(t, k);
    return 1.0f - 0.5f * Pow(2.0f - 2.0f * t, k);
}

// Four parabolas, each touching 1 where it meets the next. Since n is d squared, the first reaches
// 1 at t = 1/d. Each later one is shifted to its own lowest point, for example 0.75 at t = 1.5/d,
// about 0.545.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Elastic amplitude below 1 cannot reach the end value; it acts as 1 with a quarter-period phase.
float ElasticPhase(float& amplitude, float period) {
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // This phase makes the wave start or end exactly on its target. For amplitude 2, asin(0.5)
    // gives period / 12, and 2 * sin(30 degrees) is 1. The amplitude is a reference, so callers
    // must get the phase before they use their amplitude.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float a, float p) {
    if (p == 0.0f) p = 0.3f;
    const float s = ElasticPhase(a, p);
    const float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p));
}
float OutElastic(float t, float a, float p) {
    if (p == 0.0f) p = 0.3f;
    const float s = ElasticPhase(a, p);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}
// u runs from -1 to 1. At u = 0 the wave is -1/a, so both branches give 0.5 and the halves join
// without a jump.
float InOutElastic(float t, float a, float p) {
    if (p == 0.0f) p = 0.45f;
    const float s = ElasticPhase(a, p);
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * kTwoPi / p);
    if (u < 0.0f) return -0.5f * a * std::exp2(10.0f * u) * wave;
    return 0.5f * a * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Dips below the start before moving on: with s = 1.70158 the lowest value is about -0.1, near t =
// 0.42.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s) {
    // Each half is scaled by 0.5, which would halve the overshoot as well; the larger s brings it
    // back to about 10 percent for s = 1.70158.
    s *= 1.525f;
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// Flashes: a triangle wave rising on even steps and falling on odd ones, shaped per step
// and weighted per step by `weight` (-1..1).
float FlashWave(Ease ease, float t, float count, float weight) {
    const int n = std::max(1, static_cast<int>(std::lround(count)));
    const float pos = t * static_cast<float>(n);
    // At t = 1, pos equals n, and the cap keeps it in the last step with u = 1. An odd count
    // therefore finishes at the peak and an even count at 0, before weighting.
    const int step = std::min(static_cast<int>(std::floor(pos)), n - 1);
    const float u = pos - static_cast<float>(step);
    float v = (step % 2 == 0) ? u : 1.0f - u;
    switch (ease) {
        case Ease::InFlash: v = v * v; break;
        case Ease::OutFlash: v = 1.0f - (1.0f - v) * (1.0f - v); break;
        case Ease::InOutFlash: v = InOutPoly(v, 2); break;
        default: break;
    }
    weight = std::clamp(weight, -1.0f, 1.0f);
    const float fn = static_cast<float>(n);
    float factor = 1.0f;
    // With weight 1 and n = 4 the steps get factors 1, 0.75, 0.5 and 0.25; weight -1 gives the
    // same factors in reverse.
    if (weight > 0.0f) factor = 1.0f - weight * static_cast<float>(step) / fn;
    if (weight < 0.0f) factor = 1.0f + weight * static_cast<float>(n - 1 - step) / fn;
    return v * factor;
}

bool IsFlash(Ease e) { return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash; }

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Comes before the clamping so that even t = 0 reports the end.
    if (ease == Ease::INTERNAL_Zero) return 1.0f;
    if (!(t > 0.0f)) t = 0.0f;  // also maps NaN to the start
    if (t > 1.0f) t = 1.0f;
    // Must precede the end-point shortcuts, because a flash with an even count ends at 0, not 1.
    if (IsFlash(ease)) return FlashWave(ease, t, overshootOrAmplitude, period);
    // Some curves miss their ends by formula: InExpo at 0 would give 2^-10, about 0.001. These two
    // returns make the start and end exact.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Unset: return OutPoly(t, 2);
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return InPoly(t, 2);
        case Ease::OutQuad: return OutPoly(t, 2);
        case Ease::InOutQuad: return InOutPoly(t, 2);
        case Ease::InCubic: return InPoly(t, 3);
        case Ease::OutCubic: return OutPoly(t, 3);
        case Ease::InOutCubic: return InOutPoly(t, 3);
        case Ease::InQuart: return InPoly(t, 4);
        case Ease::OutQuart: return OutPoly(t, 4);
        case Ease::InOutQuart: return InOutPoly(t, 4);
        case Ease::InQuint: return InPoly(t, 5);
        case Ease::OutQuint: return OutPoly(t, 5);
        case Ease::InOutQuint: return InOutPoly(t, 5);
        case Ease::InExpo: return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
            return 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc: {
            float u = 2.0f * t;
            if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            u -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic: return InElastic(t, s, period);
        case Ease::OutElastic: return OutElastic(t, s, period);
        case Ease::InOutElastic: return InOutElastic(t, s, period);
        case Ease::InBack: return InBack(t, s);
        case Ease::OutBack: return OutBack(t, s);
        case Ease::InOutBack: return InOutBack(t, s);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        // Plays InBounce at half height, then OutBounce at half height raised by 0.5. t = 0.25
        // gives 0.5 * InBounce(0.5), about 0.117.
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::INTERNAL_Custom: return t;
        default: return OutPoly(t, 2);  // unknown values from bad data: the default ease
    }
}

const char* EaseName(Ease ease) {
    const int v = static_cast<int>(ease);
    if (v < 0 || v >= static_cast<int>(kNames.size())) return "Unknown";
    return kNames[static_cast<size_t>(v)];
}

// Linear search over the table. The INTERNAL_ names and "Unset" parse as well, while the "Unknown"
// that EaseName can return does not.
std::optional<Ease> ParseEase(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

bool IsValidEase(int value) { return value >= 0 && value < static_cast<int>(kNames.size()); }

}  // namespace engine
