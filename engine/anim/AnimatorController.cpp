// Checking a controller into its compiled form, and its content registration.

#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/anim/AnimatorHash.h"
#include "engine/anim/detail/CompiledController.h"
#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine {

// Turns an AnimatorController's authored data into the checked, index-based form that Animator
// plays, and registers the authored types for content loading. Compiled() builds the result on
// first use and caches it; OnLoaded drops the cache and builds it again. Compiler handles
// parameters first, then each layer with its states, events and transitions, because the later
// steps turn names into indices into the earlier results. Bad data does not stop the work: each
// problem is logged, and the item is dropped or given a usable value.
const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
    }
    return "unknown";
}

namespace detail {

// A linear scan; ids are unique here because CompileParameters drops a parameter whose id is
// taken. The index is also the one Animator uses for its values.
int CompiledController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

namespace {

// Enum fields may hold numbers outside the enum. The range test treats Int as the last enumerator;
// one placed after it would be rejected.
bool ValidType(AnimatorParameterType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) <= static_cast<int>(AnimatorParameterType::Int);
}
bool ValidMode(AnimatorConditionMode m) {
    return static_cast<int>(m) >= 0 && static_cast<int>(m) <= static_cast<int>(AnimatorConditionMode::NotEqual);
}
bool ValidArg(ArgType a) { return static_cast<int>(a) >= 0 && static_cast<int>(a) <= static_cast<int>(ArgType::Object); }

// Bools can be tested both ways and triggers only for being set; numbers take the comparing modes.
// Animator relies on this pairing when it picks the field to compare.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Trigger: return mode == M::If;
        case AnimatorParameterType::Float:
        case AnimatorParameterType::Int: return mode != M::If && mode != M::IfNot;
    }
    return false;
}

// Good for one Run: the result is built up in out_ and moved out at the end.
class Compiler {
public:
    // The name is set first because Problem puts it into every message.
    explicit Compiler(const AnimatorController& source) : source_(source) { out_.name = source.LogName(); }

    CompiledController Run() {
        // Must come before the layers: conditions and speed parameters are looked up in
        // out_.parameters.
        CompileParameters();
        for (size_t i = 0; i < source_.layers.size(); ++i) CompileLayer(source_.layers[i], i);
        return std::move(out_);
    }

private:
    // Logs and returns; each caller decides whether to drop the item or carry on with a
    // replacement value.
    void Problem(const std::string& where, const std::string& text) const {
        Log::Error("animator controller '" + out_.name + "': " + where + ": " + text, &source_);
    }

    // Indices in messages are those of the source list, but compiled indices close up over dropped
    // entries: if parameter 0 has no name, parameter 1 becomes compiled index 0.
    void CompileParameters() {
        // Maps each id to the name that claimed it, to tell a repeated name from two names with
        // the same hash.
        std::unordered_map<int, std::string> ids;
        for (size_t i = 0; i < source_.parameters.size(); ++i) {
            const AnimatorParameter& p = source_.parameters[i];
            const std::string where = "parameter " + std::to_string(i) + " '" + p.name + "'";
            if (p.name.empty()) {
                Problem(where, "has no name; ignored");
                continue;
            }
            if (!ValidType(p.type)) {
                Problem(where, "unknown type " + std::to_string(static_cast<int>(p.type)) + "; ignored");
                continue;
            }
            const int id = AnimatorNameHash(p.name);
            if (auto found = ids.find(id); found != ids.end()) {
                Problem(where, found->second == p.name ? "is declared twice; the first is kept"
                                                       : "has the same id as '" + found->second + "'; ignored");
                continue;
            }
            ids.emplace(id, p.name);
            // Brings the default into the form its type needs: an int 2.6 becomes 3, a bool or
            // trigger 0.5 becomes 1, and a non-finite value becomes 0.
            float value = std::isfinite(p.defaultValue) ? p.defaultValue : 0.0f;
            if (p.type == AnimatorParameterType::Int) value = std::round(value);
            if (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
                value = value != 0.0f ? 1.0f : 0.0f;
            out_.parameters.push_back({p.name, id, p.type, value});
        }
    }

    // Gives the first state with the name, as an index into the source list. It is valid in the
    // compiled list as well because CompileLayer pushes one compiled state for every source state.
    int FindState(const AnimatorLayer& layer, const std::string& name) const {
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Gives nothing when any part is bad. Dropping just the faulty condition would leave a
    // transition that is taken more easily than it was written to be.
    std::optional<CompiledTransition> CompileTransition(const AnimatorLayer& layer, const AnimatorTransition& t,
                                                        const std::string& where) const {
        CompiledTransition c;
        c.target = FindState(layer, t.to);
        if (c.target < 0) {
            Problem(where, "goes to unknown state '" + t.to + "'; ignored");
            return std::nullopt;
        }
        c.hasExitTime = t.hasExitTime;
        c.exitTime = t.exitTime;
        // The exit time is checked only when it is in use, so a bad value in an unused field does
        // not cost the transition.
        if (c.hasExitTime && !std::isfinite(c.exitTime)) {
            Problem(where, "has an exit time that is not a number; ignored");
            return std::nullopt;
        }
        if (!c.hasExitTime && t.conditions.empty()) {
            Problem(where, "has neither conditions nor an exit time, so it would be taken every frame; ignored");
            return std::nullopt;
        }
        for (const AnimatorCondition& cond : t.conditions) {
            const int p = out_.FindParameter(AnimatorNameHash(cond.parameter));
            // The name is compared too, since an unknown name may hash to the id of a declared
            // parameter.
            if (p < 0 || out_.parameters[static_cast<size_t>(p)].name != cond.parameter) {
                Problem(where, "tests unknown parameter '" + cond.parameter + "'; ignored");
                return std::nullopt;
            }
            const AnimatorParameterType type = out_.parameters[static_cast<size_t>(p)].type;
            if (!ValidMode(cond.mode) || !ModeFits(cond.mode, type)) {
                Problem(where, "condition mode " + std::to_string(static_cast<int>(cond.mode)) + " does not fit " +
                                   ToString(type) + " parameter '" + cond.parameter + "'; ignored");
                return std::nullopt;
            }
            // Checked for every mode, including If and IfNot, which do not read the threshold.
            if (!std::isfinite(cond.threshold)) {
                Problem(where, "threshold for '" + cond.parameter + "' is not a number; ignored");
                return std::nullopt;
            }
            c.conditions.push_back({p, cond.mode, cond.threshold});
        }
        return c;
    }

    // Needs state.duration to be set already, as event times are checked against it.
    void CompileEvents(const AnimationClip& clip, CompiledState& state, const std::string& where) const {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const AnimationEvent& e = clip.events[i];
            const std::string at = where + " event " + std::to_string(i) + " '" + e.method + "'";
            if (e.method.empty()) {
                Problem(at, "names no method; ignored");
                continue;
            }
            if (!std::isfinite(e.time)) {
                Problem(at, "time is not a number; ignored");
                continue;
            }
            if (!ValidArg(e.arg)) {
                Problem(at, "unknown argument type " + std::to_string(static_cast<int>(e.arg)) + "; ignored");
                continue;
            }
            CompiledEvent c;
            c.method = e.method;
            c.time = e.time;
            // Moves the event to the nearest end and keeps it: on a 1 s clip, 1.2 becomes 1.0 and
            // -0.1 becomes 0. Left outside, an event could fall into another pass of a loop.
            if (e.time < 0.0f || e.time > state.duration) {
                c.time = std::clamp(e.time, 0.0f, static_cast<float>(state.duration));
                Problem(at, "time " + std::to_string(e.time) + " lies outside the clip; moved to " +
                                std::to_string(c.time));
            }
            // The type chosen by arg decides which one of the authored argument fields is read;
            // the others are ignored.
            switch (e.arg) {
                case ArgType::None: break;
                case ArgType::Int: c.arg = MethodArg::Int(e.intArg); break;
                case ArgType::Float: c.arg = MethodArg::Float(e.floatArg); break;
                case ArgType::String: c.arg = MethodArg::String(e.stringArg); break;
                // Bools have no field of their own and use intArg, where any value other than 0 is
                // true.
                case ArgType::Bool: c.arg = MethodArg::Bool(e.intArg != 0); break;
                case ArgType::Object: c.arg = MethodArg::ObjectRef(e.objectArg.Get()); break;
            }
            state.events.push_back(std::move(c));
        }
        // Animator stops scanning a pass at the first event past the frame's end, so the order by
        // time is required. The stable sort keeps events with equal times in their authored order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const CompiledEvent& a, const CompiledEvent& b) { return a.time < b.time; });
    }

    CompiledState CompileState(const AnimatorLayer& layer, const AnimatorState& s, const std::string& where) const {
        CompiledState c;
        c.name = s.name;
        c.id = AnimatorNameHash(s.name);
        // An unnamed clip goes by its state's name, so event warnings still have something to
        // show.
        c.clipName = s.clip.name.empty() ? s.name : s.clip.name;
        c.loop = s.clip.loop;
        // Animator divides by the duration, so zero, negative, NaN and infinite values are kept
        // out.
        if (s.clip.duration > 0.0f && std::isfinite(s.clip.duration)) {
            c.duration = s.clip.duration;
        } else {
            Problem(where, "clip duration " + std::to_string(s.clip.duration) + " is not a positive number; using 1 s");
        }
        if (!std::isfinite(s.speed)) {
            Problem(where, "speed is not a number; using 1");
        } else if (s.speed < 0.0f) {
            // Playback cannot run backwards, so a speed of -1 becomes 0: the state stays current
            // but its time does not move.
            Problem(where, "speed " + std::to_string(s.speed) + " is negative; the clip is held still");
            c.speed = 0.0f;
        } else {
            c.speed = s.speed;
        }
        if (!s.speedParameter.empty()) {
            const int p = out_.FindParameter(AnimatorNameHash(s.speedParameter));
            // The type must be Float because Animator reads the number field of this parameter,
            // which SetInteger does not change. When the test fails the state plays at its plain
            // speed.
            if (p >= 0 && out_.parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Float &&
                out_.parameters[static_cast<size_t>(p)].name == s.speedParameter) {
                c.speedParameter = p;
            } else {
                Problem(where, "speed parameter '" + s.speedParameter + "' is not a float parameter; ignored");
            }
        }
        // Comes after the duration has been settled, so events are clamped to the length that is
        // really played.
        CompileEvents(s.clip, c, where);
        for (size_t i = 0; i < s.transitions.size(); ++i) {
            auto t = CompileTransition(layer, s.transitions[i], where + " transition " + std::to_string(i));
            // Dropped transitions leave no gap, and the rest keep their authored order, which is
            // their priority.
            if (t) c.transitions.push_back(std::move(*t));
        }
        return c;
    }

    void CompileLayer(const AnimatorLayer& layer, size_t index) {
        CompiledLayer c;
        c.name = layer.name;
        const std::string where = "layer " + std::to_string(index) + " '" + layer.name + "'";
        if (std::isfinite(layer.defaultWeight)) {
            c.defaultWeight = std::clamp(layer.defaultWeight, 0.0f, 1.0f);
        } else {
            Problem(where, "default weight is not a number; using 0");
        }
        // Overrides whatever was authored for the base layer, including a bad value reported
        // above.
        if (index == 0) c.defaultWeight = 1.0f;
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const AnimatorState& s = layer.states[i];
            const std::string at = where + " state '" + s.name + "'";
            // FindState returns the first match, so a different index means the name was used
            // before. The duplicate is still compiled, because skipping it would shift the indices
            // that transitions and the default state use.
            if (FindState(layer, s.name) != static_cast<int>(i))
                Problem(at, "has the name of an earlier state; transitions reach the first one only");
            c.states.push_back(CompileState(layer, s, at));
        }
        // defaultState is left at its initial value here, as there is no state it could point to.
        if (c.states.empty()) {
            Problem(where, "has no states; it plays nothing");
        } else if (layer.defaultState.empty()) {
            // No default named means the first state in the list, without a message.
            c.defaultState = 0;
        } else {
            c.defaultState = FindState(layer, layer.defaultState);
            if (c.defaultState < 0) {
                Problem(where, "default state '" + layer.defaultState + "' does not exist; starting in '" +
                                   layer.states[0].name + "'");
                c.defaultState = 0;
            }
        }
        // These are compiled like a state's own transitions, but stored on the layer so Animator
        // can test them whichever state is current.
        for (size_t i = 0; i < layer.anyStateTransitions.size(); ++i) {
            auto t = CompileTransition(layer, layer.anyStateTransitions[i],
                                       where + " any-state transition " + std::to_string(i));
            if (t) c.anyState.push_back(std::move(*t));
        }
        out_.layers.push_back(std::move(c));
    }

    // A reference, so the controller must outlive the Compiler; Compile uses it within a single
    // expression.
    const AnimatorController& source_;
    CompiledController out_;
};

}  // namespace

// Returns a result by value that refers to parameters and states by index and not by position in
// the source lists, so the source can change afterwards without affecting it.
CompiledController Compile(const AnimatorController& source) { return Compiler(source).Run(); }

}  // namespace detail

AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

// Gives messages something to show when the asset has no name.
std::string AnimatorController::LogName() const { return Name().empty() ? std::string("(unnamed controller)") : Name(); }

void AnimatorController::OnLoaded() {
    // Checking at load puts the file's problems next to the other load messages.
    compiled_.reset();
    Compiled();
}

// Compiles on the first call and then hands out the same constant data, so animators can share it
// while each keeps its own values and times. Later edits to parameters or layers are not picked up
// until OnLoaded runs.
std::shared_ptr<const detail::CompiledController> AnimatorController::Compiled() const {
    if (!compiled_) compiled_ = std::make_shared<const detail::CompiledController>(detail::Compile(*this));
    return compiled_;
}

// One defaultValue of type float serves every parameter type; CompileParameters rounds it or turns
// it into 0 or 1 as the type needs.
BARKEEP_REGISTER_RECORD(AnimatorParameter) {
    c.Field("name", &AnimatorParameter::name);
    c.Field("type", &AnimatorParameter::type, AnimatorParameterType::Bool);
    c.Field("defaultValue", &AnimatorParameter::defaultValue, 0.0f);
}

BARKEEP_REGISTER_RECORD(AnimatorCondition) {
    c.Field("parameter", &AnimatorCondition::parameter);
    c.Field("mode", &AnimatorCondition::mode, AnimatorConditionMode::If);
    c.Field("threshold", &AnimatorCondition::threshold, 0.0f);
}

BARKEEP_REGISTER_RECORD(AnimatorTransition) {
    c.Field("to", &AnimatorTransition::to);
    c.Field("conditions", &AnimatorTransition::conditions);
    c.Field("hasExitTime", &AnimatorTransition::hasExitTime, false);
    // Exit times are in clip lengths and not seconds, so 1 is the end of the first pass.
    c.Field("exitTime", &AnimatorTransition::exitTime, 1.0f);
}

// The time is in seconds from the clip's start. Of the argument fields, the one that matches arg
// is used, and bool arguments go into intArg.
BARKEEP_REGISTER_RECORD(AnimationEvent) {
    c.Field("time", &AnimationEvent::time, 0.0f);
    c.Field("method", &AnimationEvent::method);
    c.Field("arg", &AnimationEvent::arg, ArgType::None);
    c.Field("intArg", &AnimationEvent::intArg, 0);
    c.Field("floatArg", &AnimationEvent::floatArg, 0.0f);
    c.Field("stringArg", &AnimationEvent::stringArg);
    c.Field("objectArg", &AnimationEvent::objectArg);
}

BARKEEP_REGISTER_RECORD(AnimationClip) {
    c.Field("name", &AnimationClip::name);
    c.Field("duration", &AnimationClip::duration, 1.0f);
    c.Field("loop", &AnimationClip::loop, false);
    c.Field("events", &AnimationClip::events);
}

BARKEEP_REGISTER_RECORD(AnimatorState) {
    c.Field("name", &AnimatorState::name);
    c.Field("clip", &AnimatorState::clip);
    c.Field("speed", &AnimatorState::speed, 1.0f);
    // Names a float parameter that multiplies speed; left empty, the state plays at speed alone.
    c.Field("speedParameter", &AnimatorState::speedParameter);
    c.Field("transitions", &AnimatorState::transitions);
}

BARKEEP_REGISTER_RECORD(AnimatorLayer) {
    c.Field("name", &AnimatorLayer::name);
    // At weight 0 a layer above the base still changes state and advances, but runs no events
    // until SetLayerWeight raises it.
    c.Field("defaultWeight", &AnimatorLayer::defaultWeight, 0.0f);
    c.Field("defaultState", &AnimatorLayer::defaultState);
    c.Field("states", &AnimatorLayer::states);
    c.Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions);
}

BARKEEP_REGISTER_CLASS(AnimatorController, Asset) {
    c.Field("parameters", &AnimatorController::parameters);
    c.Field("layers", &AnimatorController::layers);
}

}  // namespace engine
