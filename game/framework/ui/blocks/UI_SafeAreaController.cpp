/*
 * Converts the device safe area from pixels to fractions of the canvas and sets them as one
 * rectangle's anchors, at creation and on each later call of ApplySafeArea.
 */
#include "game/framework/ui/blocks/UI_SafeAreaController.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void UI_SafeAreaController::Configure(engine::ui::Canvas* canvas, engine::ui::RectTransform* rect) {
    _canvas = canvas;
    _safeAreaRectTransform = rect;
}

void UI_SafeAreaController::OnCreate() { ApplySafeArea(); }

void UI_SafeAreaController::ApplySafeArea() {
    engine::ui::Canvas* canvas = _canvas.Get();
    engine::ui::RectTransform* rect = _safeAreaRectTransform.Get();
    if (!canvas || !rect) {
        VaskelLogger::LogError("UI_SafeAreaController: the canvas or the safe area rectangle is not set", this);
        return;
    }
    const engine::ui::PixelRect safe = engine::ui::Screen::SafeArea();
    const glm::vec2 canvasSize = canvas->PixelRectangle().Size();
    // Guards the divisions below, which would give infinite or meaningless anchors.
    if (canvasSize.x <= 0.0f || canvasSize.y <= 0.0f) {
        VaskelLogger::LogError("UI_SafeAreaController: the canvas has no pixel size", this);
        return;
    }
    const glm::vec2 size = safe.Size();
    // On a 1000 x 2000 canvas, a safe area with min (0, 100) and size (1000, 1800) gives anchors
    // (0, 0.05) and (1, 0.95).
    rect->SetAnchors(safe.min / canvasSize, (safe.min + size) / canvasSize);
}

}  // namespace barkeep
