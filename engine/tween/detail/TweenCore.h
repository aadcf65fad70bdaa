#pragma once
// Internal to engine/tween: slot storage and the playback engine behind the public handles.
// Only the library's .cpp files include this.

#include <deque>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {
class Transform;
}

namespace engine::tween::detail {

// Order matters: values below Move go through accessors, Move and above drive a transform.
enum class Kind : uint8_t {
    Sequence,
    Float, Vec2, Vec3, Vec4, ColorValue,
    Move, MoveY, Jump, Rotate, RotateAdd, LookAt, Scale, Punch, Shake,
};

template <class T>
struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};
using Accessors = std::variant<std::monostate, Access<float>, Access<glm::vec2>, Access<glm::vec3>,
                               Access<glm::vec4>, Access<Color>>;

struct Callbacks {
    std::function<void()> onStart, onUpdate, onComplete, onKill, onRewind;
};
using CallbackSlot = std::function<void()> Callbacks::*;

struct SeqItem {
    float start = 0.0f;
    float duration = 0.0f;      // the child's full length (all loops)
    TweenId child;              // none for a callback
    std::function<void()> callback;
};

struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Float;

    // Playback.
    bool playing = true, backwards = false, complete = false;
    bool startupDone = false, startFired = false, delayDone = false;
    bool autoKill = true, unscaled = false, sequenced = false;
    float duration = 0.0f, delay = 0.0f, delayElapsed = 0.0f;
    int loops = 1;      // -1 infinite
    int loop = 0;       // index of the loop being played
    float position = 0.0f;  // time inside that loop
    LoopType loopType = LoopType::Restart;

    // Easing.
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot, period = 0.0f;
    // A custom progress curve replaces the ease while hasCurve is set. The curve's key storage
    // stays with the slot when it is reused, so setting a curve allocates only once per slot.
    AnimationCurve curve;
    bool hasCurve = false;

    // Links.
    ObjectId target;
    std::function<bool()> link;
    Callbacks callbacks;

    // Values: vectors use x..w as needed; rotations keep Euler angles there and quaternions below.
    bool relative = false, from = false, fromRelative = false, startSet = false, local = false;
    glm::vec4 start{0.0f}, end{0.0f}, change{0.0f};
    glm::quat qStart{1, 0, 0, 0}, qEnd{1, 0, 0, 0};
    glm::vec3 axis{0.0f};       // rotate-add axis, look-at up, shake strength
    glm::vec3 point{0.0f};      // look-at point
    float power = 0.0f;         // jump power, punch elasticity, shake randomness
    float applied = 0.0f;       // rotate-add: degrees already added
    int count = 0;              // jumps or vibrato
    uint32_t seed = 0;          // shake pattern
    bool snapping = false, fadeOut = false;
    RotateMode rotateMode = RotateMode::Shortest;
    AxisConstraint axisConstraint = AxisConstraint::None;
    ShakeMode shakeMode = ShakeMode::Full;
    ObjectId newParent;
    Accessors access;

    // Sequences.
    std::vector<SeqItem> items;  // sorted by start time
    float lastInsert = 0.0f;
    bool zeroFired = false;      // callbacks at time 0 ran for this forward pass
};

class TweenCore {
public:
    explicit TweenCore(uint32_t serial);

    uint32_t Serial() const { return serial_; }

    // Slots.
    TweenId Create(bool sequence, Kind kind);
    Slot* Get(TweenId id);  // live slot or nullptr
    const Slot* Get(TweenId id) const;
    void SetCapacity(size_t tweens, size_t sequences);
    size_t Capacity(bool sequences) const { return sequences ? seqs_.size() : tweens_.size(); }
    size_t LiveCount(bool sequences) const { return sequences ? liveSeqs_ : liveTweens_; }

    // Playback.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    void Restart(TweenId id, bool includeDelay);
    void Rewind(TweenId id);
    void Goto(TweenId id, float seconds, bool andPlay);
    void PlayBackwards(TweenId id);
    void PlayForward(TweenId id);
    // Re-applies the value at the current position (after a start or end value change).
    void Reapply(TweenId id);

    // Sequences.
    bool AddToSequence(TweenId seq, TweenId child, float atTime, bool join);
    bool AddCallback(TweenId seq, float atTime, std::function<void()> callback);
    bool AddInterval(TweenId seq, float seconds, bool prepend);

    int KillAll(const ObjectId* target, bool complete);
    int KillAllInHierarchy(const Transform& root, bool complete);
    bool IsTweening(ObjectId target, bool onlyPlaying) const;

    Ease defaultEase = kDefaultEase;
    float defaultOvershoot = kDefaultOvershoot;
    bool defaultAutoKill = true;

private:
    struct Busy {
        explicit Busy(TweenCore& c) : core(c) { ++core.busy_; }
        ~Busy() {
            if (--core.busy_ == 0) core.Flush();
        }
        TweenCore& core;
    };

    Slot& Raw(TweenId id);
    void Release(TweenId id);
    void ReleaseNow(TweenId id);
    void Flush();
    void CompactActive();
    void DieQuietly(TweenId id);
    bool TargetAlive(Slot& s);
    bool Fire(TweenId id, CallbackSlot which);
    void UpdateTop(TweenId id, float dt);
    void AfterMove(TweenId id);
    void Advance(const Slot& s, float dt, int& loop, float& pos) const;
    static void Step(float duration, int loops, bool backwards, int fromLoop, float fromPos, float dt, int& loop,
                     float& pos);
    bool GotoNode(TweenId id, int loop, float pos, bool fire);
    bool GotoChild(TweenId child, float full, bool fire);
    bool MoveSequence(TweenId id, int fromLoop, float fromPos, int toLoop, float toPos, bool fire);
    bool Render(TweenId id, float a, float b, bool fire);
    void SilentJump(TweenId id, bool toEnd);
    float FullDuration(const Slot& s) const;
    bool TargetsHierarchy(const Slot& s, const Transform& root, int depth) const;

    // Values (TweenValues.cpp).
    bool Startup(Slot& s);
    bool Apply(Slot& s);
    float Progress(const Slot& s, float t) const;
    // A sequence's local time after its own ease or curve (unset or linear: unchanged).
    float EasedSequenceTime(const Slot& s, float t) const;

    uint32_t serial_;
    std::deque<Slot> tweens_, seqs_;  // deques keep slot addresses stable while they grow
    std::vector<uint32_t> freeTweens_, freeSeqs_;
    std::vector<TweenId> active_;     // top-level tweens and sequences, in creation order
    std::vector<TweenId> pendingRelease_;
    size_t liveTweens_ = 0, liveSeqs_ = 0;
    int busy_ = 0;
    bool activeDirty_ = false;
};

// The core behind a handle's id, or nullptr when its system is gone.
TweenCore* FindCore(uint32_t serial);

}  // namespace engine::tween::detail
