/*
 * Prepares a canvas that matches the frame pixel for pixel and connects the fixture's draw list to
 * the renderer. Each draw first runs a frame for layout, then fills the list, then renders,
 * because the list is built from the finished layout.
 */
#include "UiRenderFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiObjects.h"

namespace render_test {

void UiRenderTest::SetUp() {
    RenderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::ui::Screen::Reset();
    engine::ui::Screen::SetSize({float(kWidth), float(kHeight)});
    canvas_ = &engine::ui::CreateCanvas(world);
    canvas_->SetScaleMode(engine::ui::CanvasScaleMode::ConstantScale);
    canvas_->SetConstantScaleFactor(1.0f);
    renderer_->SetUiDrawList(&list_);
}

void UiRenderTest::TearDown() {
    // The renderer holds a pointer to list_, so it is detached first; renderer_ is null if the
    // base set-up stopped early.
    if (renderer_) renderer_->SetUiDrawList(nullptr);
    RenderTest::TearDown();
    engine::ui::Screen::Reset();
}

// On the 320x240 screen a centre of {240, 90} becomes the anchored position {80, 30}.
engine::ui::RectTransform& UiRenderTest::UiRect(const char* name, glm::vec2 centre, glm::vec2 size) {
    engine::ui::RectTransform& rect = engine::ui::CreateUiObject(name, *canvas_->Rect(), size);
    // Anchored at the screen centre, y up.
    rect.SetAnchoredPosition({centre.x - kWidth / 2.0f, kHeight / 2.0f - centre.y});
    return rect;
}

engine::render::Image UiRenderTest::DrawFrameWithUi() {
    Frames(1);  // updates and layout
    engine::ui::Canvas::BuildAllDrawLists(world, list_);
    renderer_->Render();
    return renderer_->ReadPixels();
}

}  // namespace render_test
