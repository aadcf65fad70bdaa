#pragma once
// Handles to running tweens and sequences. A handle is a small value: copy it freely. Once the
// tween is killed (or its slot reused) every method on an old handle is a no-op and the queries
// read it as inactive. Setters return the handle so options chain after creation:
//
//   tweens.Move(cup, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { Serve(); });
//
// A tween starts at the next tween update, so everything set right after creation applies
// from its first frame.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween {

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId Id() const { return id_; }
    bool operator==(const Tween& other) const { return id_ == other.id_; }

    // --- state ---------------------------------------------------------------------
    bool IsActive() const;    // not killed
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // reached its end (stays readable while auto-kill is off)
    bool IsBackwards() const;
    bool IsSequence() const { return (id_.index & kSequenceBit) != 0; }
    // One loop, or all loops (-1 for infinite loops).
    float Duration(bool includeLoops = false) const;
    // Played time inside the current loop, or over all loops.
    float Elapsed(bool includeLoops = false) const;
    int CompletedLoops() const;

    // --- options -------------------------------------------------------------------
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    Tween& SetEase(const EaseSpec& easing) { return SetEase(easing.ease, easing.overshoot); }
    // Progress from a curve over normalised time 0..1 instead of an ease function. Jump arcs
    // and punch swings follow the eased time as well.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops: number of plays, -1 = infinite.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Off: the tween stays alive after it completes, so it can be played back or restarted.
    Tween& SetAutoKill(bool autoKill);
    // Unscaled tweens keep running while the time scale is 0.
    Tween& SetUpdate(bool unscaled);
    // Links the tween to an object: kill-by-target and IsTweening find it by this id, and the
    // tween dies quietly once the object is gone. Transform tweens set their object already.
    Tween& SetTarget(ObjectId target);
    // Extra liveness check run before every update; false kills the tween quietly.
    Tween& SetLink(std::function<bool()> isAlive);
    // The end value is an offset from the start value captured at start.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value to the current value instead.
    Tween& From(bool relative = false);
    // Replaces the start (or end) value; when already running, the current frame is re-applied.
    // Vectors fill x, y, z, w in order; a negative newDuration keeps the duration.
    Tween& ChangeStartValue(const glm::vec4& value, float newDuration = -1.0f);
    Tween& ChangeStartValue(const glm::vec3& v, float d = -1.0f) { return ChangeStartValue(glm::vec4(v, 0), d); }
    Tween& ChangeStartValue(const glm::vec2& v, float d = -1.0f) { return ChangeStartValue(glm::vec4(v, 0, 0), d); }
    Tween& ChangeStartValue(float v, float d = -1.0f) { return ChangeStartValue(glm::vec4(v, 0, 0, 0), d); }
    Tween& ChangeStartValue(const Color& c, float d = -1.0f) { return ChangeStartValue(c.ToVec4(), d); }
    Tween& ChangeEndValue(const glm::vec4& value, float newDuration = -1.0f);
    Tween& ChangeEndValue(const glm::vec3& v, float d = -1.0f) { return ChangeEndValue(glm::vec4(v, 0), d); }
    Tween& ChangeEndValue(float v, float d = -1.0f) { return ChangeEndValue(glm::vec4(v, 0, 0, 0), d); }

    // --- callbacks (one of each; setting again replaces) -----------------------------
    Tween& OnStart(std::function<void()> callback);     // first time it plays, after its delay
    Tween& OnUpdate(std::function<void()> callback);    // every update that moved it
    Tween& OnComplete(std::function<void()> callback);  // reached the end of its last loop
    Tween& OnKill(std::function<void()> callback);      // killed, also after OnComplete at the natural end
    Tween& OnRewind(std::function<void()> callback);    // reached its start playing backwards, or Rewind

    // --- playback --------------------------------------------------------------------
    void Play();
    void Pause();
    void TogglePause();
    // Plays forwards; a complete tween stays where it is.
    void PlayForward();
    void PlayBackwards();
    // Back to the start (waiting for the delay again unless includeDelay is false) and play.
    void Restart(bool includeDelay = true);
    // Back to the start and paused.
    void Rewind();
    // Jumps to the end, running OnComplete (and the kill when auto-kill is on).
    void Complete();
    // Jumps to `seconds` (over all loops), keeping the play state unless andPlay.
    void Goto(float seconds, bool andPlay = false);
    // complete = true: first jumps to the end and runs its completion.
    void Kill(bool complete = false);

protected:
    TweenId id_;
};

// A timeline of tweens, nested sequences and callbacks, played as one tween. Build it before
// its first update; children belong to it from then on (control the sequence, not them).
// SetEase on a sequence warps its whole timeline: its elapsed fraction is eased (or mapped by
// the curve) and children and callbacks are played at the eased time. Without an ease a
// sequence plays linearly (the default ease applies to tweens, not sequences).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    Sequence& Append(const Tween& tween);                   // after everything so far
    Sequence& Join(const Tween& tween);                     // with the last appended or inserted one
    Sequence& Insert(float atTime, const Tween& tween);     // at a time
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);               // moves everything later
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
};

}  // namespace engine::tween
