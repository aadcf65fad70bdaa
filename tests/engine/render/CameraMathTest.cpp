// Projection helpers; no window or GL needed.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;
using namespace engine::render;

// Subtracts from v its projection onto the ray, leaving the perpendicular part, whose length is
// the distance. The direction must have unit length, or the projection is scaled wrongly. The ray
// counts as an endless line, so a point behind the origin can also measure near zero; callers
// check the side separately.
float DistanceToRay(const Ray& ray, const glm::vec3& p) {
    glm::vec3 v = p - ray.origin;
    return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

TEST(CameraMathTest, WorldToScreenOfPointsInFrontOfTheCamera) {
    const glm::vec2 screen(1280, 720);
    // The identity rotation looks along +z, so z = 10 lies ahead and z = -3 behind.
    glm::mat4 view = ViewMatrix({0, 0, 0}, glm::quat(1, 0, 0, 0));
    glm::mat4 vp = PerspectiveMatrix(90.0f, screen.x / screen.y, 0.1f, 100.0f) * view;
    glm::vec3 centre = WorldToScreen(vp, view, {0, 0, 10}, screen);
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // fov 90: the top edge is at y/z = 1, the right edge at x/z = aspect.
    glm::vec3 right = WorldToScreen(vp, view, {1, 0, 10}, screen);
    // x/z is 0.1 and the right edge sits at the aspect, 1.778, so the point is 0.05625 of the half
    // width from the centre: 640 + 36 = 676 pixels.
    EXPECT_NEAR(right.x, 640.0f + 0.1f / (1280.0f / 720.0f) * 640.0f, 1e-2f);
    glm::vec3 up = WorldToScreen(vp, view, {0, 10, 10}, screen);
    EXPECT_NEAR(up.y, 0.0f, 1e-2f) << "screen y grows downwards";
    // The third component is the distance along the view axis in world units, not a normalised
    // depth, so its sign tells whether a point is in front.
    EXPECT_LT(WorldToScreen(vp, view, {0, 0, -3}, screen).z, 0.0f) << "behind the camera";
}

class CameraComponentTest : public testing_support::WorldTest {};

TEST_F(CameraComponentTest, ScreenCentreRayHitsTheLookAtPointAndRoundTrips) {
    SceneObject& o = world.CreateObject("Main Camera");
    o.GetTransform().SetPosition({3, 5, -7});
    const glm::vec3 target(1, 0, 2);
    o.GetTransform().LookAt(target);
    auto& camera = o.AddComponent<Camera>();
    camera.SetPixelSize({720, 1280});  // portrait
    Ray ray = camera.ScreenPointToRay({360, 640});
    EXPECT_LT(DistanceToRay(ray, target), 1e-3f);
    // DistanceToRay cannot tell ahead from behind; this dot product does.
    EXPECT_GT(glm::dot(ray.direction, target - ray.origin), 0.0f);
    // The target has y = 0, so the ray must meet the plane at height 0 in the target itself.
    auto ground = IntersectHorizontalPlane(ray, 0.0f);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(glm::distance(*ground, target), 0.0f, 1e-3f);

    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(4, 1, 3), glm::vec3(-2, 2, 6)}) {
        glm::vec3 s = camera.WorldToScreenPoint(p);
        // The pixel of a point behind the camera would not lead back to it, so the depth is
        // checked before the round trip.
        ASSERT_GT(s.z, 0.0f);
        EXPECT_LT(DistanceToRay(camera.ScreenPointToRay({s.x, s.y}), p), 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraComponentTest, BadSettingsAreRefused) {
    auto& camera = world.CreateObject("Cam").AddComponent<Camera>();
    camera.SetClipPlanes(5.0f, 1.0f);
    camera.SetPixelSize({0, 100});
    // A near plane of 5 beyond a far plane of 1, and a width of zero, each log one error and leave
    // the earlier values in force.
    EXPECT_FLOAT_EQ(camera.NearPlane(), 0.3f);
    EXPECT_EQ(camera.PixelSize(), glm::vec2(1280, 720));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_FALSE(IntersectHorizontalPlane(Ray{{0, 1, 0}, {0, 1, 0}}, 0.0f)) << "pointing away from the plane";
}

}  // namespace
