/*
 * Checks the random generator's stream, ranges and shapes. The generator is one static state
 * shared by all callers, so each test seeds it first and its results depend on the exact order of
 * draws after that. Repeatability is tested by replaying a seed or a saved state, and the
 * distributions by drawing many values and comparing bounds, counts or the mean with loose limits.
 * Because the seeds are fixed, a run gives the same numbers every time.
 */
#include <gtest/gtest.h>

#include <limits>

#include <glm/geometric.hpp>
#include <set>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

// Reseeds the shared generator first, so the result depends on the seed and count alone and
// whatever stream was running before is lost.
std::vector<uint32_t> Draw(uint32_t seed, int n) {
    Random::Seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Bits());
    return out;
}

TEST(Random, SameSeedSameStreamAndReseedingRestarts) {
    const auto a = Draw(42, 16);
    const auto b = Draw(42, 16);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Draw(43, 16));
    // The stream must be the same on every platform: pin the first outputs for seed 1
    // (xoshiro128** seeded by splitmix32, checked against an independent implementation).
    EXPECT_EQ(Draw(1, 3), (std::vector<uint32_t>{0x9190299eu, 0xc1017b27u, 0xe3af522fu}));
    const std::set<uint32_t> distinct(a.begin(), a.end());
    EXPECT_EQ(distinct.size(), a.size());
}

TEST(Random, StateSaveAndRestoreResumesTheStream) {
    Random::Seed(7);
    // One draw moves the state past its seeded start, so the restore below has to resume
    // mid-stream and not merely reseed.
    Random::Bits();
    const RandomState saved = Random::State();
    const int x = Random::Range(0, 1000);
    const float y = Random::Value();
    Random::Seed(99);
    Random::SetState(saved);
    // The replay must draw in the same order as above, integer first and then float, or the values
    // would come from different places in the stream.
    EXPECT_EQ(Random::Range(0, 1000), x);
    EXPECT_EQ(Random::Value(), y);
    // An all-zero state cannot run; it falls back to the default seed.
    Random::SetState(RandomState{});
    const uint32_t afterZero = Random::Bits();
    Random::Seed(Random::kDefaultSeed);
    EXPECT_EQ(Random::Bits(), afterZero);
}

TEST(Random, IntRangeExcludesTheUpperBound) {
    Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds are not swapped for integers: the first argument is returned.
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_EQ(Random::Range(0, 1), 0);
    // The span is 4294967295, which overflows int, so this fails if the width is computed in
    // signed 32-bit arithmetic.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeIsInclusiveAndValueSpansZeroToOne) {
    Random::Seed(5);
    float lo = 2.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
    // Unlike the integer version, reversed float bounds still give a value between the two.
    const float swapped = Random::Range(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
}

TEST(Random, ChanceDrawsZeroToHundredInclusive) {
    Random::Seed(11);
    int zeroPasses = 0, fiftyPasses = 0;
    // 20200 is 200 times 101, so about 200 zero draws are expected and the limits below allow 100
    // to 400.
    const int n = 20200;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(Random::Chance(100));
        ASSERT_FALSE(Random::Chance(-1));
        zeroPasses += Random::Chance(0) ? 1 : 0;   // passes only on a draw of 0: about 1 in 101
        fiftyPasses += Random::Chance(50) ? 1 : 0;  // 51 of 101 draws
    }
    EXPECT_GT(zeroPasses, n / 101 / 2);
    EXPECT_LT(zeroPasses, n / 101 * 2);
    EXPECT_NEAR(static_cast<double>(fiftyPasses) / n, 51.0 / 101.0, 0.02);
}

TEST(Random, GeometricDrawsStayInsideTheirShapes) {
    Random::Seed(13);
    glm::vec2 circleSum(0.0f);
    for (int i = 0; i < 5000; ++i) {
        const glm::vec2 c = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        circleSum += c;
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(Random::RotationUniform()), 1.0f, 1e-5f);
    }
    // Uniform over the disc: the mean is near the centre.
    EXPECT_LT(glm::length(circleSum / 5000.0f), 0.05f);
}

}  // namespace
}  // namespace engine
