#pragma once
// Fits a rectangle to the device safe area once, when created: its anchors become the safe
// area's corners as fractions of the canvas's pixel rectangle. A later change of the safe area
// (rotation) is not followed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace barkeep {

class UI_SafeAreaController : public engine::Component {
public:
    // After the rectangles it reads and moves have taken their authored values at creation.
    int ExecutionOrder() const override { return 1; }
    void OnCreate() override;
    void ApplySafeArea();

    void Configure(engine::ui::Canvas* canvas, engine::ui::RectTransform* rect);

private:
    friend struct UiBlocksFields;
    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Handle<engine::ui::RectTransform> _safeAreaRectTransform;
};

}  // namespace barkeep
