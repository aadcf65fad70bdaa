#pragma once
// Drawing fixture with a UI: an overlay canvas at scale 1 on the 320x240 screen, whose draw
// list is rebuilt from the world each frame and drawn over the scene.

#include "RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace render_test {

class UiRenderTest : public RenderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A UI object of `size` whose centre is `centre` pixels from the screen's top-left corner.
    engine::ui::RectTransform& UiRect(const char* name, glm::vec2 centre, glm::vec2 size);
    // Runs one frame, rebuilds the UI draw list, draws and reads the frame back.
    engine::render::Image DrawFrameWithUi();

    engine::ui::Canvas* canvas_ = nullptr;
    engine::ui::UiDrawList list_;
};

}  // namespace render_test
