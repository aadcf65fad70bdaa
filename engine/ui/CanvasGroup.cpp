#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::Combine(const Effect& parent, const SceneObject& object) {
    Effect e = parent;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* g = CachedCast<const CanvasGroup>(object.ComponentAt(i));
        if (!g || !g->Enabled()) continue;
        if (g->ignoreParentGroups_) e = Effect{};
        e.alpha *= g->alpha_;
        e.interactable = e.interactable && g->interactable_;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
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
