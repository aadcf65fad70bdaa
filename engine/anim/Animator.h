#pragma once
// Plays an AnimatorController on its scene object: parameter values, one current state per
// layer, layer weights, and the clip events that call methods on the object's components.
//
// Each frame (OnUpdate, scaled delta time times Speed()) every layer, in index order:
//   1. takes the first transition whose conditions hold, any-state transitions first, then the
//      current state's own; the new state starts at time 0, and the triggers its conditions
//      test are consumed. At most one transition per layer per frame.
//   2. advances the current state's clip and runs the events it crossed, in time order: every
//      event once per pass of a looping clip, including across the wrap; an event at time 0 runs
//      when the state is entered. Frames longer than kMaxPassesPerFrame clip lengths run the
//      events of the last kMaxPassesPerFrame passes only.
// Events run only on layers whose weight is above 0 (the base layer always weighs 1).
// Nothing moves while the component is disabled, its object inactive, or the time scale 0;
// parameters and states are kept meanwhile.
//
// Event receivers: every component of this animator's own object (not parents, not children)
// whose registered class has a method of the event's name taking the event's argument type.
// A clip event nobody receives, or one whose receivers take another argument, is warned about
// once per animator. A receiver that throws is logged with its object's name; the other
// receivers and events still run. If a receiver disables this animator, deactivates its
// object or changes its controller, the rest of that frame's events are dropped.
//
// Unknown parameter names (or ids, or a parameter of another type) are warned about once per
// name and change nothing; getters then return false / 0.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

namespace detail {
struct CompiledController;
struct CompiledTransition;
}  // namespace detail

// The playing state of one layer. `name` stays valid until the controller is changed.
struct AnimatorStateInfo {
    bool valid = false;  // false for a bad layer index or a layer without states
    std::string_view name;
    int nameHash = 0;
    // Seconds played over the clip length; keeps growing past 1 (the integer part counts loops).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // the clip's duration in seconds
    bool loop = false;
    bool IsName(std::string_view stateName) const { return valid && name == stateName; }
};

class Animator : public Component {
public:
    static constexpr int kMaxPassesPerFrame = 64;

    Animator();
    ~Animator() override;

    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    // Content field: the controller to play. Changing it (here or through SetController) binds
    // the new controller at the next call: parameters take their defaults, layers their default
    // states and weights.
    Handle<AnimatorController> _controller;

    void SetController(AnimatorController* controller);
    AnimatorController* Controller() const { return _controller.Get(); }
    bool HasController();

    // Parameters, by name or by StringToHash(name).
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name);  // bools and triggers
    bool GetBool(int id);
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    bool HasParameter(std::string_view name);
    // Any parameter's value as a number (bools and triggers 0 or 1), without warnings; empty when
    // the controller has no such parameter. For readers such as pose drivers.
    std::optional<float> ReadParameter(int id);

    // Layers.
    int LayerCount();
    // Index of the layer with this name, or -1.
    int GetLayerIndex(std::string_view name);
    // Weights are clamped to [0, 1]; the base layer's weight stays 1. A bad index is logged.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer);

    // States.
    AnimatorStateInfo GetCurrentStateInfo(int layer);
    // Jumps to a state of a layer at a normalized time (events before that time do not run).
    // An unknown state or layer is logged and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // Multiplies every layer's playback; negative values count as 0.
    void SetSpeed(float speed);
    float Speed() const { return speed_; }

    // Runs the state machine for `deltaTime` seconds (OnUpdate calls this with the frame's
    // scaled delta time). Does nothing when not active and enabled or deltaTime <= 0.
    void Advance(float deltaTime);

    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Value {
        float number = 0.0f;  // float parameters
        int integer = 0;      // int parameters
        bool flag = false;    // bools and triggers
    };
    struct LayerPlayback {
        float weight = 0.0f;
        int state = -1;
        double time = 0.0;  // seconds into the current state, not wrapped
        bool entered = false;  // state entered and no time has been played in it yet
    };

    // Binds the controller named by _controller when it is not the bound one; false when there is
    // nothing to play.
    bool EnsureBound();
    void Bind();
    // Index of a parameter of one of the `accepted` types; warns once (naming it by `label`) and
    // gives -1 otherwise.
    // `name` is empty when the caller looked up by id.
    int Lookup(int id, std::string_view name, std::initializer_list<AnimatorParameterType> accepted);
    int Lookup(std::string_view name, std::initializer_list<AnimatorParameterType> accepted);
    bool ValidLayer(int layer, const char* what);
    static void Enter(LayerPlayback& playback, int state, double time);
    bool ConditionsHold(const detail::CompiledTransition& transition, size_t layer) const;
    void TakeTransitions(size_t layer);
    // Advances one layer; false when the frame's remaining events must be dropped.
    bool AdvanceLayer(size_t layer, double deltaTime);
    // Runs one event on this object's components; false when the frame must stop.
    bool RunEvent(size_t layer, int stateIndex, size_t event);
    void WarnOnce(uint64_t key, const std::string& text);

    std::shared_ptr<const detail::CompiledController> compiled_;
    ObjectId boundController_;
    uint64_t bindGeneration_ = 0;  // changes with every bind or Play, so running loops can stop
    std::vector<Value> values_;
    std::vector<LayerPlayback> layers_;
    std::unordered_set<uint64_t> warned_;
    float speed_ = 1.0f;
};

}  // namespace engine
