#pragma once
// Alpha group: its alpha multiplies the alpha of every graphic in its subtree (groups nest by
// multiplication). interactable = false makes buttons, toggles and text fields below it
// non-interactable; blocksRaycasts = false makes its graphics invisible to pointer hit tests.
// ignoreParentGroups stops the effect of groups above it.

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // held in [0, 1]
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Combined effect of the enabled groups on an object and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);
    // Applies the enabled groups of one object on top of its parent's effect.
    static Effect Combine(const Effect& parent, const SceneObject& object);
    // Applies one group on top of an effect (nothing when the group is disabled).
    static Effect Apply(const Effect& effect, const CanvasGroup& group);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
