// Virtual cameras and the brain blending between them; headless.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace {

using namespace engine;
using namespace engine::render;

class CameraRigTest : public testing_support::WorldTest {
protected:
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();

    VirtualCamera& MakeVcam(const char* name, glm::vec3 position, int priority) {
        SceneObject& o = world.CreateObject(name);
        auto& v = o.AddComponent<VirtualCamera>();
        v.SetPosition(position);
        v.SetPriority(priority);
        return v;
    }
    glm::vec3 CameraPosition() { return cameraObject.GetTransform().Position(); }
};

TEST(CameraBlendEaseTest, EasesInAndOut) {
    EXPECT_FLOAT_EQ(CameraBlendEase(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(CameraBlendEase(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CameraBlendEase(1.0f), 1.0f);
    EXPECT_LT(CameraBlendEase(0.25f), 0.25f);
    EXPECT_GT(CameraBlendEase(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(CameraBlendEase(2.0f), 1.0f);
}

TEST_F(CameraRigTest, CutsToTheFirstCameraThenBlendsToAHigherPriorityOneAndBack) {
    brain.SetBlendTime(1.0f);
    VirtualCamera& gameplay = MakeVcam("Gameplay", {0, 10, 0}, 10);
    Frames(1);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 10, 0));
    EXPECT_FALSE(brain.IsBlending());

    VirtualCamera& attention = MakeVcam("Attention", {10, 10, 0}, 20);
    Frames(1);  // the switch is seen; the blend starts from the current pose
    EXPECT_EQ(brain.ActiveCamera(), &attention);
    EXPECT_TRUE(brain.IsBlending());
    Frames(15);  // a quarter of the blend
    EXPECT_NEAR(CameraPosition().x, 10.0f * CameraBlendEase(0.25f), 1e-3f);
    Frames(15);  // halfway
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    Frames(31);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-5f);

    attention.GetObject().SetActive(false);  // back to the gameplay camera
    Frames(1 + 30);
    EXPECT_EQ(brain.ActiveCamera(), &gameplay);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    Frames(31);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
}

TEST_F(CameraRigTest, EqualPrioritiesPreferTheLatestActivated) {
    brain.SetBlendTime(0.0f);
    VirtualCamera& a = MakeVcam("A", {1, 0, 0}, 10);
    VirtualCamera& b = MakeVcam("B", {2, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &b);
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain.ActiveCamera(), &a);
    EXPECT_EQ(CameraPosition(), glm::vec3(1, 0, 0));
}

TEST_F(CameraRigTest, FollowsAndLooksAtTargetsWithOffsets) {
    brain.SetBlendTime(0.0f);
    camera.SetFieldOfView(40.0f);
    SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({2, 0, 3});
    VirtualCamera& v = MakeVcam("Follow", {0, 0, 0}, 10);
    v.SetFollow(player.GetTransform());
    v.SetFollowOffset({0, 8, -6});
    v.SetLookAt(player.GetTransform());
    v.SetTrackedObjectOffset({0, 1, 0});
    v.SetFieldOfView(50.0f);
    Frames(1);
    EXPECT_NEAR(glm::distance(CameraPosition(), glm::vec3(2, 8, -3)), 0.0f, 1e-4f);
    glm::vec3 expected = glm::normalize(glm::vec3(2, 1, 3) - glm::vec3(2, 8, -3));
    EXPECT_NEAR(glm::dot(cameraObject.GetTransform().Forward(), expected), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 50.0f);

    player.GetTransform().SetPosition({5, 0, 3});
    Frames(1);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-4f);

    world.Destroy(player);  // a gone target leaves the camera where it was
    Frames(2);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(CameraRigTest, BlendRunsOnScaledTimeUnlessToldOtherwise) {
    brain.SetBlendTime(1.0f);
    MakeVcam("A", {0, 0, 0}, 10);
    Frames(1);
    MakeVcam("B", {10, 0, 0}, 20);
    Frames(1);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 1e-5f);
    brain.SetIgnoreTimeScale(true);
    Frames(30);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
}

}  // namespace

namespace {

// The horizontal floor widens the vertical field only where the screen is too narrow for it.
TEST_F(CameraRigTest, HorizontalFloorWidensTheViewOnNarrowScreensOnly) {
    struct Case {
        glm::vec2 pixels;
        float minHorizontal;
        float expected;  // vertical degrees the projection uses
    };
    const Case cases[] = {
        {{1280, 720}, 0.0f, 45.0f},    // no floor
        {{1280, 720}, 55.0f, 45.0f},   // landscape already shows 72.8 degrees across
        {{720, 1280}, 55.0f, 85.57f},  // portrait: 2 atan(tan(27.5) / 0.5625)
        {{720, 1280}, 20.0f, 45.0f},   // a floor under what it shows changes nothing
    };
    camera.SetFieldOfView(45.0f);
    for (const Case& c : cases) {
        camera.SetPixelSize(c.pixels);
        camera.SetMinHorizontalFieldOfView(c.minHorizontal);
        EXPECT_NEAR(camera.EffectiveFieldOfView(), c.expected, 0.05f) << c.pixels.x << "x" << c.pixels.y;
        // The projection and the screen rays use the widened field: a point at the screen's
        // edge maps back to the edge.
        const glm::vec3 edge = camera.WorldToScreenPoint(
            cameraObject.GetTransform().Position() + camera.ScreenPointToRay({0.0f, c.pixels.y * 0.5f}).direction);
        EXPECT_NEAR(edge.x, 0.0f, 0.5f);
    }
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 45.0f);  // the designer's value stays as set

    camera.SetMinHorizontalFieldOfView(-1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "minimum horizontal field of view"));
    EXPECT_FLOAT_EQ(camera.MinHorizontalFieldOfView(), 20.0f);
}

}  // namespace
