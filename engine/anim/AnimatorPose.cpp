// Reading a pose from an animator's parameters and layers.

#include "engine/anim/AnimatorPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// An index outside the animator's layers, such as the -1 kept for a layer name that was not found,
// gives weight 0 and played 0, so callers need not check it first.
AnimatorLayerPose ReadLayer(Animator& animator, int layer) {
    AnimatorLayerPose pose;
    if (layer < 0 || layer >= animator.LayerCount()) return pose;
    pose.weight = animator.GetLayerWeight(layer);
    // A layer without weight returns before its state is looked up, so its played stays 0 even
    // while its clip runs.
    if (pose.weight <= 0.0f) return pose;
    const AnimatorStateInfo state = animator.GetCurrentStateInfo(layer);
    if (!state.valid) return pose;
    // At normalized time 2.25 a looping clip reads 0.25, while a one-shot clip is held at 1.
    pose.played = state.loop ? state.normalizedTime - std::floor(state.normalizedTime)
                             : std::clamp(state.normalizedTime, 0.0f, 1.0f);
    return pose;
}
}  // namespace

AnimatorPose ReadAnimatorPose(Animator& animator, const AnimatorPoseBinding& binding, AnimatorActionLayers* layers) {
    AnimatorPose pose;
    if (!animator.HasController()) return pose;
    // A parameter that yields no value reads as 0. Speed is passed on unclamped, unlike sit and
    // the action amounts, which are held to 0..1.
    pose.speed = animator.ReadParameter(binding.speedParameter).value_or(0.0f);
    pose.sit = std::clamp(animator.ReadParameter(binding.sitParameter).value_or(0.0f), 0.0f, 1.0f);
    if (binding.carryLayer >= 0 && binding.carryLayer < animator.LayerCount()) {
        pose.carry = animator.GetLayerWeight(binding.carryLayer);
        pose.carrying = pose.carry >= binding.carryThreshold;
    }
    if (animator.LayerCount() > 0) pose.baseState = animator.GetCurrentStateInfo(0);
    // In any other state breakBlow keeps its -1, so 0 means the blow has just begun.
    if (pose.baseState.IsName("BrokeTable"))
        pose.breakBlow = std::clamp(pose.baseState.normalizedTime, 0.0f, 1.0f);
    pose.fightState = animator.ReadParameter(binding.fightStateParameter).value_or(0.0f);
    pose.laying = animator.ReadParameter(binding.layingParameter).value_or(0.0f);
    pose.taking = animator.ReadParameter(binding.takingParameter).value_or(0.0f);
    auto amount = [&animator](int id) { return std::clamp(animator.ReadParameter(id).value_or(0.0f), 0.0f, 1.0f); };
    pose.toiletSit = amount(binding.toiletSitParameter);
    pose.gebineba = amount(binding.gebinebaParameter);
    pose.broomingAmount = amount(binding.broomingParameter);
    pose.dance = amount(binding.danceParameter);
    if (layers) {
        // The five name lookups run only when the controller pointer differs from the cached one,
        // so a cache kept between calls saves them. Without a cache the action layer poses stay
        // zero.
        if (layers->controller != animator.Controller()) {
            layers->controller = animator.Controller();
            layers->angry = animator.GetLayerIndex("Angry");
            layers->fighting = animator.GetLayerIndex("Fighting");
            layers->hit = animator.GetLayerIndex("HitFromKicker");
            layers->slap = animator.GetLayerIndex("Slap");
            layers->brooming = animator.GetLayerIndex("Brooming");
        }
        pose.angry = ReadLayer(animator, layers->angry);
        pose.fighting = ReadLayer(animator, layers->fighting);
        pose.hit = ReadLayer(animator, layers->hit);
        pose.slap = ReadLayer(animator, layers->slap);
        pose.brooming = ReadLayer(animator, layers->brooming);
    }
    return pose;
}

}  // namespace engine
