// The canvas layout pass runs only when something it reads changed; each change below must lay
// the canvas out again (a layout group or fitter placing the result is what shows it ran).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"

using namespace engine::ui;

namespace {

class LayoutPassTest : public ui_test::UiTest {
public:
    // A column of three 100 x 50 items under the top-left corner of a 400 x 300 container.
    LayoutPassTest() {
        column.SetAnchors({0, 0}, {0, 0});
        column.SetPivot({0, 1});
        column.SetAnchoredPosition({100, 1000});
        column.GetObject().AddComponent<VerticalLayoutGroup>().SetSpacing(10);
        for (RectTransform* item : items) item->SetPivot({0, 1});
        Frames(2);
    }
    // Top of an item below the container's top, y down.
    float Top(const RectTransform& item) const {
        UiRect r = item.WorldRect();
        return 1000 - (r.y + r.height);
    }

    using UiTest::canvas;
    RectTransform& column = Widget("Column", {400, 300});
    RectTransform* items[3] = {&Widget("A", {100, 50}, &column), &Widget("B", {100, 50}, &column),
                               &Widget("C", {100, 50}, &column)};
};

TEST_F(LayoutPassTest, AnUnchangedCanvasSkipsItsPass) {
    const uint64_t passes = canvas.LayoutPasses();
    Frames(5);
    EXPECT_EQ(canvas.LayoutPasses(), passes);
    EXPECT_FLOAT_EQ(Top(*items[2]), 120.0f);
    items[0]->SetSizeDelta({100, 50});  // the same value changes nothing
    Frames(1);
    EXPECT_EQ(canvas.LayoutPasses(), passes);
}

TEST_F(LayoutPassTest, ChangesBelowTheCanvasLayItOutAgain) {
    struct Case {
        std::string name;
        std::function<void(LayoutPassTest&)> change;
        float topOfC;  // where the group then puts item C
    };
    const Case cases[] = {
        {"a sibling deactivated", [](LayoutPassTest& t) { t.items[0]->GetObject().SetActive(false); }, 60},
        {"a sibling resized", [](LayoutPassTest& t) { t.items[0]->SetSizeDelta({100, 80}); }, 150},
        {"moved through its Transform",
         [](LayoutPassTest& t) { t.items[2]->GetTransform().SetLocalPosition({7, 7, 0}); }, 120},
        {"a sibling moved to another parent",
         [](LayoutPassTest& t) { t.items[1]->GetTransform().SetParent(&t.canvas.GetTransform()); }, 60},
        {"reordered", [](LayoutPassTest& t) { t.items[2]->GetTransform().SetSiblingIndex(0); }, 0},
        {"the group's spacing", [](LayoutPassTest& t) {
             t.column.GetObject().GetComponent<VerticalLayoutGroup>()->SetSpacing(20);
         }, 140},
        {"the group disabled, then C moved", [](LayoutPassTest& t) {
             t.column.GetObject().GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
             t.items[2]->SetAnchoredPosition({0, -200});
         }, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        Frames(1);
        EXPECT_FLOAT_EQ(Top(*items[2]), c.topOfC);
        // Undo: everything back in the column.
        column.GetObject().GetComponent<VerticalLayoutGroup>()->SetEnabled(true);
        column.GetObject().GetComponent<VerticalLayoutGroup>()->SetSpacing(10);
        for (int i = 0; i < 3; ++i) {
            items[i]->GetObject().SetActive(true);
            items[i]->GetTransform().SetParent(&column.GetTransform(), false);
            items[i]->GetTransform().SetSiblingIndex(static_cast<size_t>(i));
            items[i]->SetSizeDelta({100, 50});
        }
        Frames(2);
        ASSERT_FLOAT_EQ(Top(*items[2]), 120.0f);
    }
}

TEST_F(LayoutPassTest, ReactivatedAddedAndTextChangesLayOutAgain) {
    // A deactivated item coming back takes its place again.
    items[1]->GetObject().SetActive(false);
    Frames(1);
    ASSERT_FLOAT_EQ(Top(*items[2]), 60.0f);
    items[1]->GetObject().SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Top(*items[2]), 120.0f);

    // A new item under the container is placed in the column.
    RectTransform& d = Widget("D", {100, 50}, &column);
    d.SetPivot({0, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(Top(d), 180.0f);

    // A fitter added later, then a text whose preferred size changes.
    Text& label = items[0]->GetObject().AddComponent<Text>();
    label.SetFontSize(40);
    label.SetText("one");
    auto& fitter = items[0]->GetObject().AddComponent<ContentSizeFitter>();
    fitter.SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    Frames(2);
    const float oneLine = items[0]->Rect().height;
    EXPECT_GT(oneLine, 0.0f);
    label.SetWrap(true);
    label.SetText("one\ntwo\nthree");
    Frames(2);
    EXPECT_GT(items[0]->Rect().height, 2.0f * oneLine);
    EXPECT_FLOAT_EQ(Top(*items[1]), items[0]->Rect().height + 10.0f);
}

TEST_F(LayoutPassTest, ANewScreenSizeLaysOutAgain) {
    RectTransform& safe = Widget("Safe", {10, 10});
    safe.GetObject().AddComponent<SafeArea>();
    Frames(1);
    EXPECT_FLOAT_EQ(safe.WorldRect().width, 1080.0f);
    Screen::SetSafeAreaInsets({0, 0, 100, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(safe.WorldRect().height, 1820.0f);
    Screen::SetSize({720.0f, 1280.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(safe.WorldRect().width, 720.0f);
}

}  // namespace
