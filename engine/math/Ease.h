#pragma once
// Easing functions mapping normalised time 0..1 to progress (0 at the start, 1 at the end for
// every ease that ends there). The integer values are stored in content files: never renumber.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease : int {
    Unset = 0,  // resolves to the default ease (OutQuad)
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    INTERNAL_Zero = 36,    // zero-length motion: always at the end
    INTERNAL_Custom = 37,  // progress comes from a curve held by the caller; evaluates as Linear here
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress at normalised time t (clamped to 0..1).
//  Back eases: overshootOrAmplitude is the overshoot.
//  Elastic eases: overshootOrAmplitude is the amplitude (values below 1 act as 1), period the
//    oscillation period in normalised time (0 = 0.3, or 0.45 for InOutElastic).
//  Flash eases: overshootOrAmplitude is the number of flashes (rounded, at least 1) and period
//    in -1..1 weights them: 0 all full, > 0 fading towards the end, < 0 growing towards the end.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// Readable name ("OutQuad"), or "Unknown" for a value outside the table.
const char* EaseName(Ease ease);
// Inverse of EaseName (exact, case-sensitive); nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
// True when the integer is one of the values above (content validation).
bool IsValidEase(int value);

// An ease with its overshoot, edited as one designer field.
struct EaseSpec {
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    float Evaluate(float t) const { return engine::Evaluate(ease, t, overshoot); }
    bool operator==(const EaseSpec&) const = default;
};

}  // namespace engine
