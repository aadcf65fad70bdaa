#pragma once
// What a stand-in character needs from an animator each frame: a walking speed, how far it
// sits, whether it carries something, the actions it is busy with (sitting on a toilet,
// relieving itself, sweeping with a broom, dancing) and the base layer's state. The app copies these into
// render::PrimitiveCharacter (SetSpeed, SetSitting, SetCarrying).
//
// Parameters or layers the controller lacks read as 0, without warnings, so one binding serves
// characters whose controllers differ.

#include "engine/anim/Animator.h"

namespace engine {

struct AnimatorPoseBinding {
    int speedParameter = Animator::StringToHash("Speed");  // a float, or an int
    int sitParameter = Animator::StringToHash("Sit");      // a bool (or a float 0..1)
    int carryLayer = 1;                                    // its weight is the carry amount
    float carryThreshold = 0.5f;                           // carrying from this weight up
    // Bools (or floats 0..1) of the actions.
    int toiletSitParameter = Animator::StringToHash("ToiletSit");
    int gebinebaParameter = Animator::StringToHash("Gebineba");
    int broomingParameter = Animator::StringToHash("Brooming");
    int danceParameter = Animator::StringToHash("Dance");
};

struct AnimatorPose {
    float speed = 0.0f;
    float sit = 0.0f;    // 0 standing .. 1 seated
    float carry = 0.0f;  // the carry layer's weight
    bool carrying = false;
    float toiletSit = 0.0f;  // each action 0 (not doing it) .. 1
    float gebineba = 0.0f;
    float brooming = 0.0f;
    float dance = 0.0f;
    AnimatorStateInfo baseState;  // layer 0; invalid without a controller
};

AnimatorPose ReadAnimatorPose(Animator& animator, const AnimatorPoseBinding& binding = {});

}  // namespace engine
