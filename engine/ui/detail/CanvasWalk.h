#pragma once
// Depth-first walk over the active objects below a canvas in drawing order (parents before
// children, children in child order), carrying the combined alpha-group effect.

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui::detail {

template <class Visit>
void WalkCanvas(SceneObject& object, const CanvasGroup::Effect& parent, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    CanvasGroup::Effect effect = CanvasGroup::Combine(parent, object);
    visit(object, effect);
    for (Transform* child : object.GetTransform().Children()) WalkCanvas(child->Owner(), effect, visit);
}

template <class Visit>
void WalkCanvas(SceneObject& root, Visit&& visit) {
    WalkCanvas(root, CanvasGroup::Effect{}, visit);
}

}  // namespace engine::ui::detail
