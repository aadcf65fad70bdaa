/*
 * Splits the work in two: the base class owns the life of each holder's tween, and CreateTween,
 * supplied by a subclass, decides what the tween looks like. Registering builds and parks the
 * tween, and Animate only looks it up, so a holder has to register before it can pulse. The
 * asset's settings are read when a tween is built, not when it is restarted.
 */
#include "game/framework/stacks/SharedAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void SharedAnimationBase::RegisterAnimatedObject(ITransformHolder& holder) {
    auto it = _tweens.find(&holder);
    // A tween from an earlier tween system (or one killed since) is prepared again.
    if (it != _tweens.end() && it->second.IsActive()) return;
    engine::tween::Tween tween = CreateTween(holder.Transform());
    // With auto-kill on, the tween would be gone after its first run and Animate would have
    // nothing to restart.
    tween.SetAutoKill(false);
    tween.Pause();
    _tweens[&holder] = tween;
}

void SharedAnimationBase::UnregisterAnimatedObject(ITransformHolder& holder) {
    auto it = _tweens.find(&holder);
    if (it == _tweens.end()) return;
    // Auto-kill is off, so a forgotten tween would live (paused) for as long as its target.
    engine::tween::Tween tween = it->second;
    // The handle is copied out first because erase destroys the entry. Erasing before the kill
    // means code run by the completing kill already finds the holder unregistered.
    _tweens.erase(it);
    tween.Kill(true);
}

void SharedAnimationBase::Animate(ITransformHolder& holder) {
    auto it = _tweens.find(&holder);
    if (it == _tweens.end()) {
        VaskelLogger::LogError("Animated object is not registered for animation!", &holder.Transform().Owner());
        return;
    }
    engine::tween::Tween& tween = it->second;
    // With the flag off, a second call 0.1 s into a 0.2 s pulse is dropped; with it on, the pulse
    // starts over.
    if (_animateIfTweening || !tween.IsPlaying()) tween.Restart(true);
}

engine::tween::Tween SharedPunchscaleAnimation::CreateTween(engine::Transform& transform) {
    engine::tween::TweenSystem* tweens = RequireTweens("SharedPunchscaleAnimation");
    if (!tweens) return {};
    engine::tween::Tween tween = tweens->PunchScale(transform.Owner(), _punchScale, _duration, _vibrato, _elasticity);
    if (_useCurve) {
        tween.SetEase(_easeCurve);
    } else {
        tween.SetEase(_ease);
    }
    return tween;
}

struct SharedAnimationFields {
    static void Base(engine::ClassBuilder<SharedPunchscaleAnimation>& c) {
        // The defaults repeat the member initialisers in the header, so change both together.
        c.Field("_animateIfTweening", &SharedAnimationBase::_animateIfTweening, false);
        c.Field("_duration", &SharedPunchscaleAnimation::_duration, 0.2f);
        c.Field("_punchScale", &SharedPunchscaleAnimation::_punchScale, glm::vec3(0.2f));
        c.Field("_vibrato", &SharedPunchscaleAnimation::_vibrato, 1);
        c.Field("_elasticity", &SharedPunchscaleAnimation::_elasticity, 1.0f);
        c.Field("_useCurve", &SharedPunchscaleAnimation::_useCurve, false);
        c.Field("_ease", &SharedPunchscaleAnimation::_ease, engine::Ease::Linear);
        c.Field("_easeCurve", &SharedPunchscaleAnimation::_easeCurve);
    }
};

namespace {
// The comma expression runs the registration during static initialisation and then yields true for
// the constant.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SharedPunchscaleAnimation, engine::Asset>("SharedPunchscaleAnimation",
                                                                 &SharedAnimationFields::Base),
     true);
}  // namespace

}  // namespace barkeep
