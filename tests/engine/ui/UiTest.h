#pragma once
// A world with one overlay canvas on a 1080 x 1920 screen (scale factor 1), fresh input and the
// default font.

#include "tests/support/TestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiObjects.h"

namespace ui_test {

class UiTest : public testing_support::WorldTest {
protected:
    UiTest() {
        engine::ui::Screen::Reset();
        engine::ui::Screen::SetSize({1080.0f, 1920.0f});
        engine::ui::Input::Reset();
        engine::ui::Fonts::SetDefaultPath({});
    }
    ~UiTest() override {
        engine::ui::Screen::Reset();
        engine::ui::Input::Reset();
    }

    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(world);
    engine::ui::RectTransform& root = *canvas.Rect();

    engine::ui::RectTransform& Widget(const char* name, glm::vec2 size, engine::ui::RectTransform* parent = nullptr) {
        return engine::ui::CreateUiObject(name, parent ? *parent : root, size);
    }
    // One frame with a press, one with a release at the same point.
    void Tap(glm::vec2 p, int id = 0) {
        engine::ui::Input::FeedPointer(engine::ui::PointerAction::Down, id, p);
        Frames(1);
        engine::ui::Input::FeedPointer(engine::ui::PointerAction::Up, id, p);
        Frames(1);
    }
};

}  // namespace ui_test
