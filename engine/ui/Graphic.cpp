/*
 * Finds a graphic's rectangle and root canvas through its object and transform parents, and
 * combines its colour with its tint.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    // Each canvas met on the way up replaces the last, so nested canvases yield the outermost one.
    Canvas* found = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (Canvas* c = t->Owner().GetComponent<Canvas>()) found = c;
    }
    return found;
}

glm::vec4 Graphic::DrawColor() const {
    // Clamping follows the product: colour 2.0 with tint 0.5 gives 1.0, not 0.5.
    engine::Color c = color_ * tint_;
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

}  // namespace engine::ui
