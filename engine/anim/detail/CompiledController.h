#pragma once
// The checked, index-resolved form of an AnimatorController that animators run on.

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/serialize/MethodArg.h"

namespace engine::detail {

struct CompiledParameter {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;
};

struct CompiledCondition {
    int parameter = 0;  // index into CompiledController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct CompiledTransition {
    int target = 0;  // state index in the same layer
    bool hasExitTime = false;
    float exitTime = 1.0f;
    std::vector<CompiledCondition> conditions;
};

struct CompiledEvent {
    float time = 0.0f;  // within [0, duration]
    std::string method;
    MethodArg arg;
};

struct CompiledState {
    std::string name;
    int id = 0;
    std::string clipName;
    double duration = 1.0;  // > 0
    bool loop = false;
    float speed = 1.0f;      // >= 0
    int speedParameter = -1;  // float parameter index, or -1
    std::vector<CompiledEvent> events;  // sorted by time, stable
    std::vector<CompiledTransition> transitions;
};

struct CompiledLayer {
    std::string name;
    float defaultWeight = 0.0f;
    int defaultState = -1;  // -1 only when the layer has no states
    std::vector<CompiledState> states;
    std::vector<CompiledTransition> anyState;
};

struct CompiledController {
    std::string name;  // for messages
    std::vector<CompiledParameter> parameters;
    std::vector<CompiledLayer> layers;

    // Index of the parameter with this id, or -1.
    int FindParameter(int id) const;
};

// Checks `source` and resolves names to indices; every problem is logged once, with the
// controller as context, and replaced by a neutral choice.
CompiledController Compile(const AnimatorController& source);

}  // namespace engine::detail
