// The level's navigation mesh: the floor carved by solid boxes, trigger zones left walkable.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/ShapeColliders.h"
#include "game/bar/autoplay/LevelNavMesh.h"
#include "support/TestWorld.h"

namespace {

// Places one box on a floor, runs a frame and asks the resulting mesh for a path from one side of
// the box to the other. The mesh is read only after that frame, and the length of the path alone
// tells whether the box was in the way.
class LevelNavMeshTest : public testing_support::WorldTest {
protected:
    void AddBox(const glm::vec3& position, const glm::vec3& size, bool trigger) {
        auto& object = world.CreateObject("Box");
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
    }
    barkeep::LevelNavMesh& AddLevel() {
        auto& level = world.CreateObject("Navigation").AddComponent<barkeep::LevelNavMesh>();
        level.SetFloorSize({10.0f, 10.0f});
        return level;
    }
};

TEST_F(LevelNavMeshTest, SolidBoxesAreWalkedAroundAndTriggersAreNot) {
    struct Case {
        bool trigger;
        bool detour;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.trigger ? "trigger box" : "solid box");
        // Both cases share one world. Without this the solid box would still block the way in the
        // trigger case.
        world.DestroyAllObjects();
        AddBox({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 1.0f}, c.trigger);
        auto& level = AddLevel();
        Frames(1);
        ASSERT_TRUE(level.Mesh() && level.Mesh()->Valid());
        auto nav = engine::nav::NavigationSystem::For(world);
        ASSERT_TRUE(nav);
        EXPECT_EQ(nav->Mesh(), level.Mesh());
        const engine::nav::NavPath path = level.Mesh()->FindPath({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 3.0f});
        ASSERT_TRUE(path.complete);
        // The straight way is 6 long. The solid box reaches from x = -3 to 3, so going round its
        // end takes at least 3.9 + 1 + 3.9 = 8.8, and 6.5 separates the two.
        EXPECT_EQ(path.Length() > 6.5f, c.detour) << path.Length();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelNavMeshTest, NoFloorIsAnErrorAndAnEmptyMesh) {
    auto& level = AddLevel();
    // One side of zero is enough to count as no floor. The mesh object still exists, but is not
    // valid.
    level.SetFloorSize({0.0f, 4.0f});
    Frames(1);
    ASSERT_TRUE(level.Mesh());
    EXPECT_FALSE(level.Mesh()->Valid());
    EXPECT_TRUE(log.Contains("floor size must be positive"));
}

}  // namespace
