/*
 * Gives the settings records a uniform set of static calls that take the thing to animate first
 * and the record second. The record-based calls only forward, so easing, reparenting and the
 * missing-system check stay in the records. The layer-weight calls have no record: they take a
 * duration directly and build their tween here, which is why they are templates in the header.
 */
#pragma once
// Tween builders taking the settings records: each builds exactly the record's tween. The two
// animator operations tween a layer weight of any animator offering GetLayerWeight(layer) and
// SetLayerWeight(layer, weight).

#include <concepts>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/framework/tweensettings/ImageFillTweenSettings.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

// The engine::Object base is required because DOLayerWeight holds the animator in a Handle and
// uses its Id().
template <class A>
concept AnimatorWithLayers = std::derived_from<A, engine::Object> && requires(A& a, int layer, float w) {
    { a.GetLayerWeight(layer) } -> std::convertible_to<float>;
    // Only the call has to compile; its return type is not constrained.
    a.SetLayerWeight(layer, w);
};

class VaskelTweenExtensions {
public:
    static engine::tween::Tween DOShakePosition(engine::Transform& t, const ObjectShakeTweenSettings& s) {
        return s.CreateTween(t);
    }
    static engine::tween::Tween DOPunchScale(engine::Transform& t, const ObjectPunchScaleTweenSettings& s) {
        return s.CreateTween(t);
    }
    static engine::tween::Tween DOScale(engine::Transform& t, const ObjectScaleTweenSettings& s) {
        return s.CreateTween(t);
    }
    static engine::tween::Tween DOJump(engine::Transform& t, const ObjectJumpTweenSettings& s,
                                       const glm::vec3& finalPosition) {
        return s.CreateTween(t, finalPosition);
    }
    // finalPosition is local to parent when one is given, otherwise to the transform's existing
    // parent.
    static engine::tween::Tween DOLocalJump(engine::Transform& t, const ObjectJumpTweenSettings& s,
                                            const glm::vec3& finalPosition, engine::Transform* parent = nullptr) {
        return s.CreateLocalTween(t, finalPosition, parent);
    }
    static engine::tween::Tween DOMove(engine::Transform& t, const ObjectMoveTweenSettings& s,
                                       const glm::vec3& finalPosition) {
        return s.CreateTween(t, finalPosition);
    }
    static engine::tween::Tween DOLocalMove(engine::Transform& t, const ObjectMoveTweenSettings& s,
                                            const glm::vec3& finalPosition, engine::Transform* parent = nullptr) {
        return s.CreateLocalTween(t, finalPosition, parent);
    }
    static engine::tween::Tween DOFillAmount(engine::ui::Image& image, const ImageFillTweenSettings& s,
                                             float fillAmount) {
        return s.CreateTween(image, fillAmount);
    }
    // A missing shared asset logs an error and builds nothing.
    static engine::tween::Tween DOFillAmount(engine::ui::Image& image, const SharedImageFillTweenSettingsSO* shared,
                                             float fillAmount);

    // Tweens from the layer's current weight, read through the getter, to the given weight. No
    // easing is set here, so a caller wanting a particular one sets it on the returned tween.
    template <AnimatorWithLayers A>
    static engine::tween::Tween DOLayerWeight(A& animator, int layer, float weight, float duration) {
        engine::tween::TweenSystem* tweens = RequireTweens("DOLayerWeight");
        if (!tweens) return {};
        // The lambdas capture this handle by value instead of a reference to the animator, so once
        // the animator is gone the getter gives 0 and the setter does nothing.
        engine::Handle<A> target(animator);
        return tweens
            ->To([target, layer] { return target ? static_cast<float>(target->GetLayerWeight(layer)) : 0.0f; },
                 [target, layer](float w) {
                     if (target) target->SetLayerWeight(layer, w);
                 },
                 weight, duration)
            .SetTarget(animator.Id());
    }
    // Fades the layer fully in or out. Enabling a layer at 0.25 runs from 0.25 to 1 over the whole
    // duration, not over a shortened share of it.
    template <AnimatorWithLayers A>
    static engine::tween::Tween DOEnableLayer(A& animator, int layer, bool enable, float duration) {
        return DOLayerWeight(animator, layer, enable ? 1.0f : 0.0f, duration);
    }
};

}  // namespace barkeep
