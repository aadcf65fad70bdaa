/*
 * Scales the safe pixel rectangle to fractions of the screen and makes them the anchors, with size
 * delta and position zeroed so that the anchors alone set the rectangle.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

void SafeArea::Apply() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    PixelRect safe = Screen::SafeArea();
    glm::vec2 screen = Screen::Size();
    glm::vec2 min = safe.min / screen;
    glm::vec2 max = safe.max / screen;
    // Compares first, so a pass with nothing changed writes nothing.
    if (rt->AnchorMin() != min || rt->AnchorMax() != max) rt->SetAnchors(min, max);
    if (rt->SizeDelta() != glm::vec2(0.0f)) rt->SetSizeDelta(glm::vec2(0.0f));
    if (rt->AnchoredPosition() != glm::vec2(0.0f)) rt->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace engine::ui
