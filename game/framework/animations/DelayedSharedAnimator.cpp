/*
 * Connects one object to a shared animation asset and delays its playback. The component registers
 * itself with the asset on enable, or in Configure when already enabled, and _registered remembers
 * this so that it can be undone. Animate only starts the wait; the asset does the animating when
 * the wait ends.
 */
#include "game/framework/animations/DelayedSharedAnimator.h"

#include "engine/core/SceneObject.h"
#include "game/framework/delayed/InvokeDelayed.h"

namespace barkeep {

void DelayedSharedAnimator::Configure(SharedAnimationBase* animation, engine::Transform* animated, float delay) {
    // The old asset must be left before _animation is overwritten, as afterwards nothing here
    // could reach it.
    if (_registered && _animation) _animation->UnregisterAnimatedObject(*this);
    _registered = false;
    _animation = animation;
    _animatedTransform = animated;
    _delay = delay;
    // On an inactive component the asset is only stored, and OnEnable registers later.
    if (IsActiveAndEnabled() && animation) {
        animation->RegisterAnimatedObject(*this);
        _registered = true;
    }
}

engine::Transform& DelayedSharedAnimator::Transform() {
    engine::Transform* animated = _animatedTransform.Get();
    return animated ? *animated : GetObject().GetTransform();
}

void DelayedSharedAnimator::OnEnable() {
    if (SharedAnimationBase* animation = _animation.Get()) {
        animation->RegisterAnimatedObject(*this);
        _registered = true;
    }
}

void DelayedSharedAnimator::OnDisable() {
    if (SharedAnimationBase* animation = _animation.Get(); animation && _registered)
        animation->UnregisterAnimatedObject(*this);
    _registered = false;
}

void DelayedSharedAnimator::Animate() {
    // The component may be gone when the delay ends, so the callback looks it up again through a
    // handle. The asset is also read at that point, so a Configure during the wait changes which
    // one plays.
    engine::Handle<DelayedSharedAnimator> self(this);
    InvokeDelayed(
        *this,
        [self] {
            DelayedSharedAnimator* animator = self.Get();
            if (!animator) return;
            if (SharedAnimationBase* animation = animator->_animation.Get()) animation->Animate(*animator);
        },
        _delay);
}

}  // namespace barkeep
