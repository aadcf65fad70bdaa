/*
 * Checks easing functions by value: their ends, their midpoints, the effect of the two optional
 * parameters, and the handling of names and numbers that are not eases. Evaluate takes an ease, a
 * time and two parameters whose meaning depends on the ease: overshoot for the back eases,
 * amplitude and period for elastic, flash count and fading for flash. EaseSpec bundles an ease
 * with its overshoot and gives the same result as calling Evaluate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Ease.h"

namespace engine {
namespace {

// atHalf may lie outside 0 to 1: back and elastic curves can run past their ends, as InBack's
// -0.0877 shows.
struct EaseCase {
    Ease ease;
    float atHalf;
};

// Reference values at t = 0.5 with the default overshoot/amplitude and period.
const EaseCase kCases[] = {
    {Ease::Unset, 0.75f},        {Ease::Linear, 0.5f},           {Ease::InSine, 0.29289322f},
    {Ease::OutSine, 0.70710678f}, {Ease::InOutSine, 0.5f},        {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},      {Ease::InOutQuad, 0.5f},        {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},    {Ease::InOutCubic, 0.5f},       {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},   {Ease::InOutQuart, 0.5f},       {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},  {Ease::InOutQuint, 0.5f},       {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},   {Ease::InOutExpo, 0.5f},        {Ease::InCirc, 0.13397460f},
    {Ease::OutCirc, 0.86602540f}, {Ease::InOutCirc, 0.5f},       {Ease::InElastic, -0.05288374f},
    {Ease::OutElastic, 0.97836626f}, {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.08769750f},
    {Ease::OutBack, 1.08769750f}, {Ease::InOutBack, 0.5f},       {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},     {Ease::INTERNAL_Custom, 0.5f},
};

// The flash eases and INTERNAL_Zero are not in the table, since they break the rule tested here: a
// flash can end at 0, and INTERNAL_Zero starts at 1.
TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndMatchesItsMidpoint) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 2e-6f);
        // Outside 0..1 time is clamped.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, BackOvershootChangesTheCurveAndZeroOvershootIsCubic) {
    // InBack is t * t * ((s + 1) * t - s) for overshoot s, which leaves t cubed when s is 0: 0.125
    // at the middle.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // A larger overshoot dips deeper: at 0.3, an overshoot of 3 gives about -0.162 and 1 gives
    // -0.036.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f, 1.0f));
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), 1.0f);
}

TEST(Ease, ElasticAmplitudeAndPeriodShapeTheOscillation) {
    // With amplitude 1 and the default period the wave is a pure decaying sine.
    const float t = 0.3f;
    // A period of 0 stands for the default 0.3, and 0.075 is a quarter of it. Here the sine is -1,
    // so the result is 1 - 0.125 = 0.875.
    const float expected = std::exp2(-10.0f * t) * std::sin((t - 0.075f) * 6.2831853f / 0.3f) + 1.0f;
    EXPECT_NEAR(Evaluate(Ease::OutElastic, t, 1.0f, 0.0f), expected, 1e-5f);
    EXPECT_NE(Evaluate(Ease::OutElastic, t, 1.0f, 0.6f), Evaluate(Ease::OutElastic, t, 1.0f, 0.3f));
    // Amplitudes below 1 act as 1.
    EXPECT_EQ(Evaluate(Ease::OutElastic, t, 0.2f), Evaluate(Ease::OutElastic, t, 1.0f));
}

TEST(Ease, FlashCountsFlashesAndEndsByParity) {
    // Three flashes: up, down, up; ends lit.
    EXPECT_EQ(Evaluate(Ease::Flash, 0.0f, 3.0f), 0.0f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f, 3.0f), 1.0f, 1e-5f);
    // Three flashes make steps a third long; 0.5 is halfway down the second, from 1 to 0.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 3.0f), 0.5f, 1e-5f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 3.0f), 1.0f);
    // Two flashes (the default overshoot rounds to 2): peak in the middle, ends dark.
    for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(e, 0.5f), 1.0f, 1e-6f);
        EXPECT_EQ(Evaluate(e, 1.0f), 0.0f);
    }
    // In/out shaping within a step.
    EXPECT_LT(Evaluate(Ease::InFlash, 0.25f), Evaluate(Ease::Flash, 0.25f));
    // At 0.25 the default two flashes are halfway up the first step, where plain Flash is at 0.5.
    EXPECT_GT(Evaluate(Ease::OutFlash, 0.25f), Evaluate(Ease::Flash, 0.25f));
    // A positive weight fades the later flashes.
    EXPECT_LT(Evaluate(Ease::Flash, 1.0f, 3.0f, 1.0f), 1.0f);
}

TEST(Ease, ZeroIsAlwaysAtTheEnd) {
    EXPECT_EQ(Evaluate(Ease::INTERNAL_Zero, 0.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease::INTERNAL_Zero, 0.5f), 1.0f);
}

TEST(Ease, IntegerValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::InOutElastic), 25);
    EXPECT_EQ(static_cast<int>(Ease::OutBounce), 30);
    EXPECT_EQ(static_cast<int>(Ease::InOutFlash), 35);
    // This value moves if a name is inserted anywhere before it without a number of its own.
    EXPECT_EQ(static_cast<int>(Ease::INTERNAL_Custom), 37);
}

TEST(Ease, NamesRoundTripAndBadValuesAreHandled) {
    for (int v = 0; v <= 37; ++v) {
        const Ease e = static_cast<Ease>(v);
        auto parsed = ParseEase(EaseName(e));
        ASSERT_TRUE(parsed.has_value()) << v;
        EXPECT_EQ(*parsed, e);
        EXPECT_TRUE(IsValidEase(v));
    }
    EXPECT_STREQ(EaseName(Ease::InOutBack), "InOutBack");
    // Names must match in case as well as spelling.
    EXPECT_FALSE(ParseEase("outquad").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
    EXPECT_FALSE(IsValidEase(38));
    EXPECT_FALSE(IsValidEase(-1));
    EXPECT_STREQ(EaseName(static_cast<Ease>(99)), "Unknown");
    // A value from bad data evaluates as the default ease instead of failing.
    EXPECT_EQ(Evaluate(static_cast<Ease>(99), 0.5f), Evaluate(Ease::OutQuad, 0.5f));
}

TEST(Ease, EaseFieldCarriesItsOvershoot) {
    const EaseSpec field{Ease::OutBack, 3.0f};
    EXPECT_EQ(field.Evaluate(0.7f), Evaluate(Ease::OutBack, 0.7f, 3.0f));
    // A default spec gives 0.75 at the middle, the same as OutQuad.
    EXPECT_EQ(EaseSpec{}.Evaluate(0.5f), 0.75f);
}

}  // namespace
}  // namespace engine
