/*
 * Builds small scenes of images and canvases and checks the vertices, indices and commands of the
 * resulting draw list. MakeImage puts a rectangle of known size at a known place, Build turns the
 * current scene into a list, and Area sums its triangles, so that fills can be checked by covered
 * surface instead of vertex layout. Widgets are placed with y up from the bottom left, while list
 * positions run y down from the top left of a 1080 x 1920 screen.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine::ui;

namespace {

class DrawListTest : public ui_test::UiTest {
protected:
    // A 200 x 100 image whose lower-left corner is at screen pixel (100, 200).
    Image& MakeImage(RectTransform* parent = nullptr) {
        RectTransform& rt = Widget("Image", {200, 100}, parent);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({100, 200});
        return rt.GetObject().AddComponent<Image>();
    }
    UiDrawList Build() {
        // A new list per call lets a test change the scene and build again without old vertices
        // mixing in.
        UiDrawList list;
        Canvas::BuildAllDrawLists(world, list);
        return list;
    }
    // Total area of the list's triangles, in square pixels.
    static float Area(const UiDrawList& list) {
        float area = 0.0f;
        // Testing i + 2 rather than size() - 2 keeps the unsigned size of an empty list from
        // wrapping round; such a list has area 0.
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            glm::vec2 a = list.vertices[list.indices[i]].position;
            glm::vec2 b = list.vertices[list.indices[i + 1]].position;
            glm::vec2 c = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. The absolute value makes
            // winding irrelevant, but overlapping triangles count twice, so an overlap shows up as
            // too large a sum.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
};

TEST_F(DrawListTest, FillAmountIsHeldInZeroToOne) {
    Image& image = MakeImage();
    // NaN has its own row because it compares false with both bounds, so an ordinary clamp could
    // pass it on; it must become 0, an empty fill.
    const std::pair<float, float> cases[] = {
        {1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {1.0f, 1.0f}};
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_FLOAT_EQ(image.FillAmount(), out) << in;
    }
}

TEST_F(DrawListTest, PlainImageIsOneQuadInTopLeftPixels) {
    Image& image = MakeImage();
    image.SetColor({1, 0, 0, 1});
    UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, UiTexture::White);
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    ASSERT_EQ(list.vertices.size(), 4u);
    // Bottom-left corner (100, 200) in y-up pixels is (100, 1720) from the top-left.
    EXPECT_EQ(list.vertices[0].position, glm::vec2(100, 1720));
    // The opposite corner is at x = 100 + 200 = 300 and y = 1920 - (200 + 100) = 1620. Its v is 0
    // against 1 at the bottom, so v runs downward like y.
    EXPECT_EQ(list.vertices[2].position, glm::vec2(300, 1620));
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 1));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 0));
    EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.screenSize, glm::vec2(1080, 1920));
}

TEST_F(DrawListTest, HalfFilledHorizontalImageCoversHalfTheWidth) {
    Image& image = MakeImage();
    image.SetSprite("ui/bar.png");
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.5f);
    UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, UiTexture::Sprite);
    EXPECT_EQ(list.commands[0].sprite, "ui/bar.png");
    float minX = 1e9f, maxX = -1e9f, maxU = 0.0f;
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(minX, 100);
    // Half of 200 pixels ends at 100 + 100 = 200. The largest u stops at 0.5 too: the sprite is
    // cut off, not squeezed into the smaller quad.
    EXPECT_FLOAT_EQ(maxX, 200);
    EXPECT_FLOAT_EQ(maxU, 0.5f);

    image.SetFillOrigin(FillOrigin::Right);
    list = Build();
    // minX still holds 100 from the first build; without the reset it could not rise to 200, where
    // the right half starts.
    minX = 1e9f;
    for (const UiVertex& v : list.vertices) minX = std::min(minX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 200);

    image.SetFillAmount(0.0f);
    EXPECT_TRUE(Build().indices.empty());
}

TEST_F(DrawListTest, FilledAreaMatchesTheFillAmountForEveryMethod) {
    Image& image = MakeImage();
    const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360};
    for (FillMethod m : methods) {
        // A radial fill has four origins to start from, a linear one two.
        for (int origin = 0; origin < (m == FillMethod::Radial360 ? 4 : 2); ++origin) {
            for (float f : {0.1f, 0.3f, 0.5f, 0.8f, 1.0f}) {
                image.SetFillMethod(m);
                image.SetFillOrigin(origin);
                image.SetFillAmount(f);
                // Radial: the swept area of a rectangle is not linear in the angle except at
                // quarter turns, so compare the radial fill only there.
                if (m == FillMethod::Radial360 && f != 0.5f && f != 1.0f) continue;
                // For 0.3 the expected area is 200 * 100 * 0.3 = 6000 square pixels; the 0.5
                // allowance absorbs rounding.
                EXPECT_NEAR(Area(Build()), 200 * 100 * f, 0.5f) << static_cast<int>(m) << " " << origin << " " << f;
            }
        }
    }
}

TEST_F(DrawListTest, RadialFillStaysInsideTheRectangleAndGrowsWithTheAmount) {
    Image& image = MakeImage();
    image.SetFillMethod(FillMethod::Radial360);
    float previous = 0.0f;
    // Keep the amounts in rising order, because each area must exceed the one before. With
    // previous starting at 0, even 0.05 has to draw something.
    for (float f : {0.05f, 0.2f, 0.4f, 0.6f, 0.9f, 0.99f}) {
        image.SetFillAmount(f);
        UiDrawList list = Build();
        for (const UiVertex& v : list.vertices) {
            EXPECT_GE(v.position.x, 100 - 1e-3f);
            EXPECT_LE(v.position.x, 300 + 1e-3f);
            EXPECT_GE(v.position.y, 1620 - 1e-3f);
            EXPECT_LE(v.position.y, 1720 + 1e-3f);
        }
        float area = Area(list);
        EXPECT_GT(area, previous) << f;
        previous = area;
    }
    // A fill of 0.99 must still leave a gap, so the last area stays below 20000.
    EXPECT_LT(previous, 200 * 100);
}

TEST_F(DrawListTest, AlphaGroupsMultiplyDownTheSubtree) {
    RectTransform& outer = Widget("Outer", {500, 500});
    RectTransform& inner = Widget("Inner", {500, 500}, &outer);
    outer.GetObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    CanvasGroup& innerGroup = inner.GetObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.4f);
    Image& image = MakeImage(&inner);
    image.SetColor({1, 1, 1, 0.5f});
    Image& outside = MakeImage();  // not under any group

    UiDrawList list = Build();
    // Outer and Inner carry no graphic, so the eight vertices are two quads: image first, then
    // outside from vertex 4.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_NEAR(list.vertices[0].color.a, 0.5f * 0.4f * 0.5f, 1e-6f);
    EXPECT_NEAR(list.vertices[4].color.a, 1.0f, 1e-6f);

    innerGroup.SetIgnoreParentGroups(true);
    // Without the outer 0.5 the product is 0.4 * 0.5 = 0.2; the inner group's own alpha still
    // counts.
    EXPECT_NEAR(Build().vertices[0].color.a, 0.4f * 0.5f, 1e-6f);

    // A fully transparent group draws nothing; an inactive object draws nothing.
    innerGroup.SetAlpha(0.0f);
    // The four vertices left belong to outside.
    EXPECT_EQ(Build().vertices.size(), 4u);
    outside.GetObject().SetActive(false);
    EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(DrawListTest, CanvasesDrawBySortOrderAndChildrenBackToFront) {
    Image& first = MakeImage();
    first.SetSprite("a");
    Image& second = MakeImage();
    second.SetSprite("b");
    Canvas& top = CreateCanvas(world, "Top");
    top.SetSortOrder(5);
    RectTransform& topRect = CreateUiObject("TopImage", *top.Rect());
    topRect.GetObject().AddComponent<Image>().SetSprite("c");
    // Order 10 puts this canvas after Top with its 5, so c is drawn first although it was created
    // last.
    canvas.SetSortOrder(10);

    UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].sprite, "c");
    EXPECT_EQ(list.commands[1].sprite, "a");
    EXPECT_EQ(list.commands[2].sprite, "b");
    // Two quads of six indices come before b, hence 12.
    EXPECT_EQ(list.commands[2].firstIndex, 12u);
}

}  // namespace
