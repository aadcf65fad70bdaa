// Particle bursts inside the UI, drawn in the UI pass at their rectangle.

#include <gtest/gtest.h>

#include "UiRenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/UiParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiObjects.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;

// Gives a motionless 40-unit yellow particle that neither fades nor expires within the few frames
// a test draws, so pixel checks do not depend on the frame count. With playOnEnable off, nothing
// shows before Play().
ParticleSettings StillYellow() {
    ParticleSettings s;
    s.playOnEnable = false;
    s.speed = 0.0f;
    s.size = 40.0f;
    s.lifetime = 10.0f;
    s.fadeOut = false;
    s.color = Color(1, 1, 0);
    return s;
}

class UiParticleTest : public UiRenderTest {};

TEST_F(UiParticleTest, BurstDrawsInsideItsRectAndStopsAndRestarts) {
    // A dark panel with the effect on a child rect on top of it.
    UiRect("Panel", {240, 120}, {120, 120}).GetObject().AddComponent<ui::Image>().SetColor(Color(0.2f, 0.2f, 0.2f));
    auto& fx = UiRect("Sparkle", {240, 120}, {80, 80}).GetObject().AddComponent<UiParticleSystem>(
        StillYellow(), std::vector<ParticleBurst>{{0.0f, 3}});
    const Rgba panel = DrawFrameWithUi().Pixel(240, 120);
    // 0.2 * 255 = 51: the panel shows through untouched while the effect is idle.
    EXPECT_EQ(panel[0], 51);
    EXPECT_EQ(fx.AliveCount(), 0u) << "not playing on enable";

    fx.Play();
    Image frame = DrawFrameWithUi();
    Rgba lit = frame.Pixel(240, 120);
    // Bounds instead of exact values leave room for the soft dot's falloff and the panel's 0.2
    // blue beneath it.
    EXPECT_GT(lit[0], 240);
    EXPECT_GT(lit[1], 240);
    EXPECT_LT(lit[2], 60);
    // The particle reaches 20 units from its centre, so y = 150 misses it but still lies on the
    // panel, which ends at 180.
    EXPECT_EQ(frame.Pixel(240, 150), panel) << "outside the 40-unit particle";
    // An offset of (18, 18) is inside the 40-unit square but about 25.5 from the centre, beyond
    // the dot's radius of 20.
    EXPECT_EQ(frame.Pixel(240 + 18, 120 + 18), panel) << "the built-in soft dot is round";
    // The panel's left edge is at 240 - 60 = 180, so x = 160 shows the black background.
    EXPECT_EQ(frame.Pixel(160, 120), (Rgba{0, 0, 0, 255}));

    // The particles live for ten seconds, so they can only be gone from the next frame because
    // Stop(true) removed them.
    fx.Stop(true);
    EXPECT_EQ(DrawFrameWithUi().Pixel(240, 120), panel);
    fx.Play();
    EXPECT_GT(DrawFrameWithUi().Pixel(240, 120)[1], 240) << "a restart bursts again";

    // Moving the rect carries the particles with it.
    fx.GetObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({-80, 0});
    // Anchored positions count from the screen centre: 160 - 80 puts the effect at x = 80, and the
    // old place shows the bare panel again.
    frame = DrawFrameWithUi();
    EXPECT_GT(frame.Pixel(80, 120)[1], 240);
    EXPECT_EQ(frame.Pixel(240, 120), panel);
    EXPECT_FALSE(log.Count(LogLevel::Error));
}

TEST_F(UiParticleTest, GraphicColourTintsTheParticles) {
    auto& fx = UiRect("Sparkle", {160, 120}, {80, 80}).GetObject().AddComponent<UiParticleSystem>(
        StillYellow(), std::vector<ParticleBurst>{{0.0f, 1}});
    fx.SetColor(Color(1, 0, 0));
    fx.SetSprite("");  // plain squares
    fx.Play();
    Image frame = DrawFrameWithUi();
    // Yellow times red is (1, 0, 0), so the particle's green must vanish completely.
    EXPECT_EQ(frame.Pixel(160, 120), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.Pixel(160 + 19, 120 + 19), (Rgba{255, 0, 0, 255})) << "a square reaches its corners";
}

}  // namespace
}  // namespace render_test

namespace {

using namespace engine;
using namespace engine::render;

// The simulation side, headless.
class UiParticleSimulationTest : public testing_support::WorldTest {
protected:
    // Screen holds static state. The size has to be set before Make() builds a canvas on it.
    UiParticleSimulationTest() {
        ui::Screen::Reset();
        ui::Screen::SetSize({1080.0f, 1920.0f});
    }
    // Resets the static screen again so that this size does not leak into later tests.
    ~UiParticleSimulationTest() override { ui::Screen::Reset(); }

    UiParticleSystem& Make(const ParticleSettings& settings) {
        ui::Canvas& canvas = ui::CreateCanvas(world);
        ui::RectTransform& rect = ui::CreateUiObject("Fx", *canvas.Rect(), {200, 100});
        rect.SetPivot({0, 0});  // the rect's centre is then (100, 50) in its own units
        return rect.GetObject().AddComponent<UiParticleSystem>(settings, std::vector<ParticleBurst>{{0.0f, 20}});
    }
};

TEST_F(UiParticleSimulationTest, EmitsFromTheRectCentreInTheScreenPlane) {
    ParticleSettings s;
    s.speed = 100.0f;
    s.lifetime = 5.0f;
    UiParticleSystem& fx = Make(s);
    EXPECT_FALSE(fx.RaycastTarget());
    // Make() never calls Play(): with the default playOnEnable, adding the component fires the
    // burst of 20 at once.
    ASSERT_EQ(fx.AliveCount(), 20u) << "plays on enable";
    for (const Particle& p : fx.Particles()) {
        // No frame has run since the burst, so the particles have a speed but have not yet left
        // the centre.
        EXPECT_EQ(p.position, glm::vec3(100, 50, 0));
        EXPECT_EQ(p.velocity.z, 0.0f);
        EXPECT_NEAR(glm::length(p.velocity), 100.0f, 1e-3f);
    }
    fx.GetObject().SetActive(false);
    EXPECT_EQ(fx.AliveCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(UiParticleSimulationTest, UnscaledTimeKeepsMovingWhileTheGameIsPaused) {
    ParticleSettings s;
    s.speed = 60.0f;
    s.lifetime = 5.0f;
    UiParticleSystem& fx = Make(s);
    // The time scale is global. The checks below are EXPECTs, which do not leave the test, so the
    // line restoring 1 is reached even when one fails.
    Time::SetTimeScale(0.0f);
    glm::vec3 start = fx.Particles()[0].position;
    Frames(10);
    EXPECT_EQ(fx.Particles()[0].position, start) << "scaled time stands still";
    fx.SetUseUnscaledTime(true);
    Frames(10);
    EXPECT_NEAR(glm::length(fx.Particles()[0].position - start), 10.0f, 0.01f) << "60 units/s for 1/6 s";
    Time::SetTimeScale(1.0f);

    // Make() supplies a single burst, index 0, so index 4 must be reported as an error.
    fx.SetBurstCount(4, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "burst 4 does not exist"));
}

}  // namespace
