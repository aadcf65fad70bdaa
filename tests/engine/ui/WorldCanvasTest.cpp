// World canvases in the draw list: placement, billboards, separation from the screen's list,
// and taps through the camera ray.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace ui_test {
namespace {

using namespace engine;
using namespace engine::ui;

class WorldCanvasTest : public UiTest {
protected:
    UiDrawList list;

    ~WorldCanvasTest() override { Canvas::SetWorldRayFunction(nullptr); }

    // A 200x100 canvas at 0.01 (2 x 1 world units) under `parent` with one full-size image.
    Canvas& Bubble(Transform* parent, glm::vec3 localPosition, Image** image = nullptr) {
        Canvas& c = CreateWorldCanvas(world, {200.0f, 100.0f}, 0.01f, parent, localPosition);
        RectTransform& r = CreateUiObject("Fill", *c.Rect(), {200.0f, 100.0f});
        Image& img = r.GetObject().AddComponent<Image>();
        img.SetColor(Color::Green());
        if (image) *image = &img;
        return c;
    }

    void Build() {
        Frames(1);
        Canvas::BuildAllDrawLists(world, list);
    }

    // World positions of a canvas's vertices as the renderer would place them for a camera
    // whose right, up and forward are the world axes.
    glm::vec3 Placed(const UiWorldVertex& v) const { return v.anchor + v.offset; }
};

TEST_F(WorldCanvasTest, FollowsItsParentInWorldUnitsAndStaysOutOfTheScreenList) {
    SceneObject& table = world.CreateObject("Table");
    table.GetTransform().SetPosition({3.0f, 0.0f, 5.0f});
    Canvas& bubble = Bubble(&table.GetTransform(), {0.0f, 2.0f, 0.0f});
    Widget("Screen Panel", {50.0f, 50.0f}).GetObject().AddComponent<Image>();
    Build();

    ASSERT_EQ(list.world.canvases.size(), 1u);
    EXPECT_EQ(list.world.canvases[0].position, glm::vec3(3.0f, 2.0f, 5.0f));
    EXPECT_TRUE(list.world.canvases[0].depthTest);
    ASSERT_EQ(list.world.vertices.size(), 4u);
    // Bottom-left and top-right corners: 2 m wide, 1 m high, centred on the canvas object.
    EXPECT_NEAR(glm::distance(Placed(list.world.vertices[0]), glm::vec3(2.0f, 1.5f, 5.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(Placed(list.world.vertices[2]), glm::vec3(4.0f, 2.5f, 5.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(list.vertices.size(), 4u) << "only the overlay panel is in the screen list";
    EXPECT_EQ(bubble.GetTransform().LocalScale(), glm::vec3(0.01f)) << "the screen never resizes a world canvas";

    table.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    Build();
    ASSERT_EQ(list.world.canvases.size(), 1u);
    EXPECT_EQ(list.world.canvases[0].position, glm::vec3(-1.0f, 2.0f, 0.0f));
    EXPECT_NEAR(glm::distance(Placed(list.world.vertices[0]), glm::vec3(-2.0f, 1.5f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(WorldCanvasTest, FixedCanvasKeepsItsRotationAndABillboardDropsIt) {
    // Lying flat on the floor: canvas x along world x, canvas y along world z.
    Canvas& floor = Bubble(nullptr, {0.0f, 0.0f, 0.0f});
    floor.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Build();
    ASSERT_EQ(list.world.vertices.size(), 4u);
    glm::vec3 topRight = Placed(list.world.vertices[2]);
    EXPECT_NEAR(std::abs(topRight.z), 0.5f, 1e-4f);
    EXPECT_NEAR(topRight.y, 0.0f, 1e-4f);
    EXPECT_EQ(list.world.vertices[2].billboard, 0.0f);

    floor.SetBillboard(true);
    Build();
    ASSERT_EQ(list.world.vertices.size(), 4u);
    // Offsets in camera axes: scaled canvas units, whatever the canvas's own rotation.
    EXPECT_NEAR(glm::distance(list.world.vertices[2].offset, glm::vec3(1.0f, 0.5f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(list.world.vertices[2].billboard, 1.0f);
}

TEST_F(WorldCanvasTest, TextFillsAndAlphaGroupsWorkAsOnTheScreen) {
    Image* fill = nullptr;
    Canvas& c = Bubble(nullptr, {}, &fill);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(0.5f);
    RectTransform& label = CreateUiObject("Label", *c.Rect(), {200.0f, 100.0f});
    Text& text = label.GetObject().AddComponent<Text>();
    text.SetText("x2");
    text.SetFontSize(40.0f);
    c.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Build();

    ASSERT_GE(list.world.vertices.size(), 12u) << "a half-width fill quad and two glyph quads";
    EXPECT_NEAR(Placed(list.world.vertices[2]).x, 0.0f, 1e-4f) << "the fill ends half-way";
    int glyphs = 0;
    for (const UiWorldVertex& v : list.world.vertices) {
        EXPECT_NEAR(v.color.a, 0.5f, 1e-4f);
        glyphs += v.kind == float(UiWorldVertexKind::Glyph) ? 1 : 0;
    }
    EXPECT_EQ(glyphs, 8);
    EXPECT_EQ(list.world.commands.size(), 1u) << "plain colour and glyphs share one run";
    ASSERT_NE(list.font, nullptr);
}

TEST_F(WorldCanvasTest, TapsReachAWorldCanvasOnlyWhenItReceivesThem) {
    Image* fill = nullptr;
    Canvas& c = Bubble(nullptr, {0.0f, 0.0f, 4.0f}, &fill);
    Build();
    // A camera ray straight down +z from wherever the point is, in metres from the origin.
    Canvas::SetWorldRayFunction([](World&, glm::vec2 p, glm::vec3& origin, glm::vec3& direction) {
        origin = glm::vec3((p - glm::vec2(540.0f, 960.0f)) / 100.0f, 0.0f);
        direction = {0.0f, 0.0f, 1.0f};
        return true;
    });
    glm::vec2 onBubble{540.0f + 90.0f, 960.0f + 40.0f}, beside{540.0f + 110.0f, 960.0f};
    EXPECT_EQ(EventSystem::Raycast(world, onBubble), nullptr) << "taps pass world canvases by default";
    c.SetReceivesTaps(true);
    EXPECT_EQ(EventSystem::Raycast(world, onBubble), fill);
    EXPECT_EQ(EventSystem::Raycast(world, beside), nullptr);
    Image& panel = Widget("Overlay", {400.0f, 400.0f}).GetObject().AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast(world, onBubble), &panel) << "the overlay lies over the world";
    Canvas::SetWorldRayFunction(nullptr);
    panel.GetObject().SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(world, onBubble), nullptr) << "no camera, no ray";
}

}  // namespace
}  // namespace ui_test
