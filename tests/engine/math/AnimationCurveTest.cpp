/*
 * Checks AnimationCurve evaluation between, at and beyond its keys, and the upkeep of the key
 * list. Expected values come from the line equation, the Hermite formula or the key values, so a
 * curve is judged mainly against maths written out here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, StraightLineKeysAreExactAlongTheLine) {
    // Keys (0 s, 10) and (5 s, 200) with tangents equal to the slope 38.
    const AnimationCurve curve({{0.0f, 10.0f, 38.0f, 38.0f}, {5.0f, 200.0f, 38.0f, 38.0f}});
    for (int i = 0; i <= 50; ++i) {
        const float t = 0.1f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(curve.Evaluate(t), 10.0f + 38.0f * t) << "t=" << t;
    }
    // These times are compared exactly, where the loop above allows a few units of rounding.
    EXPECT_EQ(curve.Evaluate(0.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 48.0f);
    EXPECT_EQ(curve.Evaluate(5.0f), 200.0f);
    EXPECT_EQ(AnimationCurve::Linear(0, 10, 5, 200), curve);
}

TEST(AnimationCurve, ClampsOutsideItsKeys) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 3.0f, 2.0f, 7.0f);
    EXPECT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(50.0f), 7.0f);
}

TEST(AnimationCurve, HermiteSegmentFollowsTangents) {
    // Zero tangents from 0 to 1 over one second: the smoothstep polynomial 3s^2 - 2s^3.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (float s : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(smooth.Evaluate(s), 3 * s * s - 2 * s * s * s, 1e-6f);

    // General case against the textbook basis form, on a segment not starting at 0.
    const Keyframe k0{2.0f, 1.0f, 0.0f, 4.0f};
    // The fields are time, value, incoming tangent and outgoing tangent; the segment uses k0's
    // outgoing 4 and k1's incoming -2.
    const Keyframe k1{4.0f, 3.0f, -2.0f, 0.0f};
    const AnimationCurve curve({k1, k0});  // given unsorted on purpose
    const float dt = 2.0f;
    for (float s : {0.2f, 0.5f, 0.9f}) {
        const float h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
        const float h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
        // Tangents are per unit of time while s runs from 0 to 1, so they are multiplied by dt. At
        // s = 0.5 the terms are 0.5 + 1 + 1.5 + 0.5 = 3.5.
        const float expected = h00 * 1.0f + h10 * dt * 4.0f + h01 * 3.0f + h11 * dt * -2.0f;
        EXPECT_NEAR(curve.Evaluate(2.0f + s * dt), expected, 1e-5f) << s;
    }
}

TEST(AnimationCurve, EmptySingleConstantAndStepCurves) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(3.0f), 0.0f);
    AnimationCurve one;
    one.AddKey(2.0f, 5.5f);
    EXPECT_EQ(one.Evaluate(-1.0f), 5.5f);
    EXPECT_EQ(one.Evaluate(9.0f), 5.5f);
    EXPECT_EQ(AnimationCurve::Constant(0, 4, 2.5f).Evaluate(1.7f), 2.5f);

    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents mark a step: the left value holds until the next key's time, instead of
    // infinity entering the polynomial.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 2, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurve, KeysStaySorted) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 0u);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0u);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 1u);
    EXPECT_EQ(curve.AddKey(3.0f, 31.0f), 3u);  // after the existing key at the same time
    ASSERT_EQ(curve.KeyCount(), 4u);
    EXPECT_EQ(curve.Keys()[0].time, 1.0f);
    EXPECT_EQ(curve.Keys()[2].value, 30.0f);
    curve.RemoveKey(0);
    // An index past the end is ignored, so of four keys only the one at time 1 is gone.
    curve.RemoveKey(42);
    EXPECT_EQ(curve.KeyCount(), 3u);
    EXPECT_EQ(curve.StartTime(), 2.0f);
    EXPECT_EQ(curve.EndTime(), 3.0f);
}

}  // namespace
}  // namespace engine
