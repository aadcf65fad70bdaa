/*
 * Checks rotation conventions and how a transform's world pose follows from its parents. The
 * rotation test needs no world; the others build small hierarchies of scene objects in the
 * WorldTest world, change them and compare the poses with values worked out by hand. With no
 * rotation, +z is forward, +y up and +x right, and Euler angles are in degrees.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RotationTest, EulerConventionsAndRoundTrips) {
    // Positive yaw turns forward towards right; positive pitch looks down.
    ExpectNear(Rotation::FromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Rotation::FromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 45, 5}, {0, 270, 0}, {80, 10, 200}};
    for (const auto& e : cases) {
        // Different angle triples can describe one rotation, so the test compares the rotations
        // and asks of the angles only that they lie from 0 up to but not including 360.
        glm::vec3 back = Rotation::ToEuler(Rotation::FromEuler(e));
        EXPECT_LT(Rotation::Angle(Rotation::FromEuler(back), Rotation::FromEuler(e)), 0.01f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    glm::quat look = Rotation::LookRotation({1, 0, 1});
    EXPECT_NEAR(Rotation::ToEuler(look).y, 45.0f, 1e-3f);
    // glm::quat takes w first, so this starts from the identity; the turn of 90 degrees is cut off
    // at 30.
    glm::quat towards = Rotation::RotateTowards(glm::quat(1, 0, 0, 0), Rotation::FromEuler({0, 90, 0}), 30.0f);
    EXPECT_NEAR(Rotation::ToEuler(towards).y, 30.0f, 1e-3f);
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& a = world.CreateObject("A");
    a.GetTransform().SetPosition({10, 0, 4});
    SceneObject& b = world.CreateObject("B");
    b.GetTransform().SetPosition({1, 0, 0});

    a.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(a.GetTransform().Position(), {10, 0, 4});
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});
    // The world offset (0, 0, 4) lies along the yawed parent's -x, and the parent's scale of 2
    // halves it, giving -2.
    ExpectNear(a.GetTransform().LocalPosition(), {-2, 0, 0});

    b.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(b.GetTransform().LocalPosition(), {1, 0, 0});
    // Local (1, 0, 0) is doubled to (2, 0, 0), yawed to (0, 0, -2), then added to the parent's
    // (10, 0, 0).
    ExpectNear(b.GetTransform().Position(), {10, 0, -2});  // right of a yawed parent is -z

    EXPECT_EQ(parent.GetTransform().Child(1), &b.GetTransform());
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 1u);
    ExpectNear(parent.GetTransform().InverseTransformPoint({10, 0, -2}), {1, 0, 0});

    b.GetTransform().SetParent(nullptr);
    EXPECT_EQ(world.Roots().back(), &b);
    // The position is unchanged, so SetParent keeps the world pose when its second argument is
    // left out.
    ExpectNear(b.GetTransform().Position(), {10, 0, -2});

    // A cycle is refused.
    parent.GetTransform().SetParent(&a.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "under itself"));
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    SceneObject& o = world.CreateObject("O");
    o.GetTransform().SetPosition({0, 0, 0});
    o.GetTransform().LookAt({0, 0, -5});
    ExpectNear(o.GetTransform().Forward(), {0, 0, -1});
    // A half turn could also be made by pitching over; checking up shows that the object stays
    // upright.
    ExpectNear(o.GetTransform().Up(), {0, 1, 0});
    o.GetTransform().LookAt({3, 0, 0});
    ExpectNear(o.GetTransform().Forward(), {1, 0, 0});
}

// World matrices are cached between changes: every kind of change above an object must show
// in its world position the next time it is read.
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveAfterBeingRead) {
    SceneObject& grand = world.CreateObject("Grand");
    SceneObject& parent = world.CreateObject("Parent", &grand.GetTransform());
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    SceneObject& other = world.CreateObject("Other");
    other.GetTransform().SetPosition({0, 0, 100});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerAngles({0, 0, 0});
    struct Case {
        const char* name;
        void (*change)(SceneObject& grand, SceneObject& parent, SceneObject& other);
        glm::vec3 childAt;
    };
    // Cases run in order and build on the poses left by the ones before, so reordering them
    // changes the expected positions. In the last, the parent keeps its yaw and its local (2, 0,
    // 0), which came from world x 4 under a scale of 2, but loses the grandparent's scale: (0, 0,
    // 100) + (2, 0, 0) + (0, 0, -1) = (2, 0, 99).
    const Case cases[] = {
        {"grandparent moved", [](SceneObject& g, SceneObject&, SceneObject&) { g.GetTransform().SetLocalPosition({0, 5, 0}); }, {1, 5, 0}},
        {"parent turned", [](SceneObject&, SceneObject& p, SceneObject&) { p.GetTransform().SetLocalEulerAngles({0, 90, 0}); }, {0, 5, -1}},
        {"grandparent scaled", [](SceneObject& g, SceneObject&, SceneObject&) { g.GetTransform().SetLocalScale({2, 2, 2}); }, {0, 5, -2}},
        {"parent moved in world", [](SceneObject&, SceneObject& p, SceneObject&) { p.GetTransform().SetPosition({4, 5, 0}); }, {4, 5, -2}},
        {"parent reparented in place", [](SceneObject&, SceneObject& p, SceneObject& o) { p.GetTransform().SetParent(&o.GetTransform(), false); }, {2, 0, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)child.GetTransform().Position();  // read (and cached) before the change
        (void)child.GetTransform().Rotation();
        c.change(grand, parent, other);
        ExpectNear(child.GetTransform().Position(), c.childAt);
        // The child has no turn of its own, so its forward must match its parent's.
        ExpectNear(child.GetTransform().Forward(), parent.GetTransform().Forward());
    }
}

}  // namespace
