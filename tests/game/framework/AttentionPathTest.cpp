// The floor path to the current target: a ribbon along the navigation route, its texture's
// tiling, the straight fallback and when it is shown.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/attention/WorldSpaceAttentionPath.h"
#include "support/TestWorld.h"

namespace {

using barkeep::WorldSpaceAttentionPath;
using engine::nav::NavMesh;
using engine::nav::NavMeshSource;

// Exercises the path between a player at z = -3 and a target at z = 3, with an optional wall
// halfway. Floor describes the navigation mesh, Install puts it into the world, and MakePath
// builds the objects and runs the path's first frame. A test then sets a target, advances a frame
// and reads back the points, the length, the ribbon and whether the strip is active. Most tests
// install navigation before the path; one does it afterwards to see the path switch from a
// straight line to a route.
NavMeshSource Floor(bool wall) {
    NavMeshSource s;
    s.floorRects.push_back({{-5.0f, -5.0f}, {5.0f, 5.0f}, 0.0f});
    // A wall 4 m wide and 1 m deep across the way from the player to the target.
    if (wall) s.obstacles.push_back({{0.0f, 0.5f, 0.0f}, {4.0f, 1.0f, 1.0f}, 0.0f});
    return s;
}

// Whether the segment a-b passes through the wall grown by `margin` (sampled every centimetre).
bool CrossesWall(const glm::vec3& a, const glm::vec3& b, float margin) {
    // At least one step, so two equal points do not lead to a division by zero. A 1.5 m segment
    // gives 150 steps and 151 samples.
    const int steps = std::max(1, static_cast<int>(glm::length(b - a) * 100.0f));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        // 2 and 0.5 are half the wall's 4 m by 1 m. With a margin of 0.2 the box reaches x = 2.2
        // and z = 0.7; height is ignored.
        if (std::abs(p.x) < 2.0f + margin && std::abs(p.z) < 0.5f + margin) return true;
    }
    return false;
}

class AttentionPathTest : public testing_support::WorldTest {
protected:
    engine::SceneObject* player = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* strip = nullptr;
    engine::render::MeshRenderer* renderer = nullptr;
    WorldSpaceAttentionPath* path = nullptr;

    void MakePath() {
        player = &world.CreateObject("Player");
        player->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
        target = &world.CreateObject("Target");
        target->GetTransform().SetPosition({0.0f, 0.8f, 3.0f});  // its height does not lift the path
        engine::SceneObject& root = world.CreateObject("Path Root");
        strip = &world.CreateObject("Path", &root.GetTransform());
        engine::SceneObject& mesh = world.CreateObject("Path Mesh", &strip->GetTransform());
        mesh.GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});  // the strip's width
        // This offset must be gone once a route is laid: the ribbon test expects the renderer at
        // the world origin.
        mesh.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
        renderer = &mesh.AddComponent<engine::render::MeshRenderer>(engine::render::PrimitiveType::Box);
        path = &root.AddComponent<WorldSpaceAttentionPath>();
        path->Configure(engine::TransformRef(player->GetTransform()), strip, &mesh, renderer);
        // Hidden before the first frame, so a strip found active later was switched on by the path
        // itself.
        strip->SetActive(false);
        Frames(1);  // starts the path
    }
    std::shared_ptr<engine::nav::NavigationSystem> Install(bool wall) {
        return engine::nav::NavigationSystem::Install(world, NavMesh::Build(Floor(wall)));
    }
};

TEST_F(AttentionPathTest, TheRibbonGoesAroundTheWallAlongTheRouteAndTilesByItsLength) {
    auto nav = Install(true);
    MakePath();
    path->SetTarget(engine::TransformRef(target->GetTransform()));
    Frames(1);
    ASSERT_TRUE(strip->ActiveSelf());
    ASSERT_TRUE(path->FollowsRoute());
    const auto& points = path->Points();
    ASSERT_GT(points.size(), 2u) << "a straight line would cross the wall";
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_FALSE(CrossesWall(points[i - 1], points[i], 0.2f)) << "segment " << i;
    for (const glm::vec3& p : points) EXPECT_FLOAT_EQ(p.y, 0.01f) << "the default _groundOffsetY";

    // The same mesh is asked directly, so the expected length follows the navigation code instead
    // of a fixed number.
    const float route = nav->Mesh()->FindPath(player->GetTransform().Position(), target->GetTransform().Position(), 2.5f).Length();
    EXPECT_NEAR(path->Length(), route, 0.02f);
    // Even a line touching the wall's corners at x = 2 measures about 3.2 + 1 + 3.2 = 7.4 m, so 7
    // leaves some slack.
    EXPECT_GT(path->Length(), 7.0f) << "longer than the straight 6 m";
    EXPECT_NEAR(points.front().x, 0.0f, 1e-4f);
    EXPECT_NEAR(points.front().z, -3.0f, 1e-4f);
    // Only x and z are compared, because the target stands 0.8 m up while the path stays near the
    // floor.
    EXPECT_LT(std::hypot(points.back().x, points.back().z - 3.0f), 0.05f);

    // The strip is 0.5 wide: "_ScrollingScale" = length x 1 x (0.5 x 0.5 / 1) keeps tiles of one size.
    EXPECT_NEAR(renderer->GetFloat(WorldSpaceAttentionPath::SCROLLING_SCALE), path->Length() * 0.25f, 1e-4f);
    ASSERT_EQ(renderer->GetMesh(), path->Ribbon());
    const auto& vertices = path->Ribbon()->Vertices();
    // Each point contributes two vertices, one per edge of the ribbon, so vertices 0 and 1 span
    // its width at the player.
    ASSERT_EQ(vertices.size(), points.size() * 2);
    EXPECT_FLOAT_EQ(vertices.front().uv.y, 0.0f);
    EXPECT_FLOAT_EQ(vertices.back().uv.y, 1.0f) << "v runs from the player to the target";
    EXPECT_NEAR(glm::length(vertices[1].position - vertices[0].position), 0.5f, 1e-4f);
    EXPECT_EQ(strip->GetTransform().Position(), glm::vec3(0.0f)) << "the ribbon is laid in world coordinates";
    EXPECT_EQ(renderer->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AttentionPathTest, TheRouteFollowsTheEndsAndANewNavigationMesh) {
    auto nav = Install(true);
    MakePath();
    path->SetTarget(engine::TransformRef(target->GetTransform()));
    Frames(1);
    const uint64_t version = path->Ribbon()->Version();

    player->GetTransform().SetPosition({0.6f, 0.0f, -3.0f});
    Frames(1);
    EXPECT_NEAR(path->Points().front().x, 0.6f, 1e-4f) << "the ribbon starts at the player at once";
    EXPECT_GT(path->Ribbon()->Version(), version) << "the mesh is laid again";

    // Neither end moves in this step, so the changed mesh alone has to cause the new route.
    nav->SetNavMesh(NavMesh::Build(Floor(false)));  // the wall is gone
    Frames(1);
    ASSERT_TRUE(path->FollowsRoute());
    EXPECT_EQ(path->Points().size(), 2u);
    // The player is now at x = 0.6, so the straight way is the root of 0.36 + 36, about 6.03 m.
    EXPECT_NEAR(path->Length(), std::hypot(0.6f, 6.0f), 0.05f);

    target->GetTransform().SetPosition({-3.0f, 0.0f, 3.0f});
    Frames(1);
    EXPECT_LT(std::hypot(path->Points().back().x + 3.0f, path->Points().back().z - 3.0f), 0.05f);

    // Read after the frame that handled the target's move, so that rebuild is not counted against
    // the idle frames.
    const uint64_t still = path->Ribbon()->Version();
    Frames(5);
    EXPECT_EQ(path->Ribbon()->Version(), still) << "nothing moved: the mesh is not laid again";
}

TEST_F(AttentionPathTest, WithoutARouteTheStripIsStraight) {
    MakePath();  // no navigation in this world
    path->SetTarget(engine::TransformRef(target->GetTransform()));
    Frames(1);
    EXPECT_FALSE(path->FollowsRoute());
    ASSERT_EQ(path->Points().size(), 2u);
    // The 6 m run from z = -3 to z = 3. Counting the target's 0.8 m height would give about 6.05
    // and fail.
    EXPECT_NEAR(path->Length(), 6.0f, 1e-4f);

    // Navigation arrives after the path has started, and nothing is called on the path to announce
    // it.
    auto nav = Install(true);
    target->GetTransform().SetPosition({0.0f, 0.0f, 40.0f});  // far off the mesh: no route
    Frames(1);
    EXPECT_FALSE(path->FollowsRoute());
    // From z = -3 to z = 40. The strip still reaches the target although the floor ends at z = 5.
    EXPECT_NEAR(path->Length(), 43.0f, 1e-3f);
    target->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    Frames(1);
    EXPECT_TRUE(path->FollowsRoute()) << "a route again once the target is reachable";
}

TEST_F(AttentionPathTest, ThePathShowsOnlyWhileTheDestinationExists) {
    Install(true);
    MakePath();
    path->SetTarget(engine::TransformRef(target->GetTransform()));
    Frames(1);
    EXPECT_TRUE(strip->ActiveSelf());
    path->ClearTarget();
    // No frame runs in between: clearing the target has to hide the strip at once.
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_FALSE(path->HasTarget());
    path->SetTarget({});
    EXPECT_FALSE(strip->ActiveSelf());

    path->SetTarget(engine::TransformRef(target->GetTransform()));
    Frames(1);
    ASSERT_TRUE(strip->ActiveSelf());
    world.Destroy(*target);
    // Nobody clears the target here; the path has to notice by itself that its reference has gone
    // empty.
    Frames(2);
    EXPECT_FALSE(path->HasTarget());
    EXPECT_FALSE(strip->ActiveSelf()) << "a destroyed target takes the path with it";
}

}  // namespace
