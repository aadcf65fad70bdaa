// Light shows: the animator's "PlaySecond" picks the show; the light and the lamp follow it.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LightShow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointLight.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using namespace engine::render;

class LightShowTest : public testing_support::WorldTest {
protected:
    // The smallest controller the show can be driven by: one Bool that starts at 0, so the first
    // show is picked, and one layer with a looping state.
    LightShowTest() {
        controller.parameters = {{"PlaySecond", AnimatorParameterType::Bool, 0.0f}};
        AnimatorLayer base;
        base.name = "Base";
        AnimatorState idle;
        idle.name = "Idle";
        idle.clip.loop = true;
        base.states.push_back(idle);
        controller.layers.push_back(base);
    }
    AnimatorController controller;
};

TEST_F(LightShowTest, TheAnimatorPicksTheShowTheLightAndLampFollow) {
    SceneObject& o = world.CreateObject("Lamp");
    Animator& animator = o.AddComponent<Animator>();
    animator.SetController(&controller);
    auto& light = o.AddComponent<PointLight>();
    auto& lamp = o.AddComponent<MeshRenderer>(PrimitiveType::Sphere);
    auto& show = o.AddComponent<LightShow>();
    const Color red{1, 0, 0}, blue{0, 0, 1}, green{0, 1, 0};
    show.SetParts(Handle<PointLight>(&light), Handle<MeshRenderer>(&lamp), {});
    // Each show lists its colours, the seconds per colour step, and the lowest and highest
    // intensity. The second has one colour and equal limits, so its output is constant whatever
    // the time.
    show.SetShows({{red, blue}, 1.0f, 0.0f, 2.0f}, {{green}, 0.5f, 1.0f, 1.0f});

    // A frame of one millisecond starts the show while leaving it practically at time zero, so the
    // starting colour and intensity can be read.
    Frames(1, 0.001f);
    EXPECT_EQ(show.PlayingShow(), 0);
    EXPECT_NEAR(light.GetColor().r, 1.0f, 0.01f) << "the first show starts on its first colour";
    EXPECT_NEAR(light.Intensity(), 0.0f, 0.01f) << "and at its lowest";
    Frames(50, 0.01f);  // half a step
    EXPECT_NEAR(light.GetColor().r, 0.5f, 0.02f) << "half way to blue";
    EXPECT_NEAR(light.GetColor().b, 0.5f, 0.02f);
    EXPECT_NEAR(light.Intensity(), 2.0f, 0.02f) << "the pulse peaks mid-step";
    // The emission reads 1 while the light reads 2, so the lamp does not receive the raw
    // intensity.
    EXPECT_NEAR(lamp.GetFloat(kEmissionProperty), 1.0f, 0.02f) << "the lamp glows with it";
    // Compared exactly, because the lamp must show the very colour of the light, not one computed
    // apart from it.
    EXPECT_EQ(lamp.DrawColor().b, light.GetColor().b);

    animator.SetBool("PlaySecond", true);
    Frames(1, 0.01f);
    EXPECT_EQ(show.PlayingShow(), 1);
    // Exact comparisons work here: with a single colour and limits of 1 and 1 there is nothing to
    // interpolate. One frame is enough for the switch.
    EXPECT_EQ(light.GetColor().g, 1.0f);
    EXPECT_EQ(light.Intensity(), 1.0f);
}

}  // namespace
