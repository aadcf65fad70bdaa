// Textured materials drawn: the built-in chevrons scrolling along a ribbon with the game clock,
// see-through texels showing what lies under them, and textures that cannot be loaded.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshRibbon.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;

int CountPixels(const Image& image, bool (*test)(const Rgba&)) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += test(image.Pixel(x, y)) ? 1 : 0;
    return count;
}

int DifferentPixels(const Image& a, const Image& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) count += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    return count;
}

class TexturedMaterialTest : public RenderTest {
protected:
    // Draws a frame at game time `time` (the clock held still in between).
    Image DrawAt(double time) {
        world.Clock().timeScale = 0.0f;
        world.Clock().time = time;
        return DrawFrame();
    }
};

TEST_F(TexturedMaterialTest, ChevronsScrollAlongTheRibbonWithTheClockAndTheFloorShowsThroughTheBand) {
    MakeCamera({0, 6, -3}, {0, 0, 0.5f});
    // The ribbon's mesh is made before the floor's, so only the textured-last order keeps the
    // floor from being hidden behind the see-through texels.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    BuildGroundRibbon(std::vector<glm::vec3>{{0, 0.05f, -2}, {0, 0.05f, 3}}, 2.0f, vertices, indices);
    auto ribbonMesh = std::make_shared<Mesh>("Ribbon", vertices, indices);
    ribbonMesh->SetDoubleSided(true);
    auto chevrons = std::make_shared<Material>("Chevrons");
    chevrons->SetTexture(std::string(kChevronsTexture));
    chevrons->SetFloat(kScrollSpeedProperty, 1.0f);
    auto& ribbon = world.CreateObject("Ribbon").AddComponent<MeshRenderer>();
    ribbon.SetMesh(ribbonMesh);
    ribbon.SetMaterial(chevrons);
    ribbon.SetFloat(kScrollingScaleProperty, 5.0f);  // one tile a metre
    auto& floor = world.CreateObject("Floor").AddComponent<MeshRenderer>();
    floor.SetMesh(Mesh::MakePrimitive(PrimitiveType::Plane));
    floor.SetMaterial(std::make_shared<Material>("Red", Color::Red()));

    const Image start = DrawAt(0.0);
    const Image half = DrawAt(0.5);
    const Image whole = DrawAt(1.0);
    EXPECT_GT(CountPixels(start, [](const Rgba& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }), 100)
        << "white chevrons";
    EXPECT_GT(CountPixels(start, [](const Rgba& p) { return p[0] > 200 && p[1] > 40 && p[1] < 120 && p[2] > 40 && p[2] < 120; }),
              100)
        << "the faint band over the red floor";
    int dark = 0;  // down the middle of the ribbon, the red floor (or a white chevron) everywhere
    for (int y = kHeight / 3; y < kHeight * 3 / 4; ++y) dark += start.Pixel(kWidth / 2, y)[0] < 200 ? 1 : 0;
    EXPECT_EQ(dark, 0) << "the clear colour shows through the see-through texels";
    EXPECT_GT(DifferentPixels(start, half), 300) << "half a tile later the chevrons have moved";
    EXPECT_EQ(DifferentPixels(start, whole), 0) << "a whole tile later they are back where they started";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TexturedMaterialTest, ATextureThatCannotBeLoadedIsLoggedOnceAndDrawsPlainColour) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto missing = std::make_shared<Material>("Missing", Color::Green());
    missing->SetTexture("no/such/texture");
    SceneObject& box = world.CreateObject("Box");
    box.AddComponent<MeshRenderer>(PrimitiveType::Box, missing);
    DrawFrame();
    const Image image = DrawFrame();
    const Rgba centre = image.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[1], 100);
    EXPECT_LT(centre[0], 40);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "texture 'no/such/texture' cannot be loaded"));
}

}  // namespace
}  // namespace render_test
