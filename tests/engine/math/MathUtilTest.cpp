/*
 * Checks scalar math helpers and colour blending against fixed inputs with known results. The
 * tests call the helpers directly and share no state; the smoothing test alone feeds a value and
 * its velocity back in, step after step. Some results must match exactly, while those compared
 * with EXPECT_FLOAT_EQ may differ by a few units in the last place.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/MathUtil.h"

namespace engine {
namespace {

TEST(MathUtil, RoundToEvenBreaksTiesToEven) {
    const std::pair<float, float> cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},  {2.5f, 2.0f}, {3.5f, 4.0f},
                                             {-0.5f, 0.0f}, {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4f, 2.0f},
                                             {2.6f, 3.0f},  {-2.6f, -3.0f}, {7.0f, 7.0f}};
    // Negative and positive zero compare equal, so the -0.5 case passes with either sign of zero.
    for (auto [in, out] : cases) EXPECT_EQ(RoundToEven(in), out) << in;
    EXPECT_EQ(RoundToEvenInt(4.5f), 4);
}

TEST(MathUtil, InterpolationHelpers) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    // At t = 1 the end value must come back exactly; a + (b - a) * t can miss it by a rounding
    // step.
    EXPECT_EQ(Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal bounds would divide by zero, so the answer is fixed at 0.
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Clamp01(-1.0f), 0.0f);
    EXPECT_EQ(MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_EQ(MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
}

TEST(MathUtil, AnglesAndWrapping) {
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    // A half turn could be read either way; the positive one is expected.
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(0.0f, 720.0f + 90.0f), 90.0f);
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Repeat(7.5f, 3.0f), 1.5f);
    // A plain fmod would give -0.5 here; the wrapped result stays in the range from 0 to the
    // length.
    EXPECT_FLOAT_EQ(Repeat(-0.5f, 3.0f), 2.5f);
    EXPECT_EQ(Repeat(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(PingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(PingPong(1.5f, 2.0f), 1.5f);
}

TEST(MathUtil, SmoothDampConvergesWithoutOvershoot) {
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    velocity = 0.0f;
    const float capped = SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 0.1f, 1.0f);
    EXPECT_LT(capped, 0.2f);  // max speed 1 unit/s limits the step
}

TEST(Color, LerpAndConversions) {
    const Color c = Color::Lerp(Color::Black(), Color::White().WithAlpha(0.0f), 0.5f);
    EXPECT_EQ(c, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 2.0f), Color::Blue());
    EXPECT_EQ(Color(Color::Green().ToVec4()), Color::Green());
}

}  // namespace
}  // namespace engine
