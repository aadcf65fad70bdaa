/*
 * Turns calls on tween handles into reads and writes of the slot that the handle's id names. Every
 * call that needs the slot looks it up afresh: the id's system selects a core, and the core finds
 * the slot. When that fails, setters do nothing and queries return false or 0. Options that shape
 * the motion pass through Editable, which can refuse them; other settings need only a live slot.
 * Simple flags are written here, while jumps, kills and timeline building go to the core.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween {
namespace {

using detail::Slot;
using detail::TweenCore;

// Converts to true on slot alone, so Editable can refuse a change by clearing slot even though
// core was found.
struct Resolved {
    TweenCore* core = nullptr;
    Slot* slot = nullptr;
    explicit operator bool() const { return slot != nullptr; }
};

Resolved Resolve(TweenId id) {
    Resolved r;
    r.core = detail::FindCore(id.system);
    if (r.core) r.slot = r.core->Get(id);
    return r;
}

// Options may only change before the tween starts moving on its own inside a sequence.
Resolved Editable(TweenId id, const char* what) {
    Resolved r = Resolve(id);
    if (!r) return r;
    // Both conditions are needed: a free tween stays editable while it runs, and a sequenced one
    // stays editable until its startup is done.
    if (r.slot->sequenced && r.slot->startupDone) {
        Log::Warning(std::string("tween: ") + what + " ignored on a tween that is playing inside a sequence");
        r.slot = nullptr;
    }
    return r;
}

}  // namespace

bool Tween::IsActive() const { return static_cast<bool>(Resolve(id_)); }

bool Tween::IsPlaying() const {
    Resolved r = Resolve(id_);
    return r && r.slot->playing && !r.slot->complete;
}

bool Tween::IsComplete() const {
    Resolved r = Resolve(id_);
    return r && r.slot->complete;
}

bool Tween::IsBackwards() const {
    Resolved r = Resolve(id_);
    return r && r.slot->backwards;
}

float Tween::Duration(bool includeLoops) const {
    Resolved r = Resolve(id_);
    if (!r) return 0.0f;
    if (!includeLoops) return r.slot->duration;
    // Three loops of 0.5 s give 1.5; the delay isn't counted. Infinite loops have no total, hence
    // -1.
    return r.slot->loops < 0 ? -1.0f : r.slot->duration * static_cast<float>(r.slot->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    Resolved r = Resolve(id_);
    if (!r) return 0.0f;
    if (!includeLoops) return r.slot->position;
    // With 0.5 s loops, two loops done and position 0.2, this gives 1.2.
    return r.slot->duration * static_cast<float>(r.slot->loop) + r.slot->position;
}

int Tween::CompletedLoops() const {
    Resolved r = Resolve(id_);
    if (!r) return 0;
    // A complete tween reports its full loop count, raised to at least 1 because loops can be -1.
    return r.slot->complete ? std::max(1, r.slot->loops) : r.slot->loop;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Resolved r = Editable(id_, "SetEase")) {
        r.slot->ease = ease;
        r.slot->overshoot = overshootOrAmplitude;
        r.slot->period = period;
        // Drops a curve set earlier, so the last SetEase call decides; the curve overload sets the
        // flag again.
        r.slot->hasCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (Resolved r = Editable(id_, "SetEase")) {
        r.slot->ease = Ease::INTERNAL_Custom;
        r.slot->curve = curve;  // copy-assigned into the slot's kept key storage
        r.slot->hasCurve = true;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Resolved r = Editable(id_, "SetDelay")) {
        // The delay is waited before the first start (and again on Restart); a running tween keeps going.
        r.slot->delay = std::max(0.0f, seconds);
        if (!r.slot->startupDone) r.slot->delayDone = false;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Resolved r = Editable(id_, "SetLoops")) {
        // Applies only when the tween is already in a sequence at the time of this call.
        if (r.slot->sequenced && loops < 0) {
            Log::Warning("tween: infinite loops inside a sequence play once");
            loops = 1;
        }
        // Normalises the count: -5 becomes -1, 0 becomes 1 and 3 stays 3, so other code sees
        // either -1 or a positive number.
        r.slot->loops = loops < 0 ? -1 : std::max(1, loops);
        r.slot->loopType = type;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    // Goes through Resolve rather than Editable, so it is accepted even while the tween plays
    // inside a sequence.
    if (Resolved r = Resolve(id_)) r.slot->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (Resolved r = Resolve(id_)) r.slot->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(ObjectId target) {
    if (Resolved r = Resolve(id_)) r.slot->target = target;
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> isAlive) {
    if (Resolved r = Resolve(id_)) r.slot->link = std::move(isAlive);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Resolved r = Editable(id_, "SetRelative")) {
        // Reached only by free tweens, since Editable has already refused a started one in a
        // sequence.
        if (r.slot->startupDone) Log::Warning("tween: SetRelative after the tween started has no effect");
        r.slot->relative = relative;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (Resolved r = Editable(id_, "From")) {
        if (r.slot->startupDone) Log::Warning("tween: From after the tween started has no effect");
        r.slot->from = true;
        r.slot->fromRelative = relative;
    }
    return *this;
}

Tween& Tween::ChangeStartValue(const glm::vec4& value, float newDuration) {
    if (Resolved r = Editable(id_, "ChangeStartValue")) {
        Slot& s = *r.slot;
        s.start = value;
        s.startSet = true;
        if (newDuration >= 0.0f) s.duration = newDuration;
        // Before startup, storing the raw value is enough. Afterwards the values derived from it
        // must be refreshed before the frame is reapplied: with end 10, moving the start from 2 to
        // 4 takes change from 8 to 6.
        if (s.startupDone) {
            s.change = s.end - s.start;
            // The rotation form reads x, y and z as Euler angles and ignores w.
            s.qStart = Rotation::FromEuler(glm::vec3(value));
            r.core->Reapply(id_);
        }
    }
    return *this;
}

Tween& Tween::ChangeEndValue(const glm::vec4& value, float newDuration) {
    if (Resolved r = Editable(id_, "ChangeEndValue")) {
        Slot& s = *r.slot;
        s.end = value;
        if (newDuration >= 0.0f) s.duration = newDuration;
        // Mirrors ChangeStartValue: the start stays put, and change and qEnd are rebuilt from the
        // new end.
        if (s.startupDone) {
            s.change = s.end - s.start;
            s.qEnd = Rotation::FromEuler(glm::vec3(value));
            r.core->Reapply(id_);
        }
    }
    return *this;
}

// Generates one setter per callback field. Assigning replaces the previous callback, and on a dead
// handle the given one is simply dropped.
#define BARKEEP_TWEEN_CALLBACK(Name, field)                          \
    Tween& Tween::Name(std::function<void()> callback) {             \
        if (Resolved r = Resolve(id_)) r.slot->callbacks.field = std::move(callback); \
        return *this;                                                \
    }
BARKEEP_TWEEN_CALLBACK(OnStart, onStart)
BARKEEP_TWEEN_CALLBACK(OnUpdate, onUpdate)
BARKEEP_TWEEN_CALLBACK(OnComplete, onComplete)
BARKEEP_TWEEN_CALLBACK(OnKill, onKill)
BARKEEP_TWEEN_CALLBACK(OnRewind, onRewind)
#undef BARKEEP_TWEEN_CALLBACK

void Tween::Play() {
    // A tween inside a sequence ignores Play, Pause and TogglePause, because its sequence drives
    // it.
    if (Resolved r = Resolve(id_); r && !r.slot->sequenced) r.slot->playing = true;
}

void Tween::Pause() {
    if (Resolved r = Resolve(id_); r && !r.slot->sequenced) r.slot->playing = false;
}

void Tween::TogglePause() {
    if (Resolved r = Resolve(id_); r && !r.slot->sequenced) r.slot->playing = !r.slot->playing;
}

void Tween::PlayForward() {
    // Unlike Play, makes no sequenced test here; the id goes straight to the core.
    if (Resolved r = Resolve(id_)) r.core->PlayForward(id_);
}

void Tween::PlayBackwards() {
    if (Resolved r = Resolve(id_)) r.core->PlayBackwards(id_);
}

void Tween::Restart(bool includeDelay) {
    if (Resolved r = Resolve(id_)) r.core->Restart(id_, includeDelay);
}

void Tween::Rewind() {
    if (Resolved r = Resolve(id_)) r.core->Rewind(id_);
}

void Tween::Complete() {
    if (Resolved r = Resolve(id_)) r.core->Complete(id_);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (Resolved r = Resolve(id_)) r.core->Goto(id_, seconds, andPlay);
}

void Tween::Kill(bool complete) {
    if (Resolved r = Resolve(id_)) r.core->Kill(id_, complete);
}

// --- sequences ---------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween) {
    // The sequence's current duration is passed as the start time, so on a timeline 1.5 s long the
    // tween is placed at 1.5.
    if (Resolved r = Resolve(id_)) r.core->AddToSequence(id_, tween.Id(), r.slot->duration, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // The true flag requests joining the last added tween, so the 0.0f isn't a request to start at
    // time zero.
    if (Resolved r = Resolve(id_)) r.core->AddToSequence(id_, tween.Id(), 0.0f, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    // Negative times are clamped to the start of the timeline.
    if (Resolved r = Resolve(id_)) r.core->AddToSequence(id_, tween.Id(), std::max(0.0f, atTime), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Resolved r = Resolve(id_)) r.core->AddInterval(id_, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    // Same core call as AppendInterval; the true flag puts the interval in front.
    if (Resolved r = Resolve(id_)) r.core->AddInterval(id_, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Placed at the end of the timeline as it stands now, so tweens appended later don't move it.
    if (Resolved r = Resolve(id_)) r.core->AddCallback(id_, r.slot->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (Resolved r = Resolve(id_)) r.core->AddCallback(id_, atTime, std::move(callback));
    return *this;
}

}  // namespace engine::tween
