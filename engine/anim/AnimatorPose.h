#pragma once
// What a stand-in character needs from an animator each frame: a walking speed, how far it
// sits, whether it carries something, the base layer's state, and the action poses: the weights
// of the layers named "Angry", "Fighting", "HitFromKicker", "Slap" and "Brooming" with how far
// their one-shot clips have played, "FightState" (1 and 2 attack, 3 receives), "Laying" (carried
// over a shoulder), "Taking" (carrying someone) and the "BrokeTable" blow (a base-layer state of
// that name), and the amounts (bools or floats 0..1) of the actions "ToiletSit", "Gebineba",
// "Brooming" (a parameter, besides the layer) and "Dance". render::PrimitiveCharacter poses
// itself from these.
//
// Parameters or layers the controller lacks read as 0, without warnings, so one binding serves
// characters whose controllers differ. Layers are found by name once per bound controller.

#include "engine/anim/Animator.h"

namespace engine {

struct AnimatorPoseBinding {
    int speedParameter = Animator::StringToHash("Speed");  // a float, or an int
    int sitParameter = Animator::StringToHash("Sit");      // a bool (or a float 0..1)
    int carryLayer = 1;                                    // its weight is the carry amount
    float carryThreshold = 0.5f;                           // carrying from this weight up
    int fightStateParameter = Animator::StringToHash("FightState");
    int layingParameter = Animator::StringToHash("Laying");
    int takingParameter = Animator::StringToHash("Taking");
    int toiletSitParameter = Animator::StringToHash("ToiletSit");
    int gebinebaParameter = Animator::StringToHash("Gebineba");
    int broomingParameter = Animator::StringToHash("Brooming");
    int danceParameter = Animator::StringToHash("Dance");
};

// A layer's weight and how far its current clip has played (0..1; looping clips wrap).
struct AnimatorLayerPose {
    float weight = 0.0f;
    float played = 0.0f;
};

struct AnimatorPose {
    float speed = 0.0f;
    float sit = 0.0f;    // 0 standing .. 1 seated
    float carry = 0.0f;  // the carry layer's weight
    bool carrying = false;
    AnimatorStateInfo baseState;  // layer 0; invalid without a controller
    AnimatorLayerPose angry, fighting, hit, slap, brooming;
    float fightState = 0.0f;
    float laying = 0.0f;
    float taking = 0.0f;
    float breakBlow = -1.0f;  // how far the "BrokeTable" state has played; -1 when not in it
    float toiletSit = 0.0f;  // each action 0 (not doing it) .. 1
    float gebineba = 0.0f;
    float broomingAmount = 0.0f;  // the "Brooming" parameter
    float dance = 0.0f;
};

// Layer indices of the action layers for one controller (-1 when absent).
struct AnimatorActionLayers {
    const AnimatorController* controller = nullptr;
    int angry = -1, fighting = -1, hit = -1, slap = -1, brooming = -1;
};

// `layers` caches the action layers' indices; it is refreshed when the controller changes.
AnimatorPose ReadAnimatorPose(Animator& animator, const AnimatorPoseBinding& binding = {},
                              AnimatorActionLayers* layers = nullptr);

}  // namespace engine
