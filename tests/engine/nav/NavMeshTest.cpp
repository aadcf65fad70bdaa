// Building navigation meshes from level geometry, path queries, and baked bytes.

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

class NavMeshTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
};

// True when p lies inside the box footprint grown by `margin`.
bool InsideFootprint(const glm::vec3& p, const NavObstacle& o, float margin) {
    return std::abs(p.x - o.center.x) < o.size.x * 0.5f + margin && std::abs(p.z - o.center.z) < o.size.z * 0.5f + margin;
}

TEST_F(NavMeshTest, ObstaclesAreCarvedWithTheAgentRadius) {
    NavMeshSource s = OpenFloor();
    s.obstacles.push_back({{0, 0.5f, 0}, {4, 1, 1}, 0});
    auto mesh = NavMesh::Build(s);
    ASSERT_TRUE(mesh->Valid());
    EXPECT_GT(mesh->PolygonCount(), 0);

    // The middle of the box is not walkable; the nearest walkable point is a radius clear of it.
    auto p = mesh->SamplePosition({0, 0, 0.2f}, 2.0f);
    ASSERT_TRUE(p.has_value());
    EXPECT_FALSE(InsideFootprint(*p, s.obstacles[0], s.agent.radius - 0.1f));
    EXPECT_NEAR(p->z, 0.5f + s.agent.radius, 0.15f);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0.2f}, 0.3f).has_value());

    // The path goes around the box: complete, longer than the straight line, no corner inside.
    auto path = mesh->FindPath({0, 0, -4}, {0, 0, 4});
    ASSERT_TRUE(path.complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_GT(path.Length(), 8.5f);
    for (const auto& c : path.corners) EXPECT_FALSE(InsideFootprint(c, s.obstacles[0], 0.1f)) << c.x << "," << c.z;
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 4)), 0.0f, 0.01f);
}

TEST_F(NavMeshTest, TurnedObstacleAndRaisedShelf) {
    NavMeshSource s = OpenFloor();
    // Turned by 90 degrees, the 4 m long box lies along z and blocks x = 0 from z = -2 to 2.
    s.obstacles.push_back({{0, 0.5f, 0}, {4, 1, 0.5f}, 90.0f});
    // A shelf hanging above head height (bottom at 2.5 m for a 2 m agent) blocks nothing.
    s.obstacles.push_back({{5, 3.0f, 5}, {2, 1, 2}, 0});
    auto mesh = NavMesh::Build(s);
    ASSERT_TRUE(mesh->Valid());
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 1.5f}, 0.4f).has_value());
    EXPECT_TRUE(mesh->SamplePosition({3, 0, 0}, 0.05f).has_value());
    auto under = mesh->SamplePosition({5, 0, 5}, 0.05f);
    ASSERT_TRUE(under.has_value());
    EXPECT_NEAR(under->y, 0.0f, 0.1f);
}

TEST_F(NavMeshTest, TriangleSoupFloorEitherWinding) {
    NavMeshSource s;
    s.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    s.triangles = {0, 1, 2, 0, 3, 2};  // one wound each way
    auto mesh = NavMesh::Build(s);
    ASSERT_TRUE(mesh->Valid());
    auto path = mesh->FindPath({1, 0, 1}, {9, 0, 9});
    EXPECT_TRUE(path.complete);
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 8.0f, 0.1f);
}

TEST_F(NavMeshTest, ClosedRoomGivesAPartialPathToTheClosestPoint) {
    NavMeshSource s = OpenFloor();
    AddClosedRoom(s, {5, 5}, 3.0f);
    auto mesh = NavMesh::Build(s);
    ASSERT_TRUE(mesh->Valid());
    ASSERT_TRUE(mesh->SamplePosition({5, 0, 5}, 0.05f).has_value()) << "the room's floor is walkable";
    auto path = mesh->FindPath({-5, 0, 5}, {5, 0, 5});
    ASSERT_FALSE(path.corners.empty());
    EXPECT_FALSE(path.complete);
    // It ends outside the walls, as close to the room as an agent can get: a radius off a wall.
    glm::vec3 end = path.corners.back();
    float offCentre = std::max(std::abs(end.x - 5.0f), std::abs(end.z - 5.0f));
    EXPECT_NEAR(offCentre, 1.5f + 0.3f + s.agent.radius, 0.15f);
}

struct BadSource {
    const char* name;
    NavMeshSource source;
    const char* logged;
};

TEST_F(NavMeshTest, BadInputIsLoggedAndGivesAnEmptyMesh) {
    NavMeshSource noFloor;
    NavMeshSource badIndex;
    badIndex.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    badIndex.triangles = {0, 1, 5};
    NavMeshSource ragged = badIndex;
    ragged.triangles = {0, 1};
    NavMeshSource zeroCell = OpenFloor();
    zeroCell.cellSize = 0.0f;
    NavMeshSource tooSmall = OpenFloor(0.3f);  // narrower than the agent
    NavMeshSource covered = OpenFloor(2.0f);
    covered.obstacles.push_back({{0, 0.5f, 0}, {5, 1, 5}, 0});
    NavMeshSource huge = OpenFloor(1000.0f);
    NavMeshSource nanVertex = badIndex;
    nanVertex.triangles = {0, 1, 2};
    nanVertex.vertices[1].x = std::nanf("");
    NavMeshSource flatRect;
    flatRect.floorRects.push_back({{0, 0}, {0, 5}, 0});

    const BadSource cases[] = {
        {"no floor", noFloor, "there is no floor"},
        {"index out of range", badIndex, "out of range"},
        {"index count", ragged, "multiple of three"},
        {"zero cell size", zeroCell, "cell size"},
        {"floor smaller than agent", tooSmall, "nothing is walkable"},
        {"floor covered by an obstacle", covered, "nothing is walkable"},
        {"too large", huge, "too large"},
        {"vertex not finite", nanVertex, "finite"},
        {"rectangle without area", flatRect, "no area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Sink().Clear();
        auto mesh = NavMesh::Build(c.source);
        EXPECT_FALSE(mesh->Valid());
        EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, c.logged));
        EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 5.0f).has_value());
        EXPECT_TRUE(mesh->FindPath({0, 0, 0}, {1, 0, 1}).corners.empty());
        EXPECT_TRUE(mesh->Baked().empty());
    }
}

TEST_F(NavMeshTest, BakedBytesLoadBackAndDamageIsRefused) {
    NavMeshSource s = OpenFloor();
    s.obstacles.push_back({{0, 0.5f, 0}, {4, 1, 1}, 0});
    auto built = NavMesh::Build(s);
    ASSERT_TRUE(built->Valid());
    auto bytes = built->Baked();
    auto loaded = NavMesh::FromBaked(bytes);
    ASSERT_TRUE(loaded->Valid());
    EXPECT_EQ(loaded->Hash(), NavMesh::SourceHash(s));
    EXPECT_EQ(loaded->PolygonCount(), built->PolygonCount());
    EXPECT_NEAR(loaded->FindPath({0, 0, -4}, {0, 0, 4}).Length(), built->FindPath({0, 0, -4}, {0, 0, 4}).Length(),
                1e-4f);

    NavMeshSource moved = s;
    moved.obstacles[0].center.x = 0.5f;
    EXPECT_NE(NavMesh::SourceHash(moved), NavMesh::SourceHash(s));

    auto flipped = bytes;
    flipped[flipped.size() / 2] ^= 0x5a;
    auto truncated = bytes;
    truncated.resize(truncated.size() - 7);
    auto headerOnly = bytes;
    headerOnly.resize(10);
    for (const auto* damaged : {&flipped, &truncated, &headerOnly}) {
        log.Sink().Clear();
        EXPECT_FALSE(NavMesh::FromBaked(*damaged)->Valid());
        EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "Baked navigation mesh rejected"));
    }
}

}  // namespace
}  // namespace nav_test
