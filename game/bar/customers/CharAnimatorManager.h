#pragma once
// A small front for a character's animator: parameters, a float eased over time, and layers
// faded in and out. Fades take _animationTransitionSpeed seconds when asked for a negative time;
// a new fade of a layer (or float) replaces the one running. Without a tween system the change
// is made at once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

namespace barkeep {

class CharAnimatorManager : public engine::Component {
public:
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    // With a positive duration the float is tweened from its current value; else set at once.
    void SetFloat(std::string_view name, float value, float duration);
    // Nothing when the layer already weighs 1 (or 0 for RaiseDownLayer).
    void RaiseUpLayer(int layer, float time);
    void RaiseDownLayer(int layer, float time);

    engine::Animator* GetAnimator() const;
    void SetAnimator(engine::Animator* animator);
    float AnimationTransitionSpeed() const { return _animationTransitionSpeed; }

private:
    friend struct CharAnimatorManagerFields;
    engine::Animator* RequireAnimator();
    void FadeLayer(int layer, float weight, float time);
    engine::tween::Tween& LayerTween(int layer);

    engine::Handle<engine::Animator> _animator;
    float _animationTransitionSpeed = 0.25f;
    std::vector<engine::tween::Tween> _layerTweens;
    std::vector<std::pair<std::string, engine::tween::Tween>> _floatTweens;
    bool _reportedMissing = false;
};

}  // namespace barkeep
