/*
 * Stateless helpers that clamp, round, divide and convert numbers, mostly thin wrappers over the
 * standard library and the engine's math.
 */
#include "game/framework/utilities/NumberExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

float AtLeast(float value, float min) { return std::max(value, min); }
float AtMost(float value, float max) { return std::min(value, max); }
float Clamp(float value, float min, float max) { return engine::Clamp(value, min, max); }
float Clamp01(float value) { return engine::Clamp01(value); }
// Rounds down, not towards zero: -1.5 gives -2, where a bare cast gives -1. The result must fit an
// int.
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
int RoundToInt(float value) { return engine::RoundToEvenInt(value); }

int AtLeast(int value, int min) { return std::max(value, min); }
int AtMost(int value, int max) { return std::min(value, max); }
// The lower bound is tested first, so with crossed bounds Clamp(5, 10, 0) gives 10.
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
// Converting before dividing keeps the fraction: 1 of 4 gives 0.25, not 0.
float PortionOf(int value, int other) { return static_cast<float>(value) / static_cast<float>(other); }

bool IsDivisibleBy(int value, int other) {
    if (other == 0) {
        VaskelLogger::LogError("IsDivisibleBy: division by zero");
        return false;
    }
    if (other == -1) return true;  // INT_MIN % -1 overflows
    return value % other == 0;
}

float ToFloat01(bool value) { return value ? 1.0f : 0.0f; }

}  // namespace barkeep
