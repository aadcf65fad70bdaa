#pragma once
// The plain character layer animator: tweens a layer weight of the Animator on its own object
// to 1 (raise) or 0 (lower) over the given time; a time of 0 or less sets it at once. A newer
// request for a layer replaces the running one.

#include <map>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/framework/carrying/ICharacterLayerAnimator.h"

namespace engine {
class Animator;
}

namespace barkeep {

class AnimatorLayerRaiser : public engine::Component, public ICharacterLayerAnimator {
public:
    void RaiseUpLayer(int layer, float fixedTime = kDefaultFixedTime) override;
    void RaiseDownLayer(int layer, float fixedTime = kDefaultFixedTime) override;
    void OnDestroy() override;

private:
    void TweenLayer(int layer, float weight, float seconds);
    std::map<int, engine::tween::Tween> _layerTweens;
};

// Tweens `animator`'s layer weight to `weight` over `seconds` (at once when seconds <= 0 or no
// tween system runs). Returns the tween, or an empty one when it was set at once.
engine::tween::Tween TweenLayerWeight(engine::Animator& animator, int layer, float weight, float seconds);

}  // namespace barkeep
