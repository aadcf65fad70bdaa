// Reading a pose from an animator's parameters and layers.

#include "engine/anim/AnimatorPose.h"

#include <algorithm>

namespace engine {

AnimatorPose ReadAnimatorPose(Animator& animator, const AnimatorPoseBinding& binding) {
    AnimatorPose pose;
    if (!animator.HasController()) return pose;
    pose.speed = animator.ReadParameter(binding.speedParameter).value_or(0.0f);
    pose.sit = std::clamp(animator.ReadParameter(binding.sitParameter).value_or(0.0f), 0.0f, 1.0f);
    auto amount = [&animator](int id) { return std::clamp(animator.ReadParameter(id).value_or(0.0f), 0.0f, 1.0f); };
    pose.toiletSit = amount(binding.toiletSitParameter);
    pose.gebineba = amount(binding.gebinebaParameter);
    pose.brooming = amount(binding.broomingParameter);
    pose.dance = amount(binding.danceParameter);
    if (binding.carryLayer >= 0 && binding.carryLayer < animator.LayerCount()) {
        pose.carry = animator.GetLayerWeight(binding.carryLayer);
        pose.carrying = pose.carry >= binding.carryThreshold;
    }
    if (animator.LayerCount() > 0) pose.baseState = animator.GetCurrentStateInfo(0);
    return pose;
}

}  // namespace engine
