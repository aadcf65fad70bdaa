/*
 * Passes parameter and layer changes on to one animator, easing floats and layer weights with
 * tweens. SetFloat and FadeLayer take the same steps: stop the tween running for that name or
 * layer, then set the value at once or start a new tween from where the value now stands. Tweens
 * are kept per float name and per layer index, so different floats and layers can ease side by
 * side. The tween callbacks hold a handle to the animator and check it, since it may go away
 * before they end.
 */
#include "game/bar/customers/CharAnimatorManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace barkeep {

void CharAnimatorManager::SetAnimator(engine::Animator* animator) { _animator = animator; }
engine::Animator* CharAnimatorManager::GetAnimator() const { return _animator.Get(); }

// The missing animator is logged once per component, while null is returned on every such call, so
// callers have to check the result.
engine::Animator* CharAnimatorManager::RequireAnimator() {
    engine::Animator* animator = _animator.Get();
    if (!animator && !_reportedMissing) {
        _reportedMissing = true;
        engine::Log::Error("CharAnimatorManager: no animator is set", this);
    }
    return animator;
}

void CharAnimatorManager::SetBool(std::string_view name, bool value) {
    if (engine::Animator* animator = RequireAnimator()) animator->SetBool(name, value);
}

void CharAnimatorManager::SetTrigger(std::string_view name) {
    if (engine::Animator* animator = RequireAnimator()) animator->SetTrigger(name);
}

void CharAnimatorManager::SetFloat(std::string_view name, float value, float duration) {
    engine::Animator* animator = RequireAnimator();
    if (!animator) return;
    engine::tween::Tween* running = nullptr;
    // A name that was eased before gets its old slot back, so the list holds one entry per name
    // and grows only with new names.
    for (auto& [floatName, tween] : _floatTweens)
        if (floatName == name) running = &tween;
    if (running && running->IsActive()) running->Kill();
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (duration <= 0.0f || !tweens) {
        animator->SetFloat(name, value);
        return;
    }
    if (!running) running = &_floatTweens.emplace_back(std::string(name), engine::tween::Tween{}).second;
    engine::Handle<engine::Animator> target(animator);
    // The callbacks run after this call has returned, when the text behind the string_view may be
    // gone, so they capture a copy of the name.
    std::string key(name);
    *running = tweens->To([target, key] { return target ? target.Get()->GetFloat(key) : 0.0f; },
                          [target, key](float v) {
                              if (engine::Animator* a = target.Get()) a->SetFloat(key, v);
                          },
                          value, duration);
    running->SetTarget(animator->GetObject().Id());
}

// Grows the list until the index exists: layer 3 on an empty list makes four slots. The reference
// holds only until a later call grows the list again, and a negative layer must be turned away by
// the caller, as FadeLayer does.
engine::tween::Tween& CharAnimatorManager::LayerTween(int layer) {
    if (static_cast<size_t>(layer) >= _layerTweens.size()) _layerTweens.resize(static_cast<size_t>(layer) + 1);
    return _layerTweens[static_cast<size_t>(layer)];
}

void CharAnimatorManager::FadeLayer(int layer, float weight, float time) {
    engine::Animator* animator = RequireAnimator();
    if (!animator || layer < 0) return;
    // Zero is kept and means at once; only a negative time, such as -1, becomes
    // _animationTransitionSpeed, 0.25 s by default.
    const float seconds = time < 0.0f ? _animationTransitionSpeed : time;
    engine::tween::Tween& running = LayerTween(layer);
    if (running.IsActive()) running.Kill();
    running = {};
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (seconds <= 0.0f || !tweens) {
        animator->SetLayerWeight(layer, weight);
        return;
    }
    engine::Handle<engine::Animator> target(animator);
    running = tweens->To([target, layer] { return target ? target.Get()->GetLayerWeight(layer) : 0.0f; },
                         [target, layer](float v) {
                             if (engine::Animator* a = target.Get()) a->SetLayerWeight(layer, v);
                         },
                         weight, seconds);
    running.SetTarget(animator->GetObject().Id());
}

void CharAnimatorManager::RaiseUpLayer(int layer, float time) {
    engine::Animator* animator = RequireAnimator();
    if (!animator || animator->GetLayerWeight(layer) >= 1.0f) return;
    // The fade starts from the present weight and takes the full time whatever is left: a layer at
    // 0.6 spends all of it on the last 0.4.
    FadeLayer(layer, 1.0f, time);
}

void CharAnimatorManager::RaiseDownLayer(int layer, float time) {
    engine::Animator* animator = RequireAnimator();
    if (!animator || animator->GetLayerWeight(layer) <= 0.0f) return;
    FadeLayer(layer, 0.0f, time);
}

}  // namespace barkeep
