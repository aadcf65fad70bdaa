#include "game/framework/resources/AmountMath.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace barkeep {
namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Two ints always fit in 64 bits, as a sum and as a product.
int SaturatingAdd(int a, int b) {
    return ClampToInt(std::int64_t{a} + b);
}

int SaturatingMultiply(int a, int b) {
    return ClampToInt(std::int64_t{a} * b);
}

}  // namespace barkeep
