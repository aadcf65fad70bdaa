// Start values and per-frame application for every kind of tween.

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenShapes.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {
namespace {

// The target is stored as an id and looked up on each call. The result is null when nothing is
// found or the object is no SceneObject, and Startup and Apply then return false.
SceneObject* ObjectOf(const Slot& s) { return dynamic_cast<SceneObject*>(Object::Find(s.target)); }

// Returns the end values themselves at 0 and 1, because a + (b - a) can differ from b by rounding.
// An e outside 0..1, as an overshooting ease gives, extrapolates past the ends.
glm::vec4 Lerp4(const glm::vec4& a, const glm::vec4& b, float e) {
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

glm::vec3 Xyz(const glm::vec4& v) { return {v.x, v.y, v.z}; }

// The same exact ends as Lerp4, so a finished rotation is precisely its end quaternion.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return glm::slerp(a, b, e);
}

// Look rotation towards point, keeping only the turn about the allowed world axis.
glm::quat LookEnd(const Slot& s, const Transform& t) {
    const glm::vec3 dir = s.point - t.Position();
    // A point within about 1e-6 units gives no usable direction, so the end becomes the start
    // rotation and the tween turns nothing.
    if (glm::dot(dir, dir) < 1e-12f) return s.qStart;
    const glm::quat look = Rotation::LookRotation(dir, s.axis);
    if (s.axisConstraint == AxisConstraint::None) return look;
    const glm::vec3 from = Rotation::ToEuler(s.qStart);
    const glm::vec3 to = Rotation::ToEuler(look);
    // Starts from the current angles and replaces one. With a start of (10, 20, 0), a look
    // rotation of (40, 90, 0) and the Y constraint, the end is (10, 90, 0).
    glm::vec3 e = from;
    if (s.axisConstraint == AxisConstraint::X) e.x = to.x;
    if (s.axisConstraint == AxisConstraint::Y) e.y = to.y;
    if (s.axisConstraint == AxisConstraint::Z) e.z = to.z;
    return Rotation::FromEuler(e);
}

// Widens a value to the vec4 that slots compute with. Unused components are 0, so the shared
// arithmetic leaves them at 0, and Unpack drops them again.
template <class T>
glm::vec4 Pack(const T& v) {
    if constexpr (std::is_same_v<T, float>) return {v, 0, 0, 0};
    else if constexpr (std::is_same_v<T, glm::vec2>) return {v.x, v.y, 0, 0};
    else if constexpr (std::is_same_v<T, glm::vec3>) return {v.x, v.y, v.z, 0};
    else if constexpr (std::is_same_v<T, glm::vec4>) return v;
    else return v.ToVec4();
}

template <class T>
T Unpack(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, float>) return v.x;
    else if constexpr (std::is_same_v<T, glm::vec2>) return {v.x, v.y};
    else if constexpr (std::is_same_v<T, glm::vec3>) return {v.x, v.y, v.z};
    else if constexpr (std::is_same_v<T, glm::vec4>) return v;
    else return Color(v);
}

// Runs a user getter or setter, logging what it throws. False when it threw.
template <class F>
bool Guarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " threw an unknown exception");
    }
    return false;
}

}  // namespace

// A curve wins over any ease. A tween whose ease is still Unset reads the core's defaults on each
// call, so changing them also affects tweens already running; the period still comes from the
// slot.
float TweenCore::Progress(const Slot& s, float t) const {
    if (s.hasCurve) return s.curve.Evaluate(t);
    if (s.ease == Ease::Unset) return Evaluate(defaultEase, t, defaultOvershoot, s.period);
    return Evaluate(s.ease, t, s.overshoot, s.period);
}

// Sequences play linearly unless given an ease or a curve (the default ease is for tweens).
float TweenCore::EasedSequenceTime(const Slot& s, float t) const {
    const float d = s.duration;
    // Written as a negation so that a NaN duration is caught along with zero, before the divisions
    // below.
    if (!(d > 0.0f)) return t;
    // The curve works on 0..1 and its result is scaled back to seconds: with d = 2 and t = 0.5 it
    // is read at 0.25, and a result of 0.4 gives 0.8 s.
    if (s.hasCurve) return d * s.curve.Evaluate(t / d);
    if (s.ease == Ease::Unset || s.ease == Ease::Linear) return t;
    // The ends stay exact, so a finished sequence leaves every child at its end.
    if (t <= 0.0f || t >= d) return t;
    return d * Evaluate(s.ease, t / d, s.overshoot, s.period);
}

bool TweenCore::Startup(Slot& s) {
    s.startupDone = true;
    if (s.kind == Kind::Sequence) return true;
    glm::vec4 current(0.0f);
    Transform* t = nullptr;
    if (s.kind >= Kind::Move) {
        SceneObject* o = ObjectOf(s);
        if (!o) return false;
        t = &o->GetTransform();
    }
    switch (s.kind) {
        case Kind::Float:
        case Kind::Vec2:
        case Kind::Vec3:
        case Kind::Vec4:
        case Kind::ColorValue: {
            bool ok = true;
            // With no accessor or an empty getter, current stays 0 and startup still succeeds.
            std::visit(
                [&](auto& access) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
                        if (access.get) ok = Guarded("getter", [&] { current = Pack(access.get()); });
                    }
                },
                s.access);
            if (!ok) return false;
            break;
        }
        case Kind::Jump:
            // Re-parenting comes before the position is read below, so a local start is measured
            // under the new parent.
            if (s.newParent) {
                if (auto* parent = dynamic_cast<SceneObject*>(Object::Find(s.newParent)))
                    t->SetParent(&parent->GetTransform(), true);
                else
                    Log::Warning("tween jump: the new parent is gone; jumping without re-parenting", &t->Owner());
            }
            [[fallthrough]];
        case Kind::Move:
        case Kind::MoveY:
            current = glm::vec4(s.local ? t->LocalPosition() : t->Position(), 0.0f);
            break;
        case Kind::Rotate:
            // Both forms are needed: the quaternion for the slerp, the Euler angles for relative
            // ends and Beyond360 turns.
            s.qStart = s.local ? t->LocalRotation() : t->Rotation();
            current = glm::vec4(Rotation::ToEuler(s.qStart), 0.0f);
            break;
        case Kind::RotateAdd:
            // Needs no start value, since Apply adds degrees on top of whatever rotation the
            // object has.
            s.applied = 0.0f;
            return true;
        case Kind::LookAt:
            s.qStart = t->Rotation();
            s.qEnd = LookEnd(s, *t);
            return true;
        case Kind::Scale:
        case Kind::Punch:
            current = glm::vec4(t->LocalScale(), 0.0f);
            break;
        case Kind::Shake:
            current = glm::vec4(t->LocalPosition(), 0.0f);
            // Drawn once here, so each later Apply passes ShakeOffset the same seed.
            s.seed = Random::Bits();
            break;
        default:
            break;
    }
    // For these kinds start is the resting value that the offset is added to. They leave before
    // the code below, which would treat s.end as a destination, while a punch keeps its strength
    // there.
    if (s.kind == Kind::Punch || s.kind == Kind::Shake) {
        s.start = current;
        return true;
    }
    // A from tween plays from the given value to the current one. With current 2 and end 5 it runs
    // 5 to 2, or 7 to 2 when fromRelative is set.
    if (s.from) {
        s.start = s.fromRelative ? current + s.end : s.end;
        s.end = current;
    } else {
        // An explicitly set start is kept. A relative end is added to whichever start applies:
        // start 2 and end 3 give 5.
        if (!s.startSet) s.start = current;
        if (s.relative) s.end = s.start + s.end;
    }
    // The distance of one loop, which Apply adds once per finished loop for Incremental looping.
    s.change = s.end - s.start;
    if (s.kind == Kind::Rotate) {
        // Only a start that differs from the current rotation is rebuilt from Euler angles;
        // otherwise the captured quaternion is kept as read.
        if (s.from || s.startSet) s.qStart = Rotation::FromEuler(Xyz(s.start));
        s.qEnd = Rotation::FromEuler(Xyz(s.end));
    }
    return true;
}

// Computes the value from loop and position instead of stepping the last one, so playback may jump
// or run backwards. Only RotateAdd depends on what was applied before. Returns false only when a
// transform tween's target is gone.
bool TweenCore::Apply(Slot& s) {
    // A tween without a duration counts as finished, which also avoids dividing by zero.
    float nt = s.duration > 0.0f ? s.position / s.duration : 1.0f;
    // Odd loops run in reverse: loop 1 at 0.25 becomes 0.75. Flipping before the ease makes the
    // way back retrace the way out.
    if (s.loopType == LoopType::Yoyo && (s.loop & 1)) nt = 1.0f - nt;
    const float e = Progress(s, nt);
    // Jump arcs and punch swings follow the eased time too, landing exactly at their ends.
    const float shapeTime = (nt <= 0.0f || nt >= 1.0f) ? nt : e;
    // In loop 2 of a 0 to 10 tween, halfway gives 5 + 10 * 2 = 25.
    const float k = s.loopType == LoopType::Incremental ? static_cast<float>(s.loop) : 0.0f;
    const glm::vec4 value = Lerp4(s.start, s.end, e) + (k != 0.0f ? s.change * k : glm::vec4(0.0f));

    if (s.kind < Kind::Move) {
        bool ok = true;
        std::visit(
            [&](auto& access) {
                using A = std::decay_t<decltype(access)>;
                if constexpr (!std::is_same_v<A, std::monostate>) {
                    using T = std::decay_t<decltype(access.get())>;
                    if (access.set) ok = Guarded("setter", [&] { access.set(Unpack<T>(value)); });
                }
            },
            s.access);
        (void)ok;  // a throwing setter is logged; the tween goes on
        return true;
    }

    SceneObject* o = ObjectOf(s);
    if (!o) return false;
    Transform& t = o->GetTransform();
    switch (s.kind) {
        case Kind::Move:
            s.local ? t.SetLocalPosition(Xyz(value)) : t.SetPosition(Xyz(value));
            break;
        case Kind::MoveY: {
            // x and z are read afresh each time, so something else can move them while this tween
            // runs.
            glm::vec3 p = s.local ? t.LocalPosition() : t.Position();
            p.y = value.y;
            s.local ? t.SetLocalPosition(p) : t.SetPosition(p);
            break;
        }
        case Kind::Jump: {
            glm::vec3 p = Xyz(value);
            p.y += s.power * JumpArc(shapeTime, s.count);
            s.local ? t.SetLocalPosition(p) : t.SetPosition(p);
            break;
        }
        case Kind::Rotate: {
            glm::quat q;
            // Interpolating angles keeps whole turns: 0 to 720 degrees at 0.25 gives 180. The
            // slerp sees only the two orientations, which would be equal here.
            if (s.rotateMode == RotateMode::Beyond360) q = Rotation::FromEuler(Xyz(value));
            else q = Slerp(s.qStart, s.qEnd, e);
            s.local ? t.SetLocalRotation(q) : t.SetRotation(q);
            break;
        }
        case Kind::RotateAdd: {
            // Only the difference from the degrees already added is applied. With an end of 90,
            // going from 0.5 to 0.6 turns 54 - 45 = 9 degrees, and playing backwards gives a
            // negative delta. Other rotations made meanwhile are therefore kept.
            const float angle = s.end.x * (e + k);
            const float delta = angle - s.applied;
            s.applied = angle;
            if (delta != 0.0f)
                t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(delta), glm::normalize(s.axis)));
            break;
        }
        case Kind::LookAt:
            t.SetRotation(Slerp(s.qStart, s.qEnd, e));
            break;
        case Kind::Scale:
            t.SetLocalScale(Xyz(value));
            break;
        case Kind::Punch:
            t.SetLocalScale(Xyz(s.start) + Xyz(s.end) * PunchWave(shapeTime, s.count, s.power));
            break;
        case Kind::Shake: {
            ShakeShape shape;
            shape.strength = s.axis;
            shape.vibrato = s.count;
            shape.randomness = s.power;
            shape.duration = s.duration;
            shape.fadeOut = s.fadeOut;
            shape.mode = s.shakeMode;
            shape.seed = s.seed;
            glm::vec3 p = Xyz(s.start) + ShakeOffset(shape, nt);
            // The two ends are left unrounded, because the resting position need not be a whole
            // number.
            if (s.snapping && nt > 0.0f && nt < 1.0f) p = {RoundToEven(p.x), RoundToEven(p.y), RoundToEven(p.z)};
            t.SetLocalPosition(p);
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace engine::tween::detail
