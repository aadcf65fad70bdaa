#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/math/BezierPath.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quarter circle of radius 10 around the origin in the xz plane, from +x to +z.
BezierPath QuarterCircle(float spacing = 0.1f) {
    const float k = 0.5522847f * 10.0f;
    return BezierPath::FromControlPoints({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}}, spacing);
}

TEST(BezierPath, StraightLineHasItsLengthWhateverTheControlPoints) {
    // Evenly spaced controls and controls bunched at the ends trace the same straight line.
    const BezierPath even = BezierPath::FromControlPoints({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}});
    const BezierPath bunched = BezierPath::FromControlPoints({{0, 0, 0}, {0, 0, 0}, {12, 0, 0}, {12, 0, 0}});
    for (const BezierPath* path : {&even, &bunched}) {
        EXPECT_NEAR(path->Length(), 12.0f, 1e-4f);
        ExpectNear(path->PointAtDistance(3.0f), {3, 0, 0});
        ExpectNear(path->DirectionAtDistance(7.0f), {1, 0, 0});
        EXPECT_NEAR(path->ClosestDistanceTo({5, 3, -2}), 5.0f, 1e-4f);
    }
    // Two segments join into one path.
    const BezierPath twoSegments =
        BezierPath::FromControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3, 0, 3}});
    EXPECT_NEAR(twoSegments.Length(), 6.0f, 1e-4f);
    ExpectNear(twoSegments.PointAtDistance(4.5f), {3, 0, 1.5f});
}

TEST(BezierPath, PointAndDirectionAreClampedAtBothEnds) {
    // An L: 2 units along +x, then 3 along +z.
    const BezierPath path = BezierPath::FromVertices({{0, 0, 0}, {2, 0, 0}, {2, 0, 3}});
    ASSERT_FLOAT_EQ(path.Length(), 5.0f);
    struct Case {
        float distance;
        glm::vec3 point;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {-4.0f, {0, 0, 0}, {1, 0, 0}},
        {0.0f, {0, 0, 0}, {1, 0, 0}},
        {1.0f, {1, 0, 0}, {1, 0, 0}},
        {2.0f, {2, 0, 0}, {0, 0, 1}},  // at a vertex: the segment ahead
        {3.5f, {2, 0, 1.5f}, {0, 0, 1}},
        {5.0f, {2, 0, 3}, {0, 0, 1}},
        {90.0f, {2, 0, 3}, {0, 0, 1}},
        {std::numeric_limits<float>::infinity(), {2, 0, 3}, {0, 0, 1}},
        {-std::numeric_limits<float>::infinity(), {0, 0, 0}, {1, 0, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        ExpectNear(path.PointAtDistance(c.distance), c.point);
        ExpectNear(path.DirectionAtDistance(c.distance), c.direction);
    }
}

TEST(BezierPath, ClosestDistanceOnACurve) {
    const BezierPath arc = QuarterCircle();
    const float quarter = 0.5f * kPi * 10.0f;
    EXPECT_NEAR(arc.Length(), quarter, 0.02f);
    // Points off the curve project radially onto it, up to half a polyline segment (the 0.1
    // spacing): inside the arc the foot on a flat segment slides away from the radial one.
    const float tolerance = 0.06f;
    for (float degrees : {10.0f, 45.0f, 80.0f}) {
        const float a = degrees * kPi / 180.0f;
        for (float radius : {4.0f, 20.0f}) {
            SCOPED_TRACE(std::to_string(degrees) + " deg at radius " + std::to_string(radius));
            const glm::vec3 position{radius * std::cos(a), 1.0f, radius * std::sin(a)};
            EXPECT_NEAR(arc.ClosestDistanceTo(position), quarter * degrees / 90.0f, tolerance);
            ExpectNear(arc.ClosestPointTo(position), {10 * std::cos(a), 0, 10 * std::sin(a)}, tolerance);
        }
    }
    // Beyond either end the ends are closest.
    EXPECT_FLOAT_EQ(arc.ClosestDistanceTo({12, 0, -5}), 0.0f);
    EXPECT_FLOAT_EQ(arc.ClosestDistanceTo({-5, 0, 12}), arc.Length());
}

TEST(BezierPath, SpacingSetsTheVertexDensity) {
    for (float spacing : {0.1f, 0.5f, 2.0f}) {
        SCOPED_TRACE("spacing " + std::to_string(spacing));
        const BezierPath arc = QuarterCircle(spacing);
        const auto& d = arc.VertexDistances();
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d.front(), 0.0f);
        EXPECT_EQ(d.back(), arc.Length());
        for (size_t i = 1; i < d.size(); ++i) {
            EXPECT_GT(d[i] - d[i - 1], 0.0f);
            EXPECT_LE(d[i] - d[i - 1], spacing * 1.25f);
        }
        EXPECT_NEAR(static_cast<float>(d.size() - 1), std::ceil(arc.Length() / spacing), 2.0f);
    }
}

TEST(BezierPath, BadInputGivesANeutralPathAndSaysWhy) {
    std::string problem;
    const BezierPath empty = BezierPath::FromControlPoints({}, 0.1f, &problem);
    EXPECT_TRUE(problem.empty());
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.PointAtDistance(3.0f), {0, 0, 0});
    ExpectNear(empty.DirectionAtDistance(3.0f), {0, 0, 1});
    EXPECT_EQ(empty.ClosestDistanceTo({1, 2, 3}), 0.0f);

    // Two points past the first segment do not make a second one.
    const BezierPath partial =
        BezierPath::FromControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}, {8, 8, 8}}, 0.1f, &problem);
    EXPECT_NEAR(partial.Length(), 3.0f, 1e-4f);
    EXPECT_NE(problem.find("the last 2 are ignored"), std::string::npos) << problem;

    const BezierPath fallback = BezierPath::FromControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0.0f, &problem);
    EXPECT_NE(problem.find("not a positive number"), std::string::npos) << problem;
    EXPECT_EQ(fallback.Vertices().size(), 31u);  // 3 units at the default 0.1 spacing

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BezierPath skipped = BezierPath::FromControlPoints(
        {{0, 0, 0}, {nan, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3, 0, 3}}, 0.1f, &problem);
    EXPECT_NE(problem.find("segment 0"), std::string::npos) << problem;
    EXPECT_TRUE(std::isfinite(skipped.Length()));

    // Repeated vertices merge: no zero-length segment, no NaN direction.
    const BezierPath repeated = BezierPath::FromVertices({{1, 0, 0}, {1, 0, 0}, {1, 0, 4}, {1, 0, 4}, {nan, 0, 0}});
    EXPECT_EQ(repeated.Vertices().size(), 2u);
    ExpectNear(repeated.DirectionAtDistance(0.0f), {0, 0, 1});
    const BezierPath single = BezierPath::FromVertices({{5, 6, 7}});
    ExpectNear(single.PointAtDistance(2.0f), {5, 6, 7});
    EXPECT_EQ(single.Length(), 0.0f);
}

}  // namespace
}  // namespace engine
