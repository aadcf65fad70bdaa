// Pixels of small fixture scenes drawn off-screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;

// Draws small scenes off-screen and checks single pixels, draw calls and the renderer's per-frame
// counts. A typical test places a camera, adds shapes through AddBox, draws a frame, changes one
// thing and draws again, since a change shows only in the next frame. Drawing also sets the
// camera's pixel size, so world points are projected after a first DrawFrame, and ReadPixels then
// returns that same frame. AddBox names its object "Box" whatever the primitive, and the reference
// it returns belongs to the world. The last test repeats the red box on a GLES window.
MeshRenderer& AddBox(World& world, const glm::vec3& position, std::shared_ptr<Material> material,
                     PrimitiveType type = PrimitiveType::Box) {
    SceneObject& o = world.CreateObject("Box");
    o.GetTransform().SetPosition(position);
    return o.AddComponent<MeshRenderer>(type, std::move(material));
}

TEST_F(RenderTest, RedBoxInFrontOfTheCameraIsRedAtTheCentreOnly) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    AddBox(world, {0, 0, 0}, std::make_shared<Material>("Red", Color::Red()));
    Image image = DrawFrame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    Rgba centre = image.Pixel(kWidth / 2, kHeight / 2);
    // Lighting keeps the face below full red, so the test asks for a clear lead over the other
    // channels and not for 255.
    EXPECT_GT(centre[0], 150) << "centre pixel should be red";
    EXPECT_LT(centre[1], 40);
    EXPECT_LT(centre[2], 40);
    EXPECT_EQ(image.Pixel(5, 5), (Rgba{0, 0, 0, 255})) << "the corner shows the clear colour";
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 1);
    EXPECT_FALSE(log.Count(LogLevel::Error));
}

TEST_F(RenderTest, BoxDrawsWhereWorldToScreenSaysAndMovesWithItsTransform) {
    Camera& camera = MakeCamera({0, 3, -6}, {0, 0, 0});
    MeshRenderer& box = AddBox(world, {1.5f, 0, 0}, std::make_shared<Material>("Green", Color::Green()));
    DrawFrame();  // sets the camera's pixel size
    glm::vec3 screen = camera.WorldToScreenPoint({1.5f, 0, 0});
    Image image = renderer_->ReadPixels();
    // The projected point serves directly as a pixel position, which is the agreement under test:
    // the box must be green where the camera says it is.
    Rgba at = image.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_GT(at[1], 100);
    EXPECT_LT(at[0], 40);

    box.GetTransform().SetPosition({-1.5f, 0, 0});
    image = DrawFrame();
    // The box now sits on the other side of the view, so the old spot must be back to the clear
    // colour.
    EXPECT_LT(image.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y))[1], 10);
}

TEST_F(RenderTest, AngrinessOverrideReddensOnlyItsRenderer) {
    MakeCamera({0, 0, -6}, {0, 0, 0});
    // Both boxes share this one material, so a value that leaked from the left renderer into it
    // would show on the right box.
    auto grey = std::make_shared<Material>("Grey", Color(0.7f, 0.7f, 0.7f));
    MeshRenderer& left = AddBox(world, {-1.2f, 0, 0}, grey);
    AddBox(world, {1.2f, 0, 0}, grey);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    DrawFrame();
    glm::vec3 l = camera->WorldToScreenPoint({-1.2f, 0, 0});
    glm::vec3 r = camera->WorldToScreenPoint({1.2f, 0, 0});
    Image calm = renderer_->ReadPixels();

    left.SetFloat(kAngrinessProperty, 1.0f);
    Image angry = DrawFrame();
    Rgba calmLeft = calm.Pixel(int(l.x), int(l.y)), angryLeft = angry.Pixel(int(l.x), int(l.y));
    // The bytes are promoted to int before 60 is added, so the sum cannot wrap at 255; green has
    // to drop by more than 60 levels.
    EXPECT_LT(angryLeft[1] + 60, calmLeft[1]) << "green falls as the box turns red";
    EXPECT_GT(angryLeft[0], angryLeft[1] + 100);
    EXPECT_EQ(angry.Pixel(int(r.x), int(r.y)), calm.Pixel(int(r.x), int(r.y))) << "the shared material is untouched";

    // On the material itself it reaches every renderer using it.
    left.ClearFloat(kAngrinessProperty);
    grey->SetFloat(kAngrinessProperty, 1.0f);
    Image both = DrawFrame();
    // The right box never had an override of its own, so its red can come only from the material.
    EXPECT_GT(both.Pixel(int(r.x), int(r.y))[0], both.Pixel(int(r.x), int(r.y))[1] + 100);
}

TEST_F(RenderTest, HundredIdenticalBoxesTakeOneInstancedDraw) {
    MakeCamera({0, 20, -20}, {0, 0, 0});
    auto material = std::make_shared<Material>("Wood", Color(0.6f, 0.4f, 0.2f));
    for (int i = 0; i < 100; ++i) {
        // Lays out a 10 by 10 grid one unit apart, with the column from the remainder and the row
        // from the integer division: i = 37 lands at x = 7 - 5 = 2 and z = 3 - 5 = -2.
        MeshRenderer& r = AddBox(world, {float(i % 10) - 5.0f, 0, float(i / 10) - 5.0f}, material);
        r.SetFloat(kAngrinessProperty, float(i % 3) * 0.5f);  // per-instance colour, same batch
    }
    DrawFrame();
    EXPECT_EQ(renderer_->LastFrame().meshInstances, 100);
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 1);

    // Another mesh and another material each add one batch; shadows add one draw for all.
    AddBox(world, {0, 1, 0}, material, PrimitiveType::Sphere);
    AddBox(world, {0, 2, 0}, std::make_shared<Material>("Other"));
    std::vector<MeshRenderer*> all;
    world.FindAll(all);
    for (MeshRenderer* r : all) r->SetCastShadow(true);
    DrawFrame();
    // The four are the wood boxes, the wood sphere, the box with the other material and the
    // shadows.
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 4);
    // One for each caster: the 100 boxes of the grid and the two shapes added after them.
    EXPECT_EQ(renderer_->LastFrame().shadows, 102);
}

TEST_F(RenderTest, InactiveOrDisabledRenderersAndCulledLayersAreNotDrawn) {
    Camera& camera = MakeCamera({0, 0, -5}, {0, 0, 0});
    MeshRenderer& box = AddBox(world, {0, 0, 0}, std::make_shared<Material>("Red", Color::Red()));
    // Both functions work on the one box and camera of this test, so an undo has to make the box
    // visible again before the next case runs.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    // The layer case leaves the box on layer 5 and only opens the mask again; with all bits set,
    // that layer is drawn like any other.
    std::vector<Case> cases = {
        {"object inactive", [&] { box.GetObject().SetActive(false); }, [&] { box.GetObject().SetActive(true); }},
        {"component disabled", [&] { box.SetEnabled(false); }, [&] { box.SetEnabled(true); }},
        {"layer culled", [&] { box.GetObject().SetLayer(5); camera.SetCullingMask(~(1u << 5)); },
         [&] { camera.SetCullingMask(~0u); }},
        {"mesh removed", [&] { box.SetMesh(nullptr); }, [&] { box.SetMesh(Mesh::Primitive(PrimitiveType::Box)); }},
    };
    for (const Case& c : cases) {
        c.apply();
        Image image = DrawFrame();
        EXPECT_EQ(image.Pixel(kWidth / 2, kHeight / 2)[0], 0) << c.what;
        c.undo();
        image = DrawFrame();
        // Without this check a failed undo would leave the box hidden, and the next case would
        // pass without testing anything.
        EXPECT_GT(image.Pixel(kWidth / 2, kHeight / 2)[0], 150) << c.what << " undone";
    }
}

TEST_F(RenderTest, BackFacesOfClosedMeshesAreCulledAndThePlaneIsDoubleSided) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto red = std::make_shared<Material>("Red", Color::Red());
    struct Case {
        const char* what;
        std::function<void()> build;
        int minRed;  // the front face of a red box, lit, is above 150; its back face about 115
    };
    // Scaling one axis by -1 reverses the winding of the triangles, so the mirrored box shows its
    // back faces, at about 115, if culling ignores the sign of the scale; the bound of 150 catches
    // that. The two planes are turned opposite ways about x, so one of them shows its underside.
    const Case cases[] = {
        {"camera inside a closed sphere sees through it",
         [&] {
             // The sphere is centred on the camera, so the camera sees only its inside. If that
             // were drawn, it would hide the red box behind blue, which the check on the blue
             // channel catches.
             AddBox(world, {0, 0, 0}, red);
             AddBox(world, {0, 0, -5}, std::make_shared<Material>("Blue", Color::Blue()), PrimitiveType::Sphere)
                 .GetTransform()
                 .SetLocalScale(glm::vec3(4.0f));
         },
         150},
        {"a mirrored box shows its front faces",
         [&] { AddBox(world, {0, 0, 0}, red).GetTransform().SetLocalScale({-1, 1, 1}); }, 150},
        {"a plane facing the camera",
         [&] { AddBox(world, {0, 0, 2}, red, PrimitiveType::Plane).GetTransform().SetRotation(Rotation::FromEuler({90, 0, 0})); },
         100},
        {"a plane facing away",
         [&] { AddBox(world, {0, 0, 2}, red, PrimitiveType::Plane).GetTransform().SetRotation(Rotation::FromEuler({-90, 0, 0})); },
         100},
    };
    for (const Case& c : cases) {
        c.build();
        Rgba centre = DrawFrame().Pixel(kWidth / 2, kHeight / 2);
        EXPECT_GT(centre[0], c.minRed) << c.what;
        EXPECT_LT(centre[2], 40) << c.what;
        std::vector<MeshRenderer*> all;
        world.FindAll(all);
        // Clears the shapes at once so the next case starts with the camera alone. The renderers
        // are gathered first, so nothing is destroyed during the search, and each object has a
        // single renderer, so none is destroyed twice.
        for (MeshRenderer* r : all) world.DestroyImmediate(r->GetObject());
    }
}

TEST_F(RenderTest, BlobShadowDarkensTheFloorUnderACaster) {
    Camera& camera = MakeCamera({0, 6, -6}, {0, 0, 0});
    AddBox(world, {0, 0, 0}, std::make_shared<Material>("Floor", Color(0.8f, 0.8f, 0.8f)), PrimitiveType::Plane);
    MeshRenderer& ball = AddBox(world, {0, 1.5f, 0}, std::make_shared<Material>("Ball", Color::Blue()),
                                PrimitiveType::Sphere);
    renderer_->GetLighting().shadowScale = 3.0f;
    DrawFrame();
    // A floor point inside the disc but outside the ball's own silhouette.
    glm::vec3 p = camera.WorldToScreenPoint({0.9f, 0, -0.3f});
    // The ball casts no shadow yet, so this is the plain floor. The point lies about 0.95 from the
    // spot under the ball's centre (0.81 + 0.09 = 0.9, square root 0.95).
    Rgba lit = renderer_->ReadPixels().Pixel(int(p.x), int(p.y));
    ball.SetCastShadow(true);
    Rgba shaded = DrawFrame().Pixel(int(p.x), int(p.y));
    // Compares the same pixel before and after, with camera and ball unmoved, so the shadow alone
    // accounts for the drop of more than 25 levels.
    EXPECT_LT(shaded[0] + 25, lit[0]);
    EXPECT_EQ(renderer_->LastFrame().shadows, 1);
}

TEST_F(RenderTest, ParticlesAreDrawnAsBillboards) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    SceneObject& o = world.CreateObject("Sparks");
    ParticleSettings settings;
    // With no speed the particles stay at the emitter, in the middle of the view; the long
    // lifetime and the missing fade keep them there at full colour for the frame that is read.
    settings.speed = 0.0f;
    settings.size = 1.0f;
    settings.lifetime = 10.0f;
    settings.fadeOut = false;
    settings.color = Color(1, 1, 0);
    // The burst releases 3 particles at time 0, so the first frame already has them all.
    auto& sparks = o.AddComponent<ParticleSystem>(settings, std::vector<ParticleBurst>{{0.0f, 3}});
    Image image = DrawFrame();
    EXPECT_EQ(renderer_->LastFrame().particles, 3);
    Rgba centre = image.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[2], 30);
    sparks.Stop(true);
    // The particles have nearly all of their 10 seconds left, so an empty centre means that
    // Stop(true) removed the live ones and did not just end the emission.
    EXPECT_EQ(DrawFrame().Pixel(kWidth / 2, kHeight / 2)[0], 0);
}

TEST_F(RenderTest, SavePngWritesTheLastFrame) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    // No material is given; the test looks at the file and not at the colours.
    AddBox(world, {0, 0, 0}, nullptr);
    DrawFrame();
    std::filesystem::path path = std::filesystem::temp_directory_path() / "barkeep_render_test.png";
    // A file left by an earlier run would otherwise let the signature check pass even if nothing
    // was written.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer_->SavePng(path.string()));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with a non-text byte followed by the letters PNG, so the comparison begins
    // at offset 1. If the read fails, the buffer stays zero and the check fails too.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // Closed before the removal, since some platforms refuse to delete an open file.
    in.close();
    std::filesystem::remove(path);

    // The folder does not exist, so the write must fail with a false result and a logged error,
    // not an exception.
    EXPECT_FALSE(renderer_->SavePng("/nonexistent-folder/x.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
}

TEST_F(RenderTest, WithoutACameraOnlyTheClearColourAndUiAreDrawn) {
    AddBox(world, {0, 0, 0}, std::make_shared<Material>("Red", Color::Red()));
    Image image = DrawFrame();
    EXPECT_EQ(image.Pixel(kWidth / 2, kHeight / 2), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 0);
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// The same shaders must build for GLES 3.0, the fallback when desktop GL 3.3 is missing.
class GlesRenderTest : public RenderTest {
protected:
    // Hides the base's static function and so has to call it by name: that call starts the display
    // and pins the GL libraries. It also opens a desktop GL window, which is closed before the
    // GLES one takes its place in window_, where the inherited SetUp finds it. The inherited
    // teardown closes it.
    static void SetUpTestSuite() {
        RenderTest::SetUpTestSuite();
        window_.reset();
        engine::render::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.forceGles = true;
        window_ = engine::render::Window::Open(options);
    }
};

TEST_F(GlesRenderTest, DrawsTheSameRedBox) {
    // Without this the test could pass on desktop GL and say nothing about the GLES shaders.
    ASSERT_TRUE(window_->IsGles());
    MakeCamera({0, 0, -5}, {0, 0, 0});
    world.CreateObject("Box").AddComponent<engine::render::MeshRenderer>(
        engine::render::PrimitiveType::Box, std::make_shared<engine::render::Material>("Red", engine::Color::Red()));
    Rgba centre = DrawFrame().Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 150);
    EXPECT_LT(centre[1], 40);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace render_test
