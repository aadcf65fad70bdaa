#pragma once
// Plays a shared animation asset on its transform after a delay: it registers with the asset
// while enabled, and Animate (designer-bound) waits _delay seconds before asking the asset to
// play. Many objects share one asset; each holds one reused tween inside it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "game/framework/stacks/ITransformHolder.h"
#include "game/framework/stacks/SharedAnimation.h"

namespace barkeep {

class DelayedSharedAnimator : public engine::Component, public virtual ITransformHolder {
public:
    engine::Transform& Transform() override;
    void OnEnable() override;
    void OnDisable() override;
    void Animate();

    void Configure(SharedAnimationBase* animation, engine::Transform* animated, float delay);

private:
    friend struct AnimationsFields;
    engine::Handle<SharedAnimationBase> _animation;
    engine::TransformRef _animatedTransform;
    float _delay = 0.0f;
    bool _registered = false;
};

}  // namespace barkeep
