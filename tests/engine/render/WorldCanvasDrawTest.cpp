// World canvases drawn with the scene camera: placement, billboards, depth modes, batching.

#include <gtest/gtest.h>

#include <string>

#include "UiRenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;
using engine::ui::Canvas;

class WorldCanvasDrawTest : public UiRenderTest {
protected:
    // A 100x100 canvas at 0.01 (1 m square) filled with one green image.
    Canvas& Square(Transform* parent, glm::vec3 localPosition, Color color = Color::Green()) {
        // 100 units * 0.01 = 1 m. The fill covers the whole canvas, so its green edge shows where
        // the canvas ends.
        Canvas& c = ui::CreateWorldCanvas(world, {100.0f, 100.0f}, 0.01f, parent, localPosition);
        ui::RectTransform& r = ui::CreateUiObject("Fill", *c.Rect(), {100.0f, 100.0f});
        r.GetObject().AddComponent<ui::Image>().SetColor(color);
        return c;
    }
    static bool Green(Rgba p) { return p[1] > 200 && p[0] < 40 && p[2] < 40; }
    // Accepts a much darker red than Green() does green, so a shaded wall still passes.
    static bool Red(Rgba p) { return p[0] > 100 && p[1] < 40; }
    // Only x and y of the projected point are used. The result is whatever was drawn at that
    // pixel, which may be something nearer to the camera than the point itself.
    Rgba At(const Image& image, const Camera& camera, glm::vec3 world) {
        glm::vec3 s = camera.WorldToScreenPoint(world);
        return image.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(WorldCanvasDrawTest, DrawsWhereTheCameraProjectsItAndFollowsItsParent) {
    Camera& camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    SceneObject& table = world.CreateObject("Table");
    table.GetTransform().SetPosition({1.5f, 0, 0});
    // The local offset adds to the table's position: (1.5, 0, 0) + (0, 1, 0) = (1.5, 1, 0).
    Square(&table.GetTransform(), {0, 1, 0});
    Image image = DrawFrameWithUi();
    EXPECT_TRUE(Green(At(image, camera, {1.5f, 1.0f, 0}))) << "at the parent plus its offset";
    EXPECT_TRUE(Green(At(image, camera, {1.5f + 0.4f, 1.0f + 0.4f, 0}))) << "1 m square";
    // The square reaches 0.5 m from its centre, so 0.4 is inside and 0.6 outside.
    EXPECT_FALSE(Green(At(image, camera, {1.5f + 0.6f, 1.0f, 0})));
    EXPECT_FALSE(Green(image.Pixel(kWidth / 2, kHeight / 2)));

    // Only the table moves. The canvas must follow through its parent, and its old place must be
    // empty.
    table.GetTransform().SetPosition({-1.5f, 0, 0});
    image = DrawFrameWithUi();
    EXPECT_TRUE(Green(At(image, camera, {-1.5f, 1.0f, 0})));
    EXPECT_FALSE(Green(At(image, camera, {1.5f, 1.0f, 0})));
    // The fixture's own overlay canvas exists as well but is not counted as a world canvas.
    EXPECT_EQ(renderer_->LastFrame().worldCanvases, 1);
    EXPECT_FALSE(log.Count(LogLevel::Error));
}

TEST_F(WorldCanvasDrawTest, AnEdgeOnCanvasVanishesUnlessItFacesTheCamera) {
    Camera& camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    Canvas& c = Square(nullptr, {0, 0, 0});
    c.GetTransform().SetEulerAngles({0, 90, 0});  // seen exactly edge-on
    Image image = DrawFrameWithUi();
    EXPECT_FALSE(Green(At(image, camera, {0, 0, 0})));
    // The 90-degree turn is not undone here, so the square can only become visible by facing the
    // camera.
    c.SetBillboard(true);
    image = DrawFrameWithUi();
    EXPECT_TRUE(Green(At(image, camera, {0, 0, 0})));
    EXPECT_TRUE(Green(At(image, camera, {0.4f, 0.4f, 0})));
    EXPECT_FALSE(Green(At(image, camera, {0.6f, 0, 0})));
}

TEST_F(WorldCanvasDrawTest, ADepthTestedCanvasHidesBehindAWallAndAnOnTopCanvasDoesNot) {
    Camera& camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    SceneObject& wall = world.CreateObject("Wall");
    // The wall stands at z = 0, between the camera at z = -6 and the two canvases at z = 1.
    wall.GetTransform().SetLocalScale({6, 6, 0.2f});
    wall.AddComponent<MeshRenderer>(PrimitiveType::Box, std::make_shared<Material>("Red", Color::Red()));
    Canvas& behind = Square(nullptr, {-1, 0, 1});
    Canvas& onTop = Square(nullptr, {1, 0, 1});
    onTop.SetDepthTest(false);
    Square(nullptr, {0, 1.5f, -1});  // in front of the wall: visible either way
    Image image = DrawFrameWithUi();
    EXPECT_TRUE(Red(At(image, camera, {-1, 0, 1}))) << "hidden behind the wall";
    EXPECT_TRUE(Green(At(image, camera, {1, 0, 1}))) << "drawn on top";
    EXPECT_TRUE(Green(At(image, camera, {0, 1.5f, -1})));
    // Switching only the depth test on the canvas that was hidden shows that this setting, not its
    // place, decides the result.
    behind.SetDepthTest(false);
    image = DrawFrameWithUi();
    EXPECT_TRUE(Green(At(image, camera, {-1, 0, 1})));
}

TEST_F(WorldCanvasDrawTest, NearerCanvasesBlendOverFartherOnes) {
    Camera& camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    // Built near first, so only back-to-front sorting puts the far one underneath.
    Square(nullptr, {0, 0, -1}, Color(0, 0, 1, 0.5f));
    // Half-transparent blue over red gives 0.5 * 255, about 128, in each channel. If the red were
    // drawn last, this mix could not come out.
    Square(nullptr, {0, 0, 1}, Color::Red());
    Image image = DrawFrameWithUi();
    // Both squares are centred on the camera's axis, so this point projects to a pixel that both
    // cover.
    Rgba p = At(image, camera, {0, 0, -1});
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_NEAR(p[2], 128, 3);
}

// Text plus a radially filled image per canvas, in both depth modes: the draw calls of world
// canvases stay one per depth mode however many there are.
TEST_F(WorldCanvasDrawTest, ManyCanvasesTakeOneDrawPerDepthMode) {
    MakeCamera({0, 5, -12}, {0, 0, 0});
    // Each call adds canvases to those already in the world and returns the draw count of the next
    // frame, so the totals grow from call to call.
    auto drawsFor = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Spreads the canvases over eight columns, with rows upward and three depths: i = 10
            // lands at (-2, 1, 2).
            Canvas& c = Square(nullptr, {float(i % 8) - 4.0f, float(i / 8), float(i % 3)});
            c.SetBillboard(i % 2 == 0);
            // Every fourth canvas (i = 3, 7, ...) ignores depth, so even the batch of four holds
            // both modes.
            c.SetDepthTest(i % 4 != 3);
            // Child 0 is the "Fill" object that Square() made; the label is added after it.
            auto& fill = *c.GetTransform().Children()[0]->Owner().GetComponent<ui::Image>();
            fill.SetFillMethod(ui::FillMethod::Radial360);
            fill.SetFillAmount(0.7f);
            ui::RectTransform& label = ui::CreateUiObject("Label", *c.Rect(), {100.0f, 40.0f});
            auto& text = label.GetObject().AddComponent<ui::Text>();
            text.SetText("x" + std::to_string(i));
            text.SetFontSize(30.0f);
        }
        DrawFrameWithUi();
        return renderer_->LastFrame().worldCanvasDraws;
    };
    // Canvases 0 to 2 share the depth-tested draw and canvas 3 takes the on-top one.
    EXPECT_EQ(drawsFor(4), 2);
    EXPECT_EQ(renderer_->LastFrame().worldCanvases, 4);
    EXPECT_EQ(drawsFor(36), 2);
    // 4 + 36 = 40 canvases, still in two draws.
    EXPECT_EQ(renderer_->LastFrame().worldCanvases, 40);
}

}  // namespace
}  // namespace render_test
