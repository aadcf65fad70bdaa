// Level 1's floor path to the current quest target, played by the autoplay player: the ribbon
// follows the navigation route and never runs through the furniture the route walks around.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bar/autoplay/LevelNavMesh.h"
#include "game/framework/attention/WorldSpaceAttentionPath.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

// Whether `p` lies inside the obstacle shrunk by `inset` on the floor plane.
bool Inside(const engine::nav::NavObstacle& box, const glm::vec3& p, float inset) {
    // Turns the offset from the box centre into the box's own axes, so a turned box can be tested
    // as an upright one. At yaw 90 an offset of (0, 1) becomes lx = -1, lz = 0: a step along world
    // z is measured against size.x.
    const float yaw = glm::radians(box.yawDegrees);
    const float dx = p.x - box.center.x, dz = p.z - box.center.z;
    const float lx = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float lz = dx * std::sin(yaw) + dz * std::cos(yaw);
    // Sizes are full extents, hence the halves. A box 1 wide with inset 0.1 contains |lx| below
    // 0.4; one no wider than twice the inset contains nothing. Height is ignored.
    return std::abs(lx) < box.size.x * 0.5f - inset && std::abs(lz) < box.size.z * 0.5f - inset;
}

TEST(LevelOneFloorPathTest, ThePathFollowsTheRouteAroundTheFurnitureWhileAQuestPointsSomewhere) {
    testing_support::TempDataFolder folder("barkeep-floor-path");
    ASSERT_FALSE(folder.Path().empty());
    app::GameSession session(session_test::HeadlessOptions(folder.Path(), true));
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    engine::World& world = session.World();

    std::vector<barkeep::WorldSpaceAttentionPath*> paths;
    std::vector<barkeep::LevelNavMesh*> navMeshes;
    // The frame limit makes a level that never loads fail at the asserts below instead of looping
    // forever.
    for (int frame = 0; frame < 600 && (paths.empty() || navMeshes.empty()); ++frame) {  // the level loads
        world.StepFrames(1, kFrameStep);
        world.FindAll(paths);
        world.FindAll(navMeshes);
    }
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(navMeshes.size(), 1u);
    barkeep::WorldSpaceAttentionPath& path = *paths.front();

    int shownFrames = 0, routedFrames = 0, bentFrames = 0, straightFarFrames = 0;
    std::vector<engine::nav::NavObstacle> obstacles;
    for (int frame = 0; frame < static_cast<int>(60.0f / kFrameStep); ++frame) {
        world.StepFrames(1, kFrameStep);
        // Frames without a target count nowhere, so the totals at the end compare only frames with
        // one.
        if (!path.HasTarget()) continue;
        ++shownFrames;
        if (!path.FollowsRoute()) {
            // Only when the player stands at the target do both ends meet on the mesh: no route.
            const auto& q = path.Points();
            if (std::hypot(q.back().x - q.front().x, q.back().z - q.front().z) > 1.0f) ++straightFarFrames;
            continue;
        }
        ++routedFrames;
        // Two points make a straight line; a third means the route turns.
        if (path.Points().size() > 2) ++bentFrames;
        // The counters above run on every routed frame, the costly geometry check only on every
        // 15th frame.
        if (frame % 15 != 0) continue;
        // What the route walks around: the solid boxes standing in the walking space.
        obstacles.clear();
        // Keeps boxes that overlap heights 0 to 1.8. A box centred at 2.5 and 1 tall starts at 2.0
        // and is skipped, as is a slab whose top is at 0.
        for (const engine::nav::NavObstacle& o : navMeshes.front()->CollectSource().obstacles)
            if (o.center.y - o.size.y * 0.5f < 1.8f && o.center.y + o.size.y * 0.5f > 0.0f) obstacles.push_back(o);
        const auto& points = path.Points();
        for (size_t i = 1; i < points.size(); ++i) {
            const glm::vec3 a = points[i - 1], b = points[i];
            // Samples lie about 0.05 apart: a 1.27 long segment gets 25 steps. At least one step
            // keeps the division below from being 0 / 0 when two points coincide.
            const int steps = std::max(1, static_cast<int>(glm::length(b - a) * 20.0f));
            for (int s = 0; s <= steps; ++s) {
                const glm::vec3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
                for (const engine::nav::NavObstacle& o : obstacles)
                    ASSERT_FALSE(Inside(o, p, 0.1f)) << "frame " << frame << ": the path crosses a box at " << o.center.x
                                                     << ", " << o.center.z << " (point " << p.x << ", " << p.z << ")";
            }
        }
        float length = 0.0f;
        for (size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
        EXPECT_NEAR(path.Length(), length, 1e-3f);
        EXPECT_FLOAT_EQ(points.front().y, 0.05f) << "laid above the zone marks";
    }
    EXPECT_GT(shownFrames, 600) << "a quest points somewhere for much of the first minute";
    EXPECT_GT(routedFrames, shownFrames / 2);
    EXPECT_EQ(straightFarFrames, 0) << "level 1 has a navigation mesh: away from the target the path follows it";
    // Without a bend the box checks could pass merely because nothing stood in the way.
    EXPECT_GT(bentFrames, 0) << "some route turns around something";
}

}  // namespace
