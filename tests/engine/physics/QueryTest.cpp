/*
 * Checks the two spatial queries of the physics world, OverlapSphere and Raycast, against small
 * hand-placed scenes whose answers can be worked out on paper. OverlapSphere fills a caller's
 * buffer and returns how many colliders it wrote; Raycast returns an optional hit, in which a null
 * collider means the floor. Both filter by layer mask and trigger mode, but their defaults differ:
 * overlaps include triggers, raycasts skip them. Bad arguments give an empty result and a logged
 * error, which the tests count or search for.
 */
#include <array>
#include <cmath>

#include "tests/engine/physics/PhysicsScene.h"

namespace {

using namespace physics_test;
using engine::Collider;
using engine::LayerMask;
using engine::QueryTriggers;

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, OverlapSphereFiltersByMaskAndHeightAndStopsAtTheBuffer) {
    for (int i = 0; i < 5; ++i) Sphere("L3_" + std::to_string(i), {0.2f * i, 0.5f, 0}, 0.5f, false).SetLayer(3);
    Sphere("L4", {0, 0.5f, 0}, 0.5f, false).SetLayer(4);
    Sphere("High", {0, 10.0f, 0}, 0.5f, false).SetLayer(3);
    Sphere("Far", {5, 0.5f, 0}, 0.5f, false).SetLayer(3);
    Box("Trigger", {0, 0.5f, 0}, {1, 1, 1}, true).SetLayer(3);

    std::array<Collider*, 256> buffer{};
    // High and Far share layer 3 but lie out of reach: Far's surface starts at x = 4.5, while the
    // query ends at x = 1.
    size_t n = Physics().OverlapSphere({0, 0.5f, 0}, 1.0f, LayerMask::Of(3), buffer);
    ASSERT_EQ(n, 6u);  // five spheres and the trigger, in the order they were enabled
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(buffer[i]->GetObject().Name(), "L3_" + std::to_string(i));
    EXPECT_EQ(buffer[5]->GetObject().Name(), "Trigger");

    EXPECT_EQ(Physics().OverlapSphere({0, 0.5f, 0}, 1.0f, LayerMask::Of(3), buffer, QueryTriggers::Ignore), 5u);
    // Adding layer 4 to the mask brings in L4 on top of the six colliders found before.
    EXPECT_EQ(Physics().OverlapSphere({0, 0.5f, 0}, 1.0f, LayerMask{(1u << 3) | (1u << 4)}, buffer), 7u);

    std::array<Collider*, 3> small{};
    // With a full buffer the result is the number written, 3, not the six that match; the earliest
    // enabled are kept.
    EXPECT_EQ(Physics().OverlapSphere({0, 0.5f, 0}, 1.0f, LayerMask::Of(3), small), 3u);
    EXPECT_EQ(small[2]->GetObject().Name(), "L3_2");

    EXPECT_EQ(Physics().OverlapSphere({0, 0.5f, 0}, -1.0f, engine::kAllLayers, buffer), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OverlapSphere"));
}

TEST_F(QueryTest, OverlapSphereSeesATurnedBoxAlongItsTurnedAxis) {
    engine::SceneObject& plank = Box("Plank", {0, 0.5f, 0}, {4, 1, 0.2f}, false);
    plank.GetTransform().SetEulerAngles({0, 90, 0});  // its length now lies along world z
    Steps(1);
    std::array<Collider*, 4> buffer{};
    // After the turn the plank reaches z = 2 but only x = 0.1, so the sphere at z = 1.5 touches it
    // and the one at x = 1.5 does not. Ignoring the rotation would swap the two results.
    EXPECT_EQ(Physics().OverlapSphere({0, 0.5f, 1.5f}, 0.2f, engine::kAllLayers, buffer), 1u);
    EXPECT_EQ(Physics().OverlapSphere({1.5f, 0.5f, 0}, 0.2f, engine::kAllLayers, buffer), 0u);
}

TEST_F(QueryTest, RaycastHitsTheFloorAndTheNearestCollider) {
    const glm::vec3 camera{0, 10, -10};
    const glm::vec3 towardOrigin = glm::vec3(0, 0, 0) - camera;

    auto floor = Physics().Raycast(camera, towardOrigin, 100.0f, engine::kAllLayers);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->collider, nullptr);
    EXPECT_NEAR(floor->point.x, 0.0f, 1e-4f);
    EXPECT_NEAR(floor->point.z, 0.0f, 1e-4f);
    // The direction passed in is not unit length, yet the distance is in world units: from (0, 10,
    // -10) to the origin is sqrt(100 + 100), about 14.14. That is also why the limit of 10 below
    // misses.
    EXPECT_NEAR(floor->distance, std::sqrt(200.0f), 1e-3f);
    EXPECT_FALSE(Physics().Raycast(camera, towardOrigin, 10.0f, engine::kAllLayers));  // too short
    EXPECT_FALSE(Physics().Raycast(camera, {0, 1, 0}, 100.0f, engine::kAllLayers));

    engine::SceneObject& crate = Box("Crate", {0, 1, 0}, {2, 2, 2}, false);
    crate.SetLayer(5);
    auto hit = Physics().Raycast(camera, towardOrigin, 100.0f, engine::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate.GetComponent<Collider>());
    // The ray keeps y = -z, so it meets the face z = -1 at y = 1, halfway up the crate.
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);  // through the near side face, z = -1
    EXPECT_NEAR(hit->point.z, -1.0f, 1e-4f);

    auto pastCrate = Physics().Raycast(camera, towardOrigin, 100.0f, LayerMask{~(1u << 5)});
    ASSERT_TRUE(pastCrate);
    EXPECT_EQ(pastCrate->collider, nullptr);

    Physics().Settings().SetFloorLayer(7);
    // The floor is filtered by its own layer, now 7. With the crate's layer 5 masked out as well,
    // nothing is left to hit.
    EXPECT_FALSE(Physics().Raycast(camera, towardOrigin, 100.0f, LayerMask{~(1u << 5) & ~(1u << 7)}));

    // A ray starting inside a collider does not hit it; straight down onto its top it does.
    EXPECT_EQ(Physics().Raycast({0, 1, 0}, {1, 0, 0}, 100.0f, LayerMask::Of(5)), std::nullopt);
    // From y = 5 to the crate's top at y = 2 is 3.
    auto down = Physics().Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, 100.0f, LayerMask::Of(5));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->distance, 3.0f, 1e-4f);
}

TEST_F(QueryTest, RaycastIgnoresTriggersUnlessAskedAndRejectsBadInput) {
    Sphere("Zone", {0, 0.5f, 5}, 1.0f, true);
    const glm::vec3 origin{0, 0.5f, 0}, forward{0, 0, 1};
    EXPECT_FALSE(Physics().Raycast(origin, forward, 20.0f, engine::kAllLayers));
    auto hit = Physics().Raycast(origin, forward, 20.0f, engine::kAllLayers, QueryTriggers::Include);
    ASSERT_TRUE(hit);
    // The ray runs level at y = 0.5, so it never meets the floor; the sphere's near side is at z =
    // 5 - 1 = 4.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);

    // A zero direction and a NaN origin are both refused, with one error each.
    EXPECT_FALSE(Physics().Raycast(origin, {0, 0, 0}, 20.0f, engine::kAllLayers));
    EXPECT_FALSE(Physics().Raycast({NAN, 0, 0}, forward, 20.0f, engine::kAllLayers));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(QueryTest, BadColliderValuesAreLoggedAndKept) {
    engine::SceneObject& o = Sphere("S", {}, 1.0f, false);
    auto& sphere = *o.GetComponent<engine::SphereCollider>();
    sphere.SetRadius(-2.0f);
    EXPECT_EQ(sphere.Radius(), 1.0f);
    o.GetTransform().SetPosition({NAN, 0, 0});
    Steps(1);  // no crash; the collider stays where it was
    o.GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    std::array<Collider*, 2> buffer{};
    // A tiny sphere at the origin still finds the collider, so the NaN position did not stick or
    // drop it from the world.
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 0}, 0.1f, engine::kAllLayers, buffer), 1u);
    // A lower bound: the radius and the position must both be reported, but the number of reports
    // is left open.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
