#pragma once
// Shared animation assets: one reusable tween per registered holder, prepared paused with
// auto-kill off when the holder registers, restarted (delay included) by Animate and killed
// when the holder unregisters. Stacks use them for their receive and give pulses.

#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Ease.h"
#include "engine/tween/Tween.h"
#include "game/framework/stacks/ITransformHolder.h"

namespace barkeep {

class SharedAnimationBase : public engine::Asset {
public:
    // Already registered holders keep their tween.
    void RegisterAnimatedObject(ITransformHolder& holder);
    // Kills the holder's tween, jumping it to its end first so a pulse cut short leaves the
    // holder at rest, and forgets it: a holder that registers again gets one fresh tween, so
    // enabling and disabling a stack never piles up tweens.
    void UnregisterAnimatedObject(ITransformHolder& holder);
    // Restarts the holder's tween unless it is playing (or always, with _animateIfTweening);
    // an unregistered holder is an error.
    void Animate(ITransformHolder& holder);
    bool IsRegistered(const ITransformHolder& holder) const { return _tweens.count(&holder) != 0; }

protected:
    virtual engine::tween::Tween CreateTween(engine::Transform& transform) = 0;
    friend struct SharedAnimationFields;
    bool _animateIfTweening = false;

private:
    // Keys are identities only; holders unregister before they go.
    std::unordered_map<const ITransformHolder*, engine::tween::Tween> _tweens;
};

class SharedPunchscaleAnimation : public SharedAnimationBase {
protected:
    engine::tween::Tween CreateTween(engine::Transform& transform) override;

private:
    friend struct SharedAnimationFields;
    float _duration = 0.2f;
    glm::vec3 _punchScale{0.2f, 0.2f, 0.2f};
    int _vibrato = 1;
    float _elasticity = 1.0f;
    bool _useCurve = false;
    engine::Ease _ease = engine::Ease::Linear;
    engine::AnimationCurve _easeCurve;
};

}  // namespace barkeep
