#pragma once
// The data an Animator plays: parameters, layers of states, the clip each state plays with its
// timed events, and the transitions between states. A data asset ({"$class": "AnimatorController"})
// or built in code; many animators share one controller.
//
// Enum fields are integers in content, in the order declared here.
//
// A controller is checked when it is bound to an animator (and when it is loaded): unknown
// states or parameters, duplicate names and bad numbers are logged once with the controller's
// name and replaced by a neutral choice (see AnimatorController.cpp). Edits made in code after
// animators were bound reach only animators bound afterwards (call MarkChanged, then
// Animator::SetController again).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/serialize/MethodArg.h"

namespace engine {

namespace detail {
struct CompiledController;
}

enum class AnimatorParameterType { Bool = 0, Trigger = 1, Float = 2, Int = 3 };

const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bool and trigger: non-zero is set; int: rounded
};

enum class AnimatorConditionMode {
    If = 0,        // bool is true, or trigger is set
    IfNot = 1,     // bool is false
    Greater = 2,   // float or int above threshold
    Less = 3,      // float or int below threshold
    Equals = 4,    // float or int equal to threshold
    NotEqual = 5,  // float or int different from threshold
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// Leaves the current state for `to` when every condition holds and, with an exit time, once the
// state's normalized time (1 = one clip length) has reached `exitTime`. Triggers named by the
// conditions are consumed when the transition is taken.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

// A call made when playback crosses `time` (seconds into the clip): `method` runs on every
// component of the animator's own object whose class registers a method of that name taking
// `arg` (None, Int, Float, String, Bool or Object; the value comes from the matching field,
// bools from intArg != 0).
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
    ArgType arg = ArgType::None;
    int intArg = 0;
    float floatArg = 0.0f;
    std::string stringArg;
    Handle<Asset> objectArg;
};

struct AnimationClip {
    std::string name;
    float duration = 1.0f;  // seconds; must be positive
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;  // negative speeds hold the clip still
    // A float parameter multiplying `speed`, or empty.
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 0.0f;  // the base layer (index 0) always weighs 1
    std::string defaultState;    // empty: the first state
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions, from whatever state is playing.
    std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController : public Asset {
public:
    AnimatorController();
    ~AnimatorController() override;

    std::string LogName() const override;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    void OnLoaded() override;
    // Forgets the checked form, so the next bind reads the current fields.
    void MarkChanged() { compiled_.reset(); }
    // The checked form animators run on (built on first use, problems logged then).
    std::shared_ptr<const detail::CompiledController> Compiled() const;

private:
    mutable std::shared_ptr<const detail::CompiledController> compiled_;
};

}  // namespace engine
