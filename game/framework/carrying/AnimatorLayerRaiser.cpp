/*
 * Fades animator layer weights through the tween system. Raising and lowering meet in TweenLayer,
 * which remembers the latest tween of each layer, kills it if it is still active, and gets a new
 * one from the free function TweenLayerWeight.
 */
#include "game/framework/carrying/AnimatorLayerRaiser.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace barkeep {

engine::tween::Tween TweenLayerWeight(engine::Animator& animator, int layer, float weight, float seconds) {
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (seconds <= 0.0f || !tweens) {
        animator.SetLayerWeight(layer, weight);
        return {};
    }
    // The callbacks outlive this call, so they hold a handle instead of the reference: once the
    // animator is gone, the getter yields 0 and the setter does nothing.
    engine::Handle<engine::Animator> handle(animator);
    return tweens
        ->To([handle, layer] { return handle ? handle->GetLayerWeight(layer) : 0.0f; },
             [handle, layer](float w) {
                 if (engine::Animator* a = handle.Get()) a->SetLayerWeight(layer, w);
             },
             weight, seconds)
        .SetTarget(animator.GetObject().Id());
}

void AnimatorLayerRaiser::RaiseUpLayer(int layer, float fixedTime) { TweenLayer(layer, 1.0f, fixedTime); }
void AnimatorLayerRaiser::RaiseDownLayer(int layer, float fixedTime) { TweenLayer(layer, 0.0f, fixedTime); }

void AnimatorLayerRaiser::TweenLayer(int layer, float weight, float seconds) {
    engine::Animator* animator = GetObject().GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error("AnimatorLayerRaiser: no Animator on the object", this);
        return;
    }
    // The old tween has to end first; otherwise one tween heading for 1 and another heading for 0
    // would write to the same layer in turn.
    if (auto it = _layerTweens.find(layer); it != _layerTweens.end() && it->second.IsActive()) it->second.Kill();
    _layerTweens[layer] = TweenLayerWeight(*animator, layer, weight, seconds);
}

// Ends the running fades, so that they stop writing to an animator that may outlive this
// component.
void AnimatorLayerRaiser::OnDestroy() {
    for (auto& [layer, tween] : _layerTweens)
        if (tween.IsActive()) tween.Kill();
}

}  // namespace barkeep
