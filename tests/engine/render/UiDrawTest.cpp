// Hand-built UI draw lists drawn over the frame.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ui/UiDrawList.h"

namespace render_test {
namespace {

using namespace engine;
using namespace engine::render;
using engine::ui::UiDrawCommand;
using engine::ui::UiDrawList;
using engine::ui::UiTexture;

// Appends a quad (x0, y0)-(x1, y1) as its own command.
UiDrawCommand& AddQuad(UiDrawList& list, glm::vec2 a, glm::vec2 b, glm::vec4 color, UiTexture texture = UiTexture::White,
                       glm::vec2 uvA = {0, 0}, glm::vec2 uvB = {1, 1}) {
    // Taken before the vertices are added, so the indices below count from this quad's first
    // corner: for a second quad base is 4 and the indices are 4, 5, 6 and 4, 6, 7. The corners run
    // from a along the top edge to b and back along the bottom.
    auto base = static_cast<uint32_t>(list.vertices.size());
    list.vertices.push_back({{a.x, a.y}, {uvA.x, uvA.y}, color});
    list.vertices.push_back({{b.x, a.y}, {uvB.x, uvA.y}, color});
    list.vertices.push_back({{b.x, b.y}, {uvB.x, uvB.y}, color});
    list.vertices.push_back({{a.x, b.y}, {uvA.x, uvB.y}, color});
    UiDrawCommand cmd;
    cmd.texture = texture;
    // Also read before the insert, so it is 0 for the first quad and 6 for the second.
    cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
    cmd.indexCount = 6;
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back(cmd);
    // The reference points into the vector, so the next AddQuad may invalidate it; set clip or
    // sprite before adding another quad.
    return list.commands.back();
}

// Lends its own draw list to the renderer for the length of a test. The renderer is given a
// pointer, so quads added after SetUp are drawn without setting the list again.
class UiDrawTest : public RenderTest {
protected:
    UiDrawList list;
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // With the list's screen as large as the frame, one UI unit is one pixel and the tests can
        // use pixel positions.
        list.screenSize = {float(kWidth), float(kHeight)};
        renderer_->SetUiDrawList(&list);
    }
    void TearDown() override {
        // Takes the list back while the renderer still exists. After a skipped SetUp there is no
        // renderer, hence the check.
        if (renderer_) renderer_->SetUiDrawList(nullptr);
        RenderTest::TearDown();
    }
};

TEST_F(UiDrawTest, QuadCoversExactlyItsRectangle) {
    AddQuad(list, {40, 30}, {120, 90}, {0, 1, 0, 1});
    Image image = DrawFrame();
    const Rgba green{0, 255, 0, 255}, black{0, 0, 0, 255};
    struct Probe {
        int x, y;
        Rgba expected;
    };
    // The far edges are exclusive: the quad from 40 to 120 fills x 40 to 119, and 30 to 90 fills y
    // 30 to 89. Each edge is probed on both sides.
    for (Probe p : {Probe{40, 30, green}, Probe{119, 89, green}, Probe{80, 60, green}, Probe{39, 60, black},
                    Probe{120, 60, black}, Probe{80, 29, black}, Probe{80, 90, black}})
        EXPECT_EQ(image.Pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
    EXPECT_EQ(renderer_->DrawCallsLastFrame(), 1);
}

TEST_F(UiDrawTest, HalfWidthFillCoversTheLeftHalf) {
    AddQuad(list, {0, 0}, {kWidth / 2.0f, float(kHeight)}, {0, 0, 1, 1});
    Image image = DrawFrame();
    int blue = 0;
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; ++x) blue += image.Pixel(x, y)[2] == 255 ? 1 : 0;
    // Rounds up to the number of rows visited: (240 + 6) / 7 = 35, for y = 0, 7, ... 238. Half of
    // each row is blue, so 35 * 320 / 2 = 5600 pixels are expected.
    int rows = (kHeight + 6) / 7;
    EXPECT_EQ(blue, rows * kWidth / 2);
    EXPECT_EQ(image.Pixel(kWidth / 2 - 1, 10)[2], 255);
    EXPECT_EQ(image.Pixel(kWidth / 2, 10)[2], 0);
}

TEST_F(UiDrawTest, AlphaBlendsOverTheSceneAndLaterCommandsDrawOnTop) {
    AddQuad(list, {0, 0}, {100, 100}, {1, 0, 0, 1});
    AddQuad(list, {50, 50}, {150, 150}, {0, 0, 1, 0.5f});
    Image image = DrawFrame();
    Rgba over = image.Pixel(75, 75);
    // Half of the red below remains and half of the blue is added: 255 * 0.5 = 127.5 each, with 2
    // levels of slack for rounding. Had the red quad been drawn last, it would be full red.
    EXPECT_NEAR(over[0], 128, 2);
    EXPECT_NEAR(over[2], 128, 2);
    Rgba alone = image.Pixel(125, 125);
    EXPECT_EQ(alone[0], 0);
    EXPECT_NEAR(alone[2], 128, 2);
}

TEST_F(UiDrawTest, ScissorClipsACommand) {
    UiDrawCommand& cmd = AddQuad(list, {0, 0}, {float(kWidth), float(kHeight)}, {1, 1, 1, 1});
    // The minimum is inside the clip and the maximum outside, so x 100 to 199 and y 50 to 149 are
    // drawn, and (150, 150) stays black.
    cmd.clipMin = {100, 50};
    cmd.clipMax = {200, 150};
    Image image = DrawFrame();
    EXPECT_EQ(image.Pixel(150, 100)[0], 255);
    EXPECT_EQ(image.Pixel(99, 100)[0], 0);
    EXPECT_EQ(image.Pixel(150, 49)[0], 0) << "clip y is measured from the top";
    EXPECT_EQ(image.Pixel(150, 150)[0], 0);
}

TEST_F(UiDrawTest, FontAtlasAlphaShapesTheGlyphColour) {
    ui::FontAtlasImage font;
    font.width = 2;
    font.height = 1;
    font.alpha = {255, 0};  // left texel opaque, right transparent
    font.version = 1;
    // The list holds a pointer to this local, so the changes made to it further down are seen by
    // the next frame.
    list.font = &font;
    // Sample only texel centres so filtering does not blend them.
    AddQuad(list, {0, 0}, {100, 100}, {1, 1, 0, 1}, UiTexture::FontAtlas, {0.25f, 0.5f}, {0.25f, 0.5f});
    // In an atlas two texels wide the centres are at u 0.25 and 0.75. Both corners get the same
    // coordinates, so the whole quad samples a single point.
    AddQuad(list, {100, 0}, {200, 100}, {1, 1, 0, 1}, UiTexture::FontAtlas, {0.75f, 0.5f}, {0.75f, 0.5f});
    Image image = DrawFrame();
    EXPECT_EQ(image.Pixel(50, 50), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(image.Pixel(150, 50), (Rgba{0, 0, 0, 255}));

    // A new version re-uploads the pixels.
    font.alpha = {0, 255};
    font.version = 2;
    image = DrawFrame();
    EXPECT_EQ(image.Pixel(50, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(image.Pixel(150, 50), (Rgba{255, 255, 0, 255}));
}

TEST_F(UiDrawTest, BadListsAreReportedAndSkipped) {
    AddQuad(list, {0, 0}, {100, 100}, {1, 1, 1, 1});
    // The quad has vertices 0 to 3 only, so the command has to be dropped whole instead of drawn
    // with an index outside the list.
    list.indices[2] = 999;  // past the vertices
    Image image = DrawFrame();
    EXPECT_EQ(image.Pixel(10, 10)[0], 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "indices past"));

    // Removes the bad index as well, so the sprite case starts from a valid list.
    list.Clear();
    UiDrawCommand& cmd = AddQuad(list, {0, 0}, {100, 100}, {1, 1, 1, 1}, UiTexture::Sprite);
    cmd.sprite = "no/such/sprite";
    image = DrawFrame();
    EXPECT_EQ(image.Pixel(10, 10)[0], 255) << "a missing sprite draws as plain colour";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no/such/sprite"));
}

}  // namespace
}  // namespace render_test
