/*
 * Checks how anchors, pivot, anchored position and size delta become screen rectangles, and how a
 * moved transform or a screen point leads back to local values. The fixture's Widget parents to
 * the canvas root unless a panel is given, and results are read through WorldRect, Rect or
 * RectUtil. They are read right after a change with no frame stepped between, so a setter must
 * take effect by the next read.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/core/Transform.h"

using namespace engine::ui;

namespace {

class RectTransformTest : public ui_test::UiTest {};

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect expected;  // world rectangle, screen pixels (y up)
};

// Allows a thousandth of a unit for float rounding; the name tells which table row or step broke.
void ExpectRect(const UiRect& got, const UiRect& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << name;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << name;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << name;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << name;
}

// Parent: a 400 x 200 panel whose lower-left corner is at (100, 300) on the screen.
TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaGiveTheScreenRectangle) {
    RectTransform& panel = Widget("Panel", {400, 200});
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    panel.SetAnchoredPosition({100, 300});

    // In the bottom-right row the anchor is the panel's corner at (500, 300); the anchored
    // position moves the pivot to (475, 310), and half the size taken off gives (450, 300).
    // Between split anchors the size delta is added to the parent's size: margins of (-20, -40)
    // leave 380 x 160.
    const RectCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {275, 390, 50, 20}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20}, {110, 470, 50, 20}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-25, 10}, {50, 20}, {450, 300, 50, 20}},
        {"stretched fully", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 300, 400, 200}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 320, 380, 160}},
        {"stretched horizontally at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 470, 400, 30}},
        {"stretched, pivot off centre, moved", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {105, 305, 390, 190}},
    };
    for (const RectCase& c : cases) {
        RectTransform& child = Widget(c.name, {1, 1}, &panel);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.anchoredPosition);
        child.SetSizeDelta(c.sizeDelta);
        ExpectRect(child.WorldRect(), c.expected, c.name);
        EXPECT_NEAR(child.Rect().width, c.expected.width, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenHeightAndStretchedChildrenFollowTheScreen) {
    Screen::SetSize({540, 960});  // half the reference height: one canvas unit is half a pixel
    RectTransform& full = Widget("Full", {0, 0});
    full.SetAnchors({0, 0}, {1, 1});
    RectTransform& box = Widget("Box", {100, 50});
    box.SetAnchoredPosition({200, 0});

    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    ExpectRect(root.Rect(), {-540, -960, 1080, 1920}, "canvas rect in canvas units");
    ExpectRect(full.WorldRect(), {0, 0, 540, 960}, "stretched child covers the screen");
    // The box keeps its default centre anchor: 270 + 200 * 0.5 = 370 is its centre, and half its
    // scaled width of 50 comes off, giving x = 345.
    ExpectRect(box.WorldRect(), {270 + 100 - 25, 480 - 12.5f, 50, 25}, "box scaled by 0.5");

    canvas.SetScaleMode(CanvasScaleMode::ConstantScale);
    canvas.SetConstantScaleFactor(2.0f);
    ExpectRect(box.WorldRect(), {270 + 400 - 100, 480 - 50, 200, 100}, "constant scale 2");
    ExpectRect(full.WorldRect(), {0, 0, 540, 960}, "stretched child still covers the screen");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& box = Widget("Box", {100, 100});
    box.SetAnchors({0, 0}, {0, 0});
    box.SetAnchoredPosition({200, 300});
    EXPECT_NEAR(box.WorldPosition().x, 200, 1e-3f);
    EXPECT_NEAR(box.WorldPosition().y, 300, 1e-3f);

    box.GetTransform().SetPosition({250, 320, 0});  // as a tween or a SetParent would
    EXPECT_NEAR(box.AnchoredPosition().x, 250, 1e-3f);
    EXPECT_NEAR(box.AnchoredPosition().y, 320, 1e-3f);

    // Re-parenting keeping the world position keeps the screen rectangle.
    RectTransform& panel = Widget("Panel", {300, 300});
    panel.SetAnchoredPosition({-100, 50});
    // Copied first, for the new parent puts the anchor corner elsewhere: the panel's lower-left is
    // (290, 860), so the anchored position has to change to hold the rectangle still.
    UiRect before = box.WorldRect();
    box.GetTransform().SetParent(&panel.GetTransform(), true);
    ExpectRect(box.WorldRect(), before, "after SetParent keeping world position");
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildren) {
    RectTransform& panel = Widget("Panel", {200, 200});
    RectTransform& corner = Widget("Corner", {20, 20}, &panel);
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    panel.SetSizeWithCurrentAnchors(Axis::Horizontal, 400);
    // Point anchors add nothing from the parent, so size delta equals size. The centred panel's
    // right edge moves from 640 to 740, taking the corner widget along.
    EXPECT_FLOAT_EQ(panel.SizeDelta().x, 400);
    ExpectRect(corner.WorldRect(), {540 + 200 - 20, 960 + 100 - 20, 20, 20}, "top-right corner after resize");
}

TEST_F(RectTransformTest, ScreenPointQueries) {
    RectTransform& box = Widget("Box", {100, 50});
    box.SetAnchoredPosition({100, 0});  // centre at (640, 960)
    glm::vec2 local;
    ASSERT_TRUE(RectUtil::ScreenPointToLocalPointInRectangle(box, {660, 970}, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    // The box spans 590 to 690 by 935 to 985, and its upper-right corner still counts as inside;
    // one pixel further does not.
    EXPECT_TRUE(RectUtil::RectangleContainsScreenPoint(box, {690, 985}));
    EXPECT_FALSE(RectUtil::RectangleContainsScreenPoint(box, {691, 960}));
    EXPECT_FALSE(RectUtil::RectangleContainsScreenPoint(box, {640, 986}));

    // Rotated a quarter turn: the long side now runs vertically.
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Half-extents are now 25 by 50, so 45 above the centre is inside and 45 to its right is
    // outside.
    EXPECT_TRUE(RectUtil::RectangleContainsScreenPoint(box, {640, 1005}));
    EXPECT_FALSE(RectUtil::RectangleContainsScreenPoint(box, {685, 960}));
}

}  // namespace
