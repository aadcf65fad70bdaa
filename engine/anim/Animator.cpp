// The animator's state machine, parameter access and clip event dispatch.

#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/detail/CompiledController.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchVectors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine {
namespace {

// Kinds of once-only warnings, in the top bits of their keys.
constexpr uint64_t kWarnParameter = 1ull << 56;
// Kinds start at bit 56, so a parameter id in the low 32 bits and an event's packed indices stay
// clear of them.
constexpr uint64_t kWarnEvent = 2ull << 56;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// --- controller --------------------------------------------------------------------------

void Animator::SetController(AnimatorController* controller) {
    // Binds at once even when the controller is the one already bound, so calling this with the
    // same controller resets parameters, layers and past warnings.
    _controller = controller;
    Bind();
}

bool Animator::HasController() { return EnsureBound(); }

// Called at the start of the public calls that need compiled data, because _controller is a public
// field that can be assigned without any notice.
bool Animator::EnsureBound() {
    // An id lookup, no cast: only controllers are ever stored in the handle.
    const bool alive = Object::Find(_controller.Id()) != nullptr;
    // Rebinds in three cases: the handle names another object, the bound controller has died, or
    // an object that was missing at the last bind can now be found. Comparing ids alone would miss
    // the last two.
    if (_controller.Id() != boundController_ || alive != (compiled_ != nullptr)) Bind();
    return compiled_ != nullptr;
}

// Rebuilds all per-controller state. The order of values_ and layers_ mirrors
// compiled_->parameters and compiled_->layers, so one index serves both sides; pushing or skipping
// an entry on one side alone would break every lookup.
void Animator::Bind() {
    AnimatorController* controller = _controller.Get();
    compiled_ = controller ? controller->Compiled() : nullptr;
    boundController_ = _controller.Id();
    // Counted even when there is no controller, so an Advance in progress sees that its layers are
    // gone and stops.
    ++bindGeneration_;
    values_.clear();
    layers_.clear();
    // A new controller starts with no warnings given, so the same name can be warned about again.
    warned_.clear();
    if (!compiled_) return;
    for (const detail::CompiledParameter& p : compiled_->parameters) {
        Value v;
        // One default fills all three fields, though later reads pick the field by parameter type.
        // A default of 3 gives number 3.0, integer 3 and flag true; an int default was already
        // rounded by the compiler, so the cast drops nothing.
        v.number = p.defaultValue;
        v.integer = static_cast<int>(p.defaultValue);
        v.flag = p.defaultValue != 0.0f;
        values_.push_back(v);
    }
    for (const detail::CompiledLayer& l : compiled_->layers) {
        LayerPlayback playback;
        playback.weight = l.defaultWeight;
        Enter(playback, l.defaultState, 0.0);
        layers_.push_back(playback);
    }
}

// --- parameters --------------------------------------------------------------------------

void Animator::WarnOnce(uint64_t key, const std::string& text) {
    // insert reports whether the key was new, so the set both remembers and decides.
    if (warned_.insert(key).second) Log::Warning(text, this);
}

namespace {
// How a warning names a parameter: its name when looked up by name, else its id. Built only
// when a warning is written, so lookups do not allocate.
std::string ParameterLabel(int id, std::string_view name) {
    return name.empty() ? "with id " + std::to_string(id) : Quoted(name);
}
}  // namespace

// Turns an id into an index valid for both compiled_->parameters and values_, or -1. All three
// failures share one key per id, so a parameter warned about for one reason stays quiet for the
// others until the next bind.
int Animator::Lookup(int id, std::string_view name, std::initializer_list<AnimatorParameterType> accepted) {
    // The cast to uint32_t matters for negative ids: widened directly, -1 would set all 64 bits
    // and overwrite the warning kind.
    const uint64_t key = kWarnParameter | static_cast<uint32_t>(id);
    if (!EnsureBound()) {
        WarnOnce(key, "animator on " + Quoted(LogName()) + " has no controller; parameter " +
                          ParameterLabel(id, name) + " ignored");
        return -1;
    }
    const int index = compiled_->FindParameter(id);
    if (index < 0) {
        WarnOnce(key, "animator controller " + Quoted(compiled_->name) + " has no parameter " +
                          ParameterLabel(id, name) + " (on " + Quoted(LogName()) + ")");
        return -1;
    }
    const AnimatorParameterType type = compiled_->parameters[static_cast<size_t>(index)].type;
    if (std::find(accepted.begin(), accepted.end(), type) == accepted.end()) {
        // Names just the first accepted type, so the order of the list matters: GetBool accepts
        // bools and triggers but the text says "not a bool".
        WarnOnce(key, "animator parameter " + ParameterLabel(id, name) + " of " + Quoted(compiled_->name) + " is a " +
                          ToString(type) + ", not a " + ToString(*accepted.begin()) + " (on " + Quoted(LogName()) +
                          ")");
        return -1;
    }
    return index;
}

// Hashes the name and passes it along for the warning text, so lookups by name and by id share the
// same keys.
int Animator::Lookup(std::string_view name, std::initializer_list<AnimatorParameterType> accepted) {
    return Lookup(StringToHash(name), name, accepted);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Lookup(name, {AnimatorParameterType::Bool}); i >= 0) values_[static_cast<size_t>(i)].flag = value;
}
void Animator::SetBool(int id, bool value) {
    if (int i = Lookup(id, {}, {AnimatorParameterType::Bool}); i >= 0)
        values_[static_cast<size_t>(i)].flag = value;
}
// A trigger reads as true from SetTrigger until a transition consumes it or ResetTrigger clears
// it.
bool Animator::GetBool(std::string_view name) {
    const int i = Lookup(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return i >= 0 && values_[static_cast<size_t>(i)].flag;
}
bool Animator::GetBool(int id) {
    const int i = Lookup(id, {}, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return i >= 0 && values_[static_cast<size_t>(i)].flag;
}
// The flag has no timeout: it stays set across frames until a taken transition tests it, it is
// reset, or the controller is bound again.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Lookup(name, {AnimatorParameterType::Trigger}); i >= 0) values_[static_cast<size_t>(i)].flag = true;
}
void Animator::SetTrigger(int id) {
    if (int i = Lookup(id, {}, {AnimatorParameterType::Trigger}); i >= 0)
        values_[static_cast<size_t>(i)].flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Lookup(name, {AnimatorParameterType::Trigger}); i >= 0) values_[static_cast<size_t>(i)].flag = false;
}
void Animator::ResetTrigger(int id) {
    if (int i = Lookup(id, {}, {AnimatorParameterType::Trigger}); i >= 0)
        values_[static_cast<size_t>(i)].flag = false;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Lookup(name, {AnimatorParameterType::Float}); i >= 0) values_[static_cast<size_t>(i)].number = value;
}
void Animator::SetFloat(int id, float value) {
    if (int i = Lookup(id, {}, {AnimatorParameterType::Float}); i >= 0)
        values_[static_cast<size_t>(i)].number = value;
}
float Animator::GetFloat(std::string_view name) {
    const int i = Lookup(name, {AnimatorParameterType::Float});
    return i >= 0 ? values_[static_cast<size_t>(i)].number : 0.0f;
}
float Animator::GetFloat(int id) {
    const int i = Lookup(id, {}, {AnimatorParameterType::Float});
    return i >= 0 ? values_[static_cast<size_t>(i)].number : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Lookup(name, {AnimatorParameterType::Int}); i >= 0) values_[static_cast<size_t>(i)].integer = value;
}
void Animator::SetInteger(int id, int value) {
    if (int i = Lookup(id, {}, {AnimatorParameterType::Int}); i >= 0)
        values_[static_cast<size_t>(i)].integer = value;
}
int Animator::GetInteger(std::string_view name) {
    const int i = Lookup(name, {AnimatorParameterType::Int});
    return i >= 0 ? values_[static_cast<size_t>(i)].integer : 0;
}
int Animator::GetInteger(int id) {
    const int i = Lookup(id, {}, {AnimatorParameterType::Int});
    return i >= 0 ? values_[static_cast<size_t>(i)].integer : 0;
}

// Compares the name as well as the id, since two different names can hash to the same id.
bool Animator::HasParameter(std::string_view name) {
    if (!EnsureBound()) return false;
    const int i = compiled_->FindParameter(StringToHash(name));
    return i >= 0 && compiled_->parameters[static_cast<size_t>(i)].name == name;
}

// Looks the parameter up directly and not through Lookup, which would warn and would demand a
// particular type.
std::optional<float> Animator::ReadParameter(int id) {
    if (!EnsureBound()) return std::nullopt;
    const int i = compiled_->FindParameter(id);
    if (i < 0) return std::nullopt;
    const Value& v = values_[static_cast<size_t>(i)];
    switch (compiled_->parameters[static_cast<size_t>(i)].type) {
        case AnimatorParameterType::Float: return v.number;
        case AnimatorParameterType::Int: return static_cast<float>(v.integer);
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: return v.flag ? 1.0f : 0.0f;
    }
    return std::nullopt;
}

// --- layers and states -------------------------------------------------------------------

int Animator::LayerCount() { return EnsureBound() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) {
    if (!EnsureBound()) return -1;
    for (size_t i = 0; i < compiled_->layers.size(); ++i)
        if (compiled_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Binds as a side effect, so after it returns true callers may use compiled_ and index layers_
// without further checks. Without a controller layers_ is empty, and the message reports 0 layers.
bool Animator::ValidLayer(int layer, const char* what) {
    if (EnsureBound() && layer >= 0 && static_cast<size_t>(layer) < layers_.size()) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " does not exist (the animator on " +
                   Quoted(LogName()) + " has " + std::to_string(layers_.size()) + ")",
               this);
    return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!ValidLayer(layer, "SetLayerWeight")) return;
    // Tested before the clamp, because std::clamp would let a NaN through unchanged.
    if (!std::isfinite(weight)) {
        Log::Error("SetLayerWeight: weight " + std::to_string(weight) + " is not a number; ignored", this);
        return;
    }
    if (layer == 0) return;  // the base layer always plays at full weight
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) {
    if (!ValidLayer(layer, "GetLayerWeight")) return 0.0f;
    // Layer 0 answers 1 without reading the stored weight, in line with SetLayerWeight, which
    // leaves it alone.
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
    AnimatorStateInfo info;
    if (!ValidLayer(layer, "GetCurrentStateInfo")) return info;
    const LayerPlayback& p = layers_[static_cast<size_t>(layer)];
    // A layer without a current state returns the default info, whose valid is false.
    if (p.state < 0) return info;
    const detail::CompiledState& s = compiled_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    info.valid = true;
    info.name = s.name;
    info.nameHash = s.id;
    // The time is not wrapped: 2.5 s into a 2 s clip gives 1.25, one full loop and a quarter. The
    // compiler copies a clip's duration only when it is positive and finite, which this division
    // relies on.
    info.normalizedTime = static_cast<float>(p.time / s.duration);
    info.length = static_cast<float>(s.duration);
    info.loop = s.loop;
    return info;
}

// Takes the first state with the name, the same one that transitions reach when names repeat.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!ValidLayer(layer, "Play")) return;
    const detail::CompiledLayer& l = compiled_->layers[static_cast<size_t>(layer)];
    for (size_t i = 0; i < l.states.size(); ++i) {
        if (l.states[i].name != stateName) continue;
        // Negative and non-finite starts count as 0. Values above 1 are kept: 1.5 on a 2 s clip
        // starts at 3 s, which is the middle of the second pass of a looping clip.
        const double start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
        Enter(layers_[static_cast<size_t>(layer)], static_cast<int>(i), start * l.states[i].duration);
        // When a receiver calls Play during Advance, this makes RunEvent stop the frame, so events
        // of the state just left do not go on running.
        ++bindGeneration_;
        return;
    }
    Log::Error("Play: layer " + std::to_string(layer) + " of " + Quoted(compiled_->name) + " has no state " +
                   Quoted(stateName),
               this);
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Log::Error("SetSpeed: " + std::to_string(speed) + " is not a number; ignored", this);
        return;
    }
    // Time never runs backwards; AdvanceLayer's event search depends on the end time being no
    // earlier than the start.
    speed_ = std::max(0.0f, speed);
}

// Leaves the layer's weight untouched. The entered flag lets an event lying exactly at the start
// time run; without it that event would count as already played.
void Animator::Enter(LayerPlayback& playback, int state, double time) {
    playback.state = state;
    playback.time = time;
    playback.entered = true;
}

// --- state machine -------------------------------------------------------------------------

bool Animator::ConditionsHold(const detail::CompiledTransition& t, size_t layer) const {
    const LayerPlayback& playback = layers_[layer];
    if (t.hasExitTime) {
        const detail::CompiledState& s = compiled_->layers[layer].states[static_cast<size_t>(playback.state)];
        // Compares unwrapped time, so an exit time above 1 waits for later loops: 2.5 holds from
        // the middle of the third pass on. For an any-state transition this measures whichever
        // state is current.
        if (playback.time / s.duration < static_cast<double>(t.exitTime)) return false;
    }
    for (const detail::CompiledCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = compiled_->parameters[static_cast<size_t>(c.parameter)].type;
        // Int parameters are compared as floats against the threshold; for bools and triggers the
        // number goes unused, since the compiler pairs them with If and IfNot only.
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.integer) : v.number;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.flag; break;
            case AnimatorConditionMode::IfNot: holds = !v.flag; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Runs before the layer advances, so it judges the time reached in the previous frame. With an
// exit time of 1 on a 1 s clip, a step from 0.95 to 1.05 leads to the transition in the next
// Advance.
void Animator::TakeTransitions(size_t layer) {
    LayerPlayback& p = layers_[layer];
    if (p.state < 0) return;
    const detail::CompiledLayer& l = compiled_->layers[layer];
    const detail::CompiledTransition* taken = nullptr;
    for (const detail::CompiledTransition& t : l.anyState) {
        if (ConditionsHold(t, layer)) {
            taken = &t;
            break;
        }
    }
    // The state's own transitions are looked at only when no any-state transition holds; within
    // each list the authored order decides.
    if (!taken) {
        for (const detail::CompiledTransition& t : l.states[static_cast<size_t>(p.state)].transitions) {
            if (ConditionsHold(t, layer)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) return;
    // Only the taken transition's triggers are cleared, so a transition that failed leaves its
    // triggers pending. Values are shared by all layers, so a trigger consumed by layer 0 is
    // already false when layer 1 is tested in the same frame.
    for (const detail::CompiledCondition& c : taken->conditions)
        if (compiled_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)].flag = false;
    Enter(p, taken->target, 0.0);
}

// Moves the clip time from t0 to t1, then runs the events in that span. The new time is stored
// first, so a receiver sees the state at its end-of-frame time and a Play made by a receiver is
// not overwritten.
bool Animator::AdvanceLayer(size_t layer, double deltaTime) {
    LayerPlayback& p = layers_[layer];
    if (p.state < 0) return true;
    const int stateIndex = p.state;
    const detail::CompiledState& s = compiled_->layers[layer].states[static_cast<size_t>(stateIndex)];
    double rate = static_cast<double>(s.speed) * speed_;
    // Negative parameter values count as 0, so the rate cannot turn negative. With state speed 2,
    // animator speed 0.5 and parameter 1.5 the rate is 1.5, and a 0.1 s frame plays 0.15 s.
    if (s.speedParameter >= 0) rate *= std::max(0.0f, values_[static_cast<size_t>(s.speedParameter)].number);
    const double t0 = p.time;
    double t1 = t0 + deltaTime * rate;
    // An infinite speed parameter could give an infinite or NaN time, which would stick in the
    // layer; the time is held for this frame instead.
    if (!std::isfinite(t1)) t1 = t0;
    const bool entered = p.entered;
    p.time = t1;
    // Cleared before the events run; a receiver that calls Play on this layer sets it again for
    // the new state.
    p.entered = false;

    // The clip time has already moved, so events passed at weight 0 are skipped for good and do
    // not run later when the weight rises.
    if (s.events.empty() || (layer > 0 && p.weight <= 0.0f)) return true;
    const double d = s.duration;
    // A clip that does not loop has the single pass 0; its time grows past the duration, but its
    // events are not met again.
    double lastPass = s.loop ? std::floor(t1 / d) : 0.0;
    double pass = s.loop ? std::floor(t0 / d) : 0.0;
    // Bounds the work of one frame. Going from pass 0 to pass 100 starts at 100 - 63 = 37 and so
    // runs passes 37 to 100, which is 64 passes.
    pass = std::max(pass, lastPass - (kMaxPassesPerFrame - 1));
    for (; pass <= lastPass; pass += 1.0) {
        for (size_t i = 0; i < s.events.size(); ++i) {
            // Event times are laid out on the unwrapped time line. With a looping 1 s clip, events
            // at 0 and 0.95, t0 = 0.9 and t1 = 1.1, pass 0 skips 0 and runs 0.95, then pass 1 runs
            // the event at 1.0 and stops at 1.95.
            const double at = pass * d + s.events[i].time;
            if (at > t1) break;  // events are sorted
            // An event exactly at t0 ran as the end of the previous frame's span, so it is skipped
            // unless the state was just entered.
            if (at < t0 || (at == t0 && !entered)) continue;
            if (!RunEvent(layer, stateIndex, i)) return false;
        }
    }
    return true;
}

bool Animator::RunEvent(size_t layer, int stateIndex, size_t event) {
    const detail::CompiledState& state = compiled_->layers[layer].states[static_cast<size_t>(stateIndex)];
    const detail::CompiledEvent& e = state.events[event];
    // Taken before any receiver runs, so a change made by one of them shows up in the comparison
    // below.
    const uint64_t generation = bindGeneration_;
    // Receivers may add or destroy components; walk a snapshot of handles (kept storage: a
    // footstep allocates nothing, and a receiver that runs another event borrows its own).
    static thread_local ScratchVectors<Handle<Component>> scratch;
    auto borrowed = scratch.Borrow();
    std::vector<Handle<Component>>& receivers = *borrowed;
    SceneObject& object = GetObject();
    for (size_t i = 0; i < object.ComponentCount(); ++i) receivers.emplace_back(object.ComponentAt(i));

    bool received = false;
    std::string mismatch;
    for (const Handle<Component>& h : receivers) {
        Component* c = h.Get();
        // An earlier receiver may have destroyed this component; its handle then gives null.
        if (!c) continue;
        const ClassInfo* cls = ClassRegistry::Instance().ClassOf(*c);
        const ClassInfo* owner = nullptr;
        const MethodInfo* method = cls ? cls->FindMethod(e.method, &owner) : nullptr;
        if (!method || !owner) continue;
        // Argument types must match exactly, with no conversion from int to float. For object
        // arguments the method may also test the object itself; a method without such a test takes
        // any object.
        const bool fits = method->arg == e.arg.type &&
                          (e.arg.type != ArgType::Object || !method->acceptsObject ||
                           method->acceptsObject(Object::Find(e.arg.object)));
        if (!fits) {
            // Keeps the first mismatch only. It is reported if no component received the event, so
            // one fitting receiver keeps the others' mismatches quiet.
            if (mismatch.empty()) mismatch = FullName(*c) + "." + e.method + " takes " + method->argTypeName;
            continue;
        }
        void* self = owner->SelfOf(c);
        if (!self) continue;
        // Set before the call, so a receiver that throws still counts as having received the
        // event.
        received = true;
        GetWorld().Guard(c, [&] { method->invoke(self, e.arg); });
        // Tested after each receiver, since a bind has cleared layers_ and the callers' indices no
        // longer belong to the current data.
        if (generation != bindGeneration_ || !IsActiveAndEnabled()) return false;
    }
    if (!received) {
        // The event index starts at bit 0, the state at bit 20 and the layer at bit 40. Layer 1,
        // state 2, event 3 becomes the kind plus 1 << 40, 2 << 20 and 3, so each event of each
        // state has its own key.
        const uint64_t key = kWarnEvent | (uint64_t(layer) << 40) | (uint64_t(uint32_t(stateIndex)) << 20) | event;
        std::string where = "animation event " + Quoted(e.method) + " of clip " + Quoted(state.clipName) +
                            " (state " + Quoted(state.name) + ", layer " + std::to_string(layer) + ")";
        if (mismatch.empty()) {
            WarnOnce(key, where + " has no receiver on " + Quoted(object.Name()));
        } else {
            WarnOnce(key, where + " gives " + ToString(e.arg.type) + ", but " + mismatch + " on " +
                              Quoted(object.Name()));
        }
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    // Written as a negated comparison so that a NaN delta is rejected too.
    if (!(deltaTime > 0.0f) || !IsActiveAndEnabled() || !EnsureBound()) return;
    // Receivers may change the controller; the running data stays alive until this returns.
    const std::shared_ptr<const detail::CompiledController> keep = compiled_;
    const uint64_t generation = bindGeneration_;
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        TakeTransitions(layer);
        if (!AdvanceLayer(layer, deltaTime)) return;
        if (generation != bindGeneration_ || !IsActiveAndEnabled()) return;
    }
}

// Binds early, so parameters have their defaults before the first update.
void Animator::OnCreate() { EnsureBound(); }

void Animator::OnUpdate() { Advance(Time::DeltaTime()); }

BARKEEP_REGISTER_CLASS(Animator, Component) { c.Field("_controller", &Animator::_controller); }

}  // namespace engine
