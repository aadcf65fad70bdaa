/*
 * Folds the alpha groups above an object into one effect, working from the root of the tree down
 * to the object itself. The order matters because a group may discard what was gathered above it.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine::ui {

// NaN is tested first because clamp would hand it back, and it would then spread through the
// products in Apply.
void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::Apply(const Effect& effect, const CanvasGroup& group) {
    if (!group.Enabled()) return effect;
    // With 0.5 gathered above and a group alpha of 0.8 the result is 0.4, or 0.8 when parent
    // groups are ignored.
    Effect e = group.ignoreParentGroups_ ? Effect{} : effect;
    e.alpha *= group.alpha_;
    e.interactable = e.interactable && group.interactable_;
    e.blocksRaycasts = e.blocksRaycasts && group.blocksRaycasts_;
    return e;
}

CanvasGroup::Effect CanvasGroup::Combine(const Effect& parent, const SceneObject& object) {
    Effect e = parent;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* g = CachedCast<const CanvasGroup>(object.ComponentAt(i))) e = Apply(e, *g);
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.push_back(&t->Owner());
    Effect e;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) e = Combine(e, **it);
    return e;
}

}  // namespace engine::ui
