/*
 * Checks the offset shapes behind jumps, punches and shakes as plain functions of a time fraction
 * from 0 to 1, with no clock or scene object. Each shape must be exactly zero at both ends, so
 * that a tween adding it to a start value begins and ends without a residue. Between the ends the
 * tests check peaks, direction changes, bounds and fading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/TweenShapes.h"

namespace engine::tween {
namespace {

// Three jumps split the time into thirds, so the arc tops out at 1/6 and 1/2 and touches down at
// 1/3. That touchdown is compared with a tolerance because 1/3 has no exact float value.
TEST(TweenShapes, JumpArcPeaksAtOneAndTouchesDownBetweenJumps) {
    EXPECT_EQ(JumpArc(0.0f, 3), 0.0f);
    EXPECT_EQ(JumpArc(1.0f, 3), 0.0f);
    EXPECT_FLOAT_EQ(JumpArc(1.0f / 6.0f, 3), 1.0f);
    EXPECT_FLOAT_EQ(JumpArc(0.5f, 3), 1.0f);
    EXPECT_NEAR(JumpArc(1.0f / 3.0f, 3), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(JumpArc(0.5f, 0), 1.0f);  // fewer than one jump counts as one
}

TEST(TweenShapes, PunchStartsAndEndsAtZeroAndDecays) {
    EXPECT_EQ(PunchWave(0.0f, 10, 1.0f), 0.0f);
    EXPECT_EQ(PunchWave(1.0f, 10, 1.0f), 0.0f);
    EXPECT_GT(PunchWave(0.05f, 10, 1.0f), 0.9f);  // first swing outwards
    EXPECT_LT(PunchWave(0.15f, 10, 1.0f), -0.8f);
    // The last argument scales the swing back past the start: 0.5 halves it and 0 flattens it to
    // nothing.
    EXPECT_FLOAT_EQ(PunchWave(0.15f, 10, 0.5f), 0.5f * PunchWave(0.15f, 10, 1.0f));
    EXPECT_EQ(PunchWave(0.15f, 10, 0.0f), 0.0f);
    EXPECT_LT(std::abs(PunchWave(0.95f, 10, 1.0f)), 0.06f);
}

TEST(TweenShapes, ShakeIsZeroAtTheEndsBoundedAndSeeded) {
    ShakeShape shape;
    shape.strength = {1.0f, 0.5f, 2.0f};
    shape.seed = 1234;
    EXPECT_EQ(ShakeOffset(shape, 0.0f), glm::vec3(0.0f));
    EXPECT_EQ(ShakeOffset(shape, 1.0f), glm::vec3(0.0f));
    // Samples only the inside of the range, as the ends are checked above; each axis must respect
    // its own strength.
    for (int i = 1; i < 100; ++i) {
        const glm::vec3 o = ShakeOffset(shape, static_cast<float>(i) / 100.0f);
        ASSERT_LE(std::abs(o.x), 1.0f);
        ASSERT_LE(std::abs(o.y), 0.5f);
        ASSERT_LE(std::abs(o.z), 2.0f);
    }
    ShakeShape other = shape;
    other.seed = 99;
    EXPECT_NE(ShakeOffset(shape, 0.3f), ShakeOffset(other, 0.3f));
    // Fading: late swings are smaller than early ones.
    EXPECT_GT(std::abs(ShakeOffset(shape, 0.1f).x) + std::abs(ShakeOffset(shape, 0.1f).z),
              std::abs(ShakeOffset(shape, 0.9f).x) + std::abs(ShakeOffset(shape, 0.9f).z));
}

TEST(TweenShapes, HarmonicShakeSwingsBackAndForth) {
    ShakeShape shape;
    shape.mode = ShakeMode::Harmonic;
    // With no randomness and no fade, nothing but the alternation changes between swing points, so
    // they can be compared as exact opposites of full length.
    shape.randomness = 0.0f;
    shape.fadeOut = false;
    shape.strength = glm::vec3(1.0f);
    shape.seed = 7;
    // Consecutive swing points (every 0.1 of the time at 10 per second) point opposite ways.
    const glm::vec3 a = ShakeOffset(shape, 0.1f);
    const glm::vec3 b = ShakeOffset(shape, 0.2f);
    EXPECT_NEAR(a.x, -b.x, 1e-5f);
    EXPECT_NEAR(a.z, -b.z, 1e-5f);
    EXPECT_NEAR(std::sqrt(a.x * a.x + a.z * a.z), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::tween
