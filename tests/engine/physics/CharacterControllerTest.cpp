/*
 * Moves a character controller through small scenes and checks where it ends up: on the floor,
 * against walls, past colliders it ignores and through a trigger zone. Move takes a displacement
 * and changes the transform at once, so most tests assert right after it without stepping the
 * world. The trigger test adds a physics step after each move, because the step delivers enter and
 * exit events. Expected positions follow from a start at the origin and a default radius of 0.5.
 */
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using namespace physics_test;
using engine::CharacterController;

class CharacterControllerTest : public PhysicsTest {
protected:
    // Must stay declared before controller: members initialise in declaration order, and
    // controller's initialiser uses hero.
    engine::SceneObject& hero = world.CreateObject("Hero");
    CharacterController& controller = hero.AddComponent<CharacterController>();
    glm::vec3 Position() const { return hero.GetTransform().Position(); }
};

TEST_F(CharacterControllerTest, GravityStopsAtTheFloorAndSetsGrounded) {
    hero.GetTransform().SetPosition({0, 3.5f, 0});
    controller.Move({0, -1, 0});
    EXPECT_FALSE(controller.IsGrounded());
    // From 2.5 the height goes 1.5, 0.5, then stays at 0 for the last three moves.
    for (int i = 0; i < 5; ++i) controller.Move({0, -1, 0});  // a whole gravity unit per step
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    controller.Move({0.1f, -1, 0});
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
    controller.Move({0, 0.5f, 0});
    EXPECT_FALSE(controller.IsGrounded());
    EXPECT_FLOAT_EQ(Position().y, 0.5f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallKeepingTheParallelMotion) {
    Box("Wall", {2, 1, 0}, {0.2f, 2, 40}, false);
    // Unblocked, 40 moves would reach x = 4 and z = 4; the wall cuts only x, to 1.9 - 0.5 = 1.4.
    for (int i = 0; i < 40; ++i) controller.Move({0.1f, -1, 0.1f});
    // Stopped a radius (plus a hair) before the wall's face at x = 1.9, all of z kept.
    EXPECT_NEAR(Position().x, 1.4f, 0.01f);
    EXPECT_LE(Position().x, 1.4f);
    EXPECT_NEAR(Position().z, 4.0f, 1e-3f);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

TEST_F(CharacterControllerTest, SlidesAlongATurnedWall) {
    engine::SceneObject& wall = Box("Wall", {0, 1, 3}, {20, 2, 0.2f}, false);
    wall.GetTransform().SetEulerAngles({0, 45, 0});
    for (int i = 0; i < 30; ++i) controller.Move({0, 0, 0.2f});
    // Held a radius off the near face (local z = -0.1) and carried along the wall.
    const glm::vec3 local = wall.GetTransform().InverseTransformPoint(Position() + glm::vec3(0, 1, 0));
    EXPECT_NEAR(local.z, -0.6f, 0.01f);
    EXPECT_LT(local.x, -1.0f);
    EXPECT_LT(Position().x, -1.0f);
}

TEST_F(CharacterControllerTest, NeverTunnelsThroughAThinWall) {
    Box("Thin", {1, 1, 0}, {0.02f, 2, 4}, false);
    controller.Move({5, 0, 0});  // far more than its own size in one move
    EXPECT_LT(Position().x, 0.5f);
    // This move starts already touching the wall, with the centre near 0.99 - 0.5 = 0.49, and must
    // be blocked too.
    controller.Move({5, 0, 0});
    EXPECT_LT(Position().x, 0.5f);
}

TEST_F(CharacterControllerTest, IgnoresTriggersAndLayersItDoesNotCollideWith) {
    Box("Zone", {1, 1, 0}, {0.5f, 2, 4}, true);
    engine::SceneObject& ghost = Box("Ghost", {3, 1, 0}, {0.5f, 2, 4}, false);
    ghost.SetLayer(6);
    hero.SetLayer(7);
    Physics().Settings().SetLayerCollision(6, 7, false);
    Box("High", {5, 4, 0}, {0.5f, 2, 4}, false);  // above the capsule's head
    // The path crosses Zone and Ghost and runs beneath High, whose underside is at y = 3.
    controller.Move({7, 0, 0});
    EXPECT_NEAR(Position().x, 7.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, IsSeenByTriggers) {
    engine::SceneObject& zone = Box("Zone", {3, 1, 0}, {2, 2, 2}, true);
    TriggerLog& zoneLog = Listen(zone);
    TriggerLog& heroLog = Listen(hero);
    for (int i = 0; i < 10; ++i) {
        // Zone spans x = 2 to 4. The tenth move ends at x = 5, where the capsule's rear, at 4.5,
        // has left it.
        controller.Move({0.5f, -1, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Hero", "exit Hero"}));
    EXPECT_EQ(heroLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(CharacterControllerTest, RefusesBadInputAndInactiveControllers) {
    controller.Move({NAN, 0, 0});
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    controller.SetRadius(-1.0f);
    EXPECT_EQ(controller.Radius(), 0.5f);
    controller.SetTrigger(true);
    EXPECT_FALSE(controller.IsTrigger());
    hero.SetActive(false);
    controller.Move({1, 0, 0});
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    // One error each for the NaN move, the negative radius, the trigger request and the move while
    // inactive.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

}  // namespace
