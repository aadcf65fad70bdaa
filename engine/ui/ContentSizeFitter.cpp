/*
 * Resizes a rectangle to its content's preferred size on the constrained axes and leaves the other
 * axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetLayoutSelf() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (horizontal_ == FitMode::Unconstrained && vertical_ == FitMode::Unconstrained) return;
    // Measured once for both axes, so the height applied below dates from before the width
    // changed.
    glm::vec2 preferred = Layout::PreferredSizeOf(GetObject());
    if (horizontal_ == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, preferred.x);
    if (vertical_ == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Vertical, preferred.y);
}

}  // namespace engine::ui
