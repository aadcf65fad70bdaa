/*
 * Checks where grids, vertical and horizontal groups, the size fitter and the safe area put their
 * rectangles. A test sets up a container with children, runs the layout through UpdateLayout or a
 * whole frame, and compares the results. Child positions are read through Offset, from the
 * container's top-left corner with y down, so they follow directly from padding, cell size and
 * spacing.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

using namespace engine::ui;

namespace {

class LayoutTest : public ui_test::UiTest {
protected:
    // A 400 x 300 container whose top-left corner is at screen (100, 1000).
    RectTransform& Container() {
        RectTransform& c = Widget("Container", {400, 300});
        c.SetAnchors({0, 0}, {0, 0});
        c.SetPivot({0, 1});
        // Offset has this corner written into it as 100 and 1000, so change the two together. The
        // top-left pivot also keeps the corner in place when a fitter changes the height.
        c.SetAnchoredPosition({100, 1000});
        return c;
    }
    // Top-left corner of a child relative to the container's top-left, y down.
    static glm::vec2 Offset(const RectTransform& child) {
        UiRect r = child.WorldRect();
        // The rectangle's y is its bottom edge with y up, so the top edge is y + height, and its
        // distance below 1000 is the offset.
        return {r.x - 100, 1000 - (r.y + r.height)};
    }
};

TEST_F(LayoutTest, GridPlacesActiveChildrenInRows) {
    RectTransform& c = Container();
    GridLayoutGroup& grid = c.GetObject().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    // Left is 20 and top is 10, so the first cell starts at (20, 10). With cells of 100 x 50 and
    // gaps of 10 and 5, the next column is 110 further on and the next row 55.
    grid.SetPadding({20, 0, 10, 0});
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(&Widget("Item", {1, 1}, &c));
    items[1]->GetObject().SetActive(false);  // inactive children take no cell
    items[2]->SetPivot({0, 0});              // pivots do not change the cell

    struct Case {
        GridConstraint constraint;
        int count;
        GridCorner corner;
        ChildAlignment alignment;
        std::vector<glm::vec2> expected;  // offsets of items 0, 2, 3, 4
    };
    // UpperRight swaps the columns inside the block, while the block itself stays at the upper
    // left. In the centred case x is 20 + (380 - 210) / 2 = 105 and y is 10 + (290 - 105) / 2 =
    // 102.5. The single fixed row ends at 350 + 100 = 450, past the container's 400: it neither
    // wraps nor shrinks.
    const Case cases[] = {
        // Flexible: (400 - 20 + 10) / 110 = 3 columns.
        {GridConstraint::Flexible, 1, GridCorner::UpperLeft, ChildAlignment::UpperLeft,
         {{20, 10}, {130, 10}, {240, 10}, {20, 65}}},
        {GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, ChildAlignment::UpperLeft,
         {{20, 10}, {130, 10}, {20, 65}, {130, 65}}},
        {GridConstraint::FixedColumnCount, 2, GridCorner::UpperRight, ChildAlignment::UpperLeft,
         {{130, 10}, {20, 10}, {130, 65}, {20, 65}}},
        // Block 210 x 105 centred in the padded 380 x 290 area.
        {GridConstraint::FixedColumnCount, 2, GridCorner::UpperLeft, ChildAlignment::MiddleCenter,
         {{105, 102.5f}, {215, 102.5f}, {105, 157.5f}, {215, 157.5f}}},
        {GridConstraint::FixedRowCount, 1, GridCorner::UpperLeft, ChildAlignment::UpperLeft,
         {{20, 10}, {130, 10}, {240, 10}, {350, 10}}},
    };
    // Each case sets constraint, corner and alignment anew, so nothing carries over from the one
    // before.
    for (const Case& k : cases) {
        grid.SetConstraint(k.constraint, k.count);
        grid.SetStartCorner(k.corner);
        grid.SetChildAlignment(k.alignment);
        canvas.UpdateLayout();
        RectTransform* shown[] = {items[0], items[2], items[3], items[4]};
        for (int i = 0; i < 4; ++i) {
            glm::vec2 o = Offset(*shown[i]);
            EXPECT_NEAR(o.x, k.expected[i].x, 1e-3f) << "case " << (&k - cases) << " item " << i;
            EXPECT_NEAR(o.y, k.expected[i].y, 1e-3f) << "case " << (&k - cases) << " item " << i;
            // The children were made 1 x 1; the grid gives them the cell size.
            EXPECT_EQ(shown[i]->Size(), glm::vec2(100, 50));
        }
    }
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndFitterSizesTheGroup) {
    RectTransform& c = Container();
    VerticalLayoutGroup& column = c.GetObject().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetPadding({5, 5, 5, 5});
    column.SetChildAlignment(ChildAlignment::UpperCenter);
    RectTransform& a = Widget("A", {100, 40}, &c);
    RectTransform& b = Widget("B", {200, 60}, &c);
    canvas.UpdateLayout();
    // The inner width is 390, so A starts at 5 + (390 - 100) / 2 = 150 and B at 5 + (390 - 200) /
    // 2 = 100. B's top is 5 + 40 + 10 = 55.
    EXPECT_EQ(Offset(a), glm::vec2(150, 5));
    EXPECT_EQ(Offset(b), glm::vec2(100, 55));

    // Controlled and expanded across: children take the inner width.
    column.SetChildControlSize(true, false);
    column.SetChildForceExpand(true, false);
    canvas.UpdateLayout();
    // Width is 400 - 5 - 5 = 390; height is not controlled and stays 40.
    EXPECT_EQ(a.Size(), glm::vec2(390, 40));

    // The fitter shrinks the container to padding + children + spacing.
    c.GetObject().AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    canvas.UpdateLayout();
    // The sum is 120, down from 300.
    EXPECT_FLOAT_EQ(c.Size().y, 5 + 40 + 10 + 60 + 5);
}

TEST_F(LayoutTest, HorizontalGroupInReverseOrder) {
    RectTransform& c = Container();
    HorizontalLayoutGroup& row = c.GetObject().AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(4);
    row.SetReverseArrangement(true);
    RectTransform& a = Widget("A", {50, 40}, &c);
    RectTransform& b = Widget("B", {70, 60}, &c);
    Frames(1);  // the canvas lays out after the frame's updates
    EXPECT_EQ(Offset(b), glm::vec2(0, 0));
    // B comes first although it was added last, so A starts after its width and the gap: 70 + 4 =
    // 74.
    EXPECT_EQ(Offset(a), glm::vec2(74, 0));
}

TEST_F(LayoutTest, SafeAreaFollowsTheSimulatedNotch) {
    RectTransform& safe = Widget("Safe", {10, 10});
    safe.GetObject().AddComponent<SafeArea>();
    canvas.UpdateLayout();
    UiRect r = safe.WorldRect();
    // The safe area replaces the widget's 10 x 10 size with the full screen while no insets are
    // set.
    EXPECT_EQ(glm::vec4(r.x, r.y, r.width, r.height), glm::vec4(0, 0, 1080, 1920));

    // The third inset is the top and the fourth the bottom: the area then runs from y = 40 up to
    // 1920 - 120 = 1800 and keeps its full width.
    Screen::SetSafeAreaInsets({0, 0, 120, 40});
    canvas.UpdateLayout();
    r = safe.WorldRect();
    EXPECT_NEAR(r.y, 40, 1e-3f);
    EXPECT_NEAR(r.y + r.height, 1800, 1e-3f);
    EXPECT_NEAR(r.width, 1080, 1e-3f);
}

}  // namespace
