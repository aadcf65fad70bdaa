/*
 * Runs the tweens: hands out slots, advances them by frame time, plays sequences through their
 * children and recycles slots. Update sends each top-level tween to UpdateTop, which checks its
 * target, uses up the delay and turns the step into a loop and position; GotoNode then applies
 * that point and fires callbacks, and Complete, Goto and similar controls use it too. Sequences
 * pass the move through MoveSequence and Render to GotoChild, which calls GotoNode on the child.
 * Callbacks may kill or create tweens, so slots are looked up again after them and releases wait
 * while work is in progress.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::tween::detail {
namespace {

// Tweens and sequences have separate pools but share one id type. The top bit tells them apart:
// sequence slot 3 has index 0x80000003, and IndexOf gives back 3.
bool IsSeq(TweenId id) { return (id.index & kSequenceBit) != 0; }
uint32_t IndexOf(TweenId id) { return id.index & ~kSequenceBit; }

// The object (or the owner of the component) behind id is root or lies under it.
bool InHierarchy(ObjectId id, const Transform& root) {
    // If the object is gone the pointer is null, both casts give null and the answer is false.
    Object* o = Object::Find(id);
    if (auto* object = dynamic_cast<SceneObject*>(o)) return object->GetTransform().IsChildOf(root);
    if (auto* component = dynamic_cast<Component*>(o)) return component->GetObject().GetTransform().IsChildOf(root);
    return false;
}

// Sequences nest no deeper than this when looking for targets (nesting is far shallower in use).
constexpr int kMaxTargetSearchDepth = 64;

// At most this many whole loops are played through in one update; the rest are skipped.
constexpr int kMaxLoopsPerUpdate = 2;

}  // namespace

TweenCore::TweenCore(uint32_t serial) : serial_(serial) {
    active_.reserve(64);
    pendingRelease_.reserve(64);
}

// --- slots -------------------------------------------------------------------------------

void TweenCore::SetCapacity(size_t tweens, size_t sequences) {
    // Only ever grows: asking for less than the pool already holds removes nothing. For an empty
    // pool and a want of 3 the free list becomes 2, 1, 0, and Create takes 0 from its end.
    auto grow = [](std::deque<Slot>& pool, std::vector<uint32_t>& free, size_t want) {
        free.reserve(want);
        while (pool.size() < want) {
            // Fresh slots go to the back of the free list so lower indices are used first.
            free.insert(free.begin(), static_cast<uint32_t>(pool.size()));
            pool.emplace_back();
        }
    };
    grow(tweens_, freeTweens_, tweens);
    grow(seqs_, freeSeqs_, sequences);
    active_.reserve(tweens + sequences);
    pendingRelease_.reserve(tweens + sequences);
}

// Takes a free slot or adds one, resets it and puts it on the update list. The pools are deques,
// so adding at the end leaves references to other slots valid; code that holds a Slot while a
// callback creates tweens relies on this.
TweenId TweenCore::Create(bool sequence, Kind kind) {
    auto& pool = sequence ? seqs_ : tweens_;
    auto& free = sequence ? freeSeqs_ : freeTweens_;
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(pool.size());
        pool.emplace_back();
    }
    Slot& s = pool[index];
    // Saved across the reset below, because falling back to the default generation could make an
    // old id match again.
    const uint32_t generation = s.generation;
    // Reset every field but keep the sequence item and curve key storage for reuse.
    std::vector<SeqItem> items = std::move(s.items);
    items.clear();
    AnimationCurve curve = std::move(s.curve);
    s = Slot{};
    s.items = std::move(items);
    s.curve = std::move(curve);
    s.generation = generation;
    s.alive = true;
    s.kind = kind;
    s.autoKill = defaultAutoKill;
    (sequence ? liveSeqs_ : liveTweens_)++;
    const TweenId id{serial_, index | (sequence ? kSequenceBit : 0u), generation};
    // Added at the end, past the count Update took at its start, so a tween made by a callback
    // waits for the next update.
    active_.push_back(id);
    return id;
}

// Does no checks: the id must come from this core, and the slot may be dead or already reused.
// Callers that need to know compare the generation themselves.
Slot& TweenCore::Raw(TweenId id) { return IsSeq(id) ? seqs_[IndexOf(id)] : tweens_[IndexOf(id)]; }

// The checked lookup, giving nullptr for an id from another system, an index out of range, a dead
// slot or an older generation. The pointer is good only until code runs that may kill the tween.
Slot* TweenCore::Get(TweenId id) {
    if (id.system != serial_) return nullptr;
    auto& pool = IsSeq(id) ? seqs_ : tweens_;
    const uint32_t index = IndexOf(id);
    if (index >= pool.size()) return nullptr;
    Slot& s = pool[index];
    return (s.alive && s.generation == id.generation) ? &s : nullptr;
}

const Slot* TweenCore::Get(TweenId id) const { return const_cast<TweenCore*>(this)->Get(id); }

// Marks the slot dead at once, so Get stops finding it, but puts off the recycling while an
// operation is running. Freeing it then could let a callback's new tween take over a slot that a
// caller up the stack is still using.
void TweenCore::Release(TweenId id) {
    Slot& s = Raw(id);
    s.alive = false;
    activeDirty_ = true;
    if (busy_ > 0) {
        pendingRelease_.push_back(id);
        return;
    }
    ReleaseNow(id);
}

void TweenCore::ReleaseNow(TweenId id) {
    Slot& s = Raw(id);
    // A tween may be queued twice; the generation raised by the first release makes the second one
    // do nothing.
    if (s.generation != id.generation) return;  // already released
    for (SeqItem& item : s.items) {
        if (item.child) {
            // A sequence owns its children, so they are released with it, down through nested
            // sequences.
            Raw(item.child).alive = false;
            ReleaseNow(item.child);
        }
    }
    s.items.clear();
    s.alive = false;
    // Dropped now, not at reuse, so whatever the functions captured is freed as soon as the tween
    // ends.
    s.callbacks = Callbacks{};
    s.link = nullptr;
    s.hasCurve = false;
    s.access = std::monostate{};
    // Raising the generation invalidates every id still held for this slot. On wrapping round it
    // goes to 1, skipping 0.
    s.generation = (s.generation + 1 == 0) ? 1 : s.generation + 1;
    (IsSeq(id) ? freeSeqs_ : freeTweens_).push_back(IndexOf(id));
    (IsSeq(id) ? liveSeqs_ : liveTweens_)--;
}

void TweenCore::Flush() {
    // Indexed, with the size read each time, because destroying a callback can run code that
    // queues another release.
    for (size_t i = 0; i < pendingRelease_.size(); ++i) ReleaseNow(pendingRelease_[i]);
    pendingRelease_.clear();
}

// Drops dead and sequenced entries from the update list; once per update, not per kill.
void TweenCore::CompactActive() {
    if (activeDirty_) {
        std::erase_if(active_, [this](TweenId id) {
            const Slot* s = Get(id);
            return !s || s->sequenced;
        });
        activeDirty_ = false;
    }
}

// Ends a tween without onKill or onComplete. Used when its target is gone or it can no longer be
// started or applied.
void TweenCore::DieQuietly(TweenId id) {
    if (Slot* s = Get(id)) {
        s->alive = false;
        Release(id);
    }
}

bool TweenCore::TargetAlive(Slot& s) {
    if (s.target && !Object::Find(s.target)) return false;
    if (s.link) {
        // A link check that throws counts as false, so the tween is ended instead of throwing
        // again every frame.
        bool ok = false;
        try {
            ok = s.link();
        } catch (const std::exception& e) {
            Log::Error(std::string("tween link check threw: ") + e.what());
        } catch (...) {
            Log::Error("tween link check threw an unknown exception");
        }
        return ok;
    }
    return true;
}

// Runs one callback and reports whether the tween is still alive afterwards. When the result is
// false, callers must stop using the slot.
bool TweenCore::Fire(TweenId id, CallbackSlot which) {
    // Raw instead of Get, because Kill clears alive before firing onKill and Get would no longer
    // find the slot.
    Slot& s = Raw(id);
    if (s.generation != id.generation) return false;
    std::function<void()>& stored = s.callbacks.*which;
    if (!stored) return s.alive;
    // Moved out while it runs, so the callback may replace itself without destroying the
    // function that is executing.
    std::function<void()> fn = std::move(stored);
    stored = nullptr;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback threw: ") + e.what(), Object::Find(s.target));
    } catch (...) {
        Log::Error("tween callback threw an unknown exception", Object::Find(s.target));
    }
    // Put back only if the slot still belongs to this tween and the callback set no replacement.
    if (s.generation == id.generation && !(s.callbacks.*which)) s.callbacks.*which = std::move(fn);
    return s.generation == id.generation && s.alive;
}

// --- timing -------------------------------------------------------------------------------

float TweenCore::FullDuration(const Slot& s) const {
    // A negative result stands for endless; otherwise 0.5 seconds with 3 loops gives 1.5.
    if (s.loops < 0) return -1.0f;
    return s.duration * static_cast<float>(s.loops);
}

// Moves (loop, position) by dt in the play direction. A position exactly on a loop boundary
// is kept as the end of the earlier loop, so finishing a loop never starts the next one.
void TweenCore::Advance(const Slot& s, float dt, int& loop, float& pos) const {
    Step(s.duration, s.loops, s.backwards, s.loop, s.position, dt, loop, pos);
}

// Works from plain values, so Goto can measure from the start while Advance measures from the
// current point. With d = 2, going 3 seconds on from loop 0 at 1.5 gives x = 4.5, which is loop 2
// at 0.5; going 2.5 seconds gives x = 4, which is kept as loop 1 at 2.
void TweenCore::Step(float d, int loops, bool backwards, int fromLoop, float fromPos, float dt, int& loop,
                     float& pos) {
    const int last = loops < 0 ? -1 : std::max(0, loops - 1);
    loop = fromLoop;
    // Without a duration there is nothing to divide by. Playing forwards lands on the last loop at
    // 0, which GotoNode accepts as the end because the position is not below the duration.
    if (!(d > 0.0f)) {
        pos = 0.0f;
        loop = backwards ? 0 : std::max(0, last);
        return;
    }
    float x = fromPos + (backwards ? -dt : dt);
    if (x > d) {
        const float k = std::floor(x / d);
        loop += static_cast<int>(k);
        x -= k * d;
        if (x == 0.0f) {
            --loop;
            x = d;
        }
    } else if (x < 0.0f) {
        // Rounding up borrows enough whole loops to make x non-negative: from loop 2 at 0.5, one
        // second back gives -0.5, so one loop is taken and the result is loop 1 at 1.5.
        const float k = std::ceil(-x / d);
        loop -= static_cast<int>(k);
        x += k * d;
        if (loop < 0) {
            loop = 0;
            x = 0.0f;
        }
    }
    // The same boundary rule when playing backwards: the start of a later loop is stored as the
    // end of the one before. Only loop 0 can rest at position 0.
    if (x == 0.0f && loop > 0) {
        --loop;
        x = d;
    }
    x = std::clamp(x, 0.0f, d);
    // Overshooting is pinned to the end of the last loop. With 3 loops, a computed loop 5 becomes
    // loop 2 at d.
    if (last >= 0 && loop >= last && (loop > last || x >= d)) {
        loop = last;
        x = d;
    }
    pos = x;
}

void TweenCore::Update(float deltaTime, float unscaledDeltaTime) {
    Busy busy(*this);
    const size_t count = active_.size();  // tweens made during this update start next time
    // By index, because callbacks may append to active_ and make it reallocate.
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = active_[i];
        const Slot* s = Get(id);
        // A tween inside a sequence is moved by its parent; advancing it here too would move it
        // twice.
        if (!s || s->sequenced) continue;
        UpdateTop(id, s->unscaled ? unscaledDeltaTime : deltaTime);
    }
    // True only for the outermost operation. An Update called from a callback must leave the list
    // and the queued slots alone, since the outer loop is still using them.
    if (busy_ == 1) {
        Flush();
        CompactActive();
    }
}

void TweenCore::UpdateTop(TweenId id, float dt) {
    Slot* s = Get(id);
    // Checked before the pause: a paused tween kept for reuse must still go with its target.
    if (!TargetAlive(*s)) {
        DieQuietly(id);
        return;
    }
    if (!s->playing) return;
    if (!s->delayDone) {
        // Time beyond the delay is carried into the tween: with a delay of 0.5, 0.4 elapsed and a
        // step of 0.2, it starts with 0.1. Playing backwards does not wait for the delay.
        if (!s->backwards) {
            s->delayElapsed += dt;
            if (s->delayElapsed < s->delay) return;
            dt = s->delayElapsed - s->delay;
            s->delayElapsed = s->delay;
        }
        s->delayDone = true;
    }
    // Before startup even a zero step goes on, so the start values are taken and onStart fires.
    if (s->startupDone && dt == 0.0f) return;  // nothing moves (time scale 0)
    int loop;
    float pos;
    Advance(*s, dt, loop, pos);
    if (!GotoNode(id, loop, pos, true)) return;
    AfterMove(id);
}

// Decides what happens after a move reached an end. A finished tween stops and is killed if
// autoKill is set, otherwise it stays paused for reuse; one that played back to the start stops
// and fires onRewind.
void TweenCore::AfterMove(TweenId id) {
    Slot* s = Get(id);
    if (!s) return;
    if (s->complete && !s->backwards) {
        s->playing = false;
        if (s->autoKill) Kill(id, false);
    } else if (s->backwards && s->loop == 0 && s->position == 0.0f) {
        s->playing = false;
        Fire(id, &Callbacks::onRewind);
    }
}

// Moves a tween to an exact loop and position, starting it first if needed. False means it is gone
// or could not start, so callers must return. With fire false no callbacks run, as loop restarts
// and Goto need.
bool TweenCore::GotoNode(TweenId id, int loop, float pos, bool fire) {
    Slot* s = Get(id);
    if (!s) return false;
    if (!s->startupDone) {
        if (!Startup(*s)) {
            // A child that fails to start is left in place, because its slot is released by the
            // sequence that owns it.
            if (!s->sequenced) DieQuietly(id);
            return false;
        }
    }
    if (fire && !s->startFired) {
        s->startFired = true;
        if (!Fire(id, &Callbacks::onStart)) return false;
    }
    // Read after onStart, which may itself have moved the tween.
    const int fromLoop = s->loop;
    const float fromPos = s->position;
    s->loop = loop;
    s->position = pos;
    const bool atEnd = s->loops >= 0 && loop >= s->loops - 1 && pos >= s->duration;
    if (s->kind == Kind::Sequence) {
        if (!MoveSequence(id, fromLoop, fromPos, loop, pos, fire)) return false;
    } else if (!Apply(*s)) {
        if (!s->sequenced) {
            DieQuietly(id);
            return false;
        }
    }
    if (fire && !Fire(id, &Callbacks::onUpdate)) return false;
    // The nested move has already settled the complete flag for its own position, and judging the
    // old one here would overwrite that.
    if (s->loop != loop || s->position != pos) return true;  // a callback moved it
    if (atEnd && !s->complete) {
        // Set before the callback, so a Complete or Kill(true) made inside onComplete does not
        // fire it again.
        s->complete = true;
        if (fire && !Fire(id, &Callbacks::onComplete)) return false;
    } else if (!atEnd) {
        // Leaving the end clears the flag, so onComplete can fire again after a rewind or restart.
        s->complete = false;
    }
    return true;
}

// --- sequences ----------------------------------------------------------------------------

bool TweenCore::GotoChild(TweenId child, float full, bool fire) {
    Slot* c = Get(child);
    if (!c) return true;
    int loop = 0;
    float pos = 0.0f;
    const float d = c->duration;
    if (d > 0.0f) {
        const int last = std::max(0, c->loops - 1);
        loop = static_cast<int>(std::floor(full / d));
        pos = full - static_cast<float>(loop) * d;
        if (pos <= 0.0f && loop > 0) {
            --loop;
            pos = d;
        }
        if (loop > last) {
            loop = last;
            pos = d;
        }
        pos = std::clamp(pos, 0.0f, d);
    }
    // Render visits finished children on every step, and this keeps them from being applied and
    // firing onUpdate again. A child that has not started goes on even at position 0.
    if (c->startupDone && c->loop == loop && c->position == pos) return true;
    // The direction comes from comparing the new total time with the old: going from 0.6 to 0.4 is
    // backwards.
    c->backwards = full < static_cast<float>(c->loop) * d + c->position;
    GotoNode(child, loop, pos, fire);
    return true;
}

// Plays the sequence's own timeline from local time a to b, in that direction.
bool TweenCore::Render(TweenId id, float a, float b, bool fire) {
    Slot* s = Get(id);
    if (!s) return false;
    // Safe to fix here, since AddToSequence, AddCallback and AddInterval refuse a sequence that
    // has started.
    const size_t n = s->items.size();
    if (b >= a) {
        // The rule below leaves out the starting time, so a callback at 0 needs this exception.
        // zeroFired stops it from firing twice when another step also begins at 0.
        const bool fromZero = (a == 0.0f && !s->zeroFired);
        for (size_t i = 0; i < n; ++i) {
            SeqItem& item = s->items[i];
            if (!item.child) {
                // Takes callbacks after a, up to and including b, so steps that meet never fire
                // one twice: 0 to 0.3 fires one placed at 0.3, and 0.3 to 0.6 does not.
                const bool crossed = (item.start > a || (fromZero && item.start == 0.0f)) && item.start <= b;
                if (crossed && fire && item.callback) {
                    try {
                        item.callback();
                    } catch (const std::exception& e) {
                        Log::Error(std::string("sequence callback threw: ") + e.what());
                    } catch (...) {
                        Log::Error("sequence callback threw an unknown exception");
                    }
                    // The callback may have killed this sequence.
                    if (!Get(id)) return false;
                }
                continue;
            }
            if (b < item.start) continue;
            // Capped at the child's length, so a step that leaps over a whole child still leaves
            // it at its end. A child starting at 1 and lasting 0.5 gets 0.5 when b is 2.
            GotoChild(item.child, std::min(b - item.start, item.duration), fire);
            if (!Get(id)) return false;
        }
        if (a == 0.0f) s->zeroFired = true;
    } else {
        // Reverse order matters when several children write the same property: the earliest one is
        // applied last, so its value is what remains.
        for (size_t i = n; i-- > 0;) {
            SeqItem& item = s->items[i];
            if (!item.child) {
                // The mirror of the forward rule: b is included and a is not, so turning round at
                // a callback's time does not fire it again at once.
                const bool crossed = item.start < a && item.start >= b;
                if (crossed && fire && item.callback) {
                    try {
                        item.callback();
                    } catch (const std::exception& e) {
                        Log::Error(std::string("sequence callback threw: ") + e.what());
                    } catch (...) {
                        Log::Error("sequence callback threw an unknown exception");
                    }
                    if (!Get(id)) return false;
                }
                continue;
            }
            const Slot* c = Get(item.child);
            // A child that never started has changed nothing, so there is nothing to undo.
            if (!c || !c->startupDone) continue;
            GotoChild(item.child, std::clamp(b - item.start, 0.0f, item.duration), fire);
            if (!Get(id)) return false;
        }
        if (b == 0.0f) s->zeroFired = false;
    }
    return true;
}

// Puts every child at the start (or end) of the timeline without callbacks: loop restarts.
void TweenCore::SilentJump(TweenId id, bool toEnd) {
    Slot* s = Get(id);
    if (!s) return;
    if (toEnd) {
        for (SeqItem& item : s->items)
            if (item.child) GotoChild(item.child, item.duration, false);
    } else {
        // Reverse order for the same reason as in Render: the earliest child's start value must be
        // written last.
        for (size_t i = s->items.size(); i-- > 0;) {
            const SeqItem& item = s->items[i];
            const Slot* c = item.child ? Get(item.child) : nullptr;
            if (c && c->startupDone) GotoChild(item.child, 0.0f, false);
        }
        // Lets a callback at time 0 fire again in the next loop.
        s->zeroFired = false;
    }
}

// Splits a move that crosses loop boundaries into one Render per loop, so callbacks and children
// near the seams are not missed.
bool TweenCore::MoveSequence(TweenId id, int fromLoop, float fromPos, int toLoop, float toPos, bool fire) {
    Slot* s = Get(id);
    const float d = s->duration;
    const bool yoyo = s->loopType == LoopType::Yoyo;
    // The sequence's own ease warps its timeline; children are rendered at the eased time.
    auto local = [&](int loop, float t) { return EasedSequenceTime(*s, (yoyo && (loop & 1)) ? d - t : t); };
    if (toLoop == fromLoop) return Render(id, local(fromLoop, fromPos), local(toLoop, toPos), fire);
    if (toLoop > fromLoop) {
        if (!Render(id, local(fromLoop, fromPos), local(fromLoop, d), fire)) return false;
        // Limits the work after a long frame. Going from loop 0 to loop 5 finishes loop 0, then
        // starts at max(1, 4), so loops 4 and 5 are played and 1 to 3 are skipped.
        const int first = std::max(fromLoop + 1, toLoop - kMaxLoopsPerUpdate + 1);
        for (int loop = first; loop <= toLoop; ++loop) {
            // Neighbouring Yoyo loops meet at the same end of the timeline. The other loop types
            // begin again at 0, so the children are put back there without callbacks.
            if (!yoyo) SilentJump(id, false);
            if (!Render(id, local(loop, 0.0f), local(loop, loop == toLoop ? toPos : d), fire)) return false;
        }
    } else {
        if (!Render(id, local(fromLoop, fromPos), local(fromLoop, 0.0f), fire)) return false;
        // The same limit going down: from loop 5 to loop 0 it finishes loop 5, then plays loops 1
        // and 0.
        const int first = std::min(fromLoop - 1, toLoop + kMaxLoopsPerUpdate - 1);
        for (int loop = first; loop >= toLoop; --loop) {
            if (!yoyo) SilentJump(id, true);
            if (!Render(id, local(loop, d), local(loop, loop == toLoop ? toPos : 0.0f), fire)) return false;
        }
    }
    return true;
}

bool TweenCore::AddToSequence(TweenId seq, TweenId child, float atTime, bool join) {
    Slot* s = Get(seq);
    Slot* c = Get(child);
    if (!s || s->kind != Kind::Sequence) {
        Log::Error("tween sequence: the sequence is not active");
        return false;
    }
    if (!c || seq == child) {
        Log::Error("tween sequence: the tween to add is not active");
        return false;
    }
    // The parent has copied a nested sequence's length into its item, so a later change would not
    // be seen there. Refusing nested sequences also makes it impossible to build a cycle.
    if (s->startupDone || s->sequenced) {
        Log::Error("tween sequence: a sequence cannot change once it has started or been nested");
        return false;
    }
    if (c->sequenced || c->startupDone) {
        Log::Error("tween sequence: the tween already started or belongs to a sequence");
        return false;
    }
    if (c->loops < 0) {
        Log::Warning("tween sequence: infinite loops inside a sequence play once");
        // Must come before FullDuration, which returns -1 for endless loops.
        c->loops = 1;
    }
    // The child's own delay becomes part of its place on the timeline and is then cleared, so it
    // is not waited for twice.
    const float start = (join ? s->lastInsert : atTime) + std::max(0.0f, c->delay);
    c->delay = 0.0f;
    c->delayDone = true;
    c->sequenced = true;
    c->playing = true;
    // Makes CompactActive drop the child from the update list, as the sequence moves it from now
    // on.
    activeDirty_ = true;
    SeqItem item;
    item.start = start;
    item.duration = FullDuration(*c);
    item.child = child;
    // Keeps items sorted by start, as Render expects. upper_bound puts equal starts in the order
    // they were added, and they also play in that order.
    auto it = std::upper_bound(s->items.begin(), s->items.end(), start,
                               [](float t, const SeqItem& e) { return t < e.start; });
    s->items.insert(it, std::move(item));
    // Stored without the delay, so a joined tween lines up with the insert time. After an insert
    // at 1 with delay 0.5, the child starts at 1.5 but a join without delay starts at 1.
    s->lastInsert = join ? s->lastInsert : atTime;
    s->duration = std::max(s->duration, start + FullDuration(*c));
    return true;
}

bool TweenCore::AddCallback(TweenId seq, float atTime, std::function<void()> callback) {
    Slot* s = Get(seq);
    if (!s || s->kind != Kind::Sequence || s->startupDone || s->sequenced) {
        Log::Error("tween sequence: cannot add a callback to an inactive or started sequence");
        return false;
    }
    SeqItem item;
    item.start = std::max(0.0f, atTime);
    item.callback = std::move(callback);
    auto it = std::upper_bound(s->items.begin(), s->items.end(), item.start,
                               [](float t, const SeqItem& e) { return t < e.start; });
    s->items.insert(it, std::move(item));
    // A callback placed past the last tween lengthens the sequence, otherwise the timeline would
    // end before reaching it.
    s->duration = std::max(s->duration, std::max(0.0f, atTime));
    return true;
}

bool TweenCore::AddInterval(TweenId seq, float seconds, bool prepend) {
    Slot* s = Get(seq);
    if (!s || s->kind != Kind::Sequence || s->startupDone || s->sequenced) {
        Log::Error("tween sequence: cannot add an interval to an inactive or started sequence");
        return false;
    }
    seconds = std::max(0.0f, seconds);
    // Prepending shifts everything: starts of 0 and 1 become 0.5 and 1.5 for half a second, and
    // lastInsert moves along so a later join still lines up. Appending only lengthens the
    // timeline.
    if (prepend) {
        for (SeqItem& item : s->items) item.start += seconds;
        s->lastInsert += seconds;
    }
    s->duration += seconds;
    return true;
}

// --- control -------------------------------------------------------------------------------

void TweenCore::Kill(TweenId id, bool complete) {
    Busy busy(*this);
    Slot* s = Get(id);
    if (!s) return;
    if (s->sequenced) {
        Log::Warning("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete && !s->complete) {
        s->backwards = false;
        s->delayDone = true;
        // Endless loops have no last one, so the current loop is used.
        const int last = s->loops < 0 ? s->loop : s->loops - 1;
        if (!GotoNode(id, last, s->duration, true)) return;
        s = Get(id);
        if (!s) return;
        if (!s->complete) {  // infinite loops end where the current loop ends
            s->complete = true;
            if (!Fire(id, &Callbacks::onComplete)) return;
        }
    }
    // Cleared before onKill, so a Kill made inside that callback finds nothing and onKill fires
    // once.
    s->alive = false;
    Fire(id, &Callbacks::onKill);
    Release(id);
}

// Jumps to the end with callbacks, then lets AfterMove stop the tween and apply autoKill. Unlike
// Kill(true), it leaves a tween without autoKill available for a restart.
void TweenCore::Complete(TweenId id) {
    Busy busy(*this);
    Slot* s = Get(id);
    if (!s || s->sequenced || s->complete) return;
    if (s->loops < 0) {
        Log::Warning("tween: Complete on an infinitely looping tween does nothing; use Kill(true)");
        return;
    }
    s->backwards = false;
    s->delayDone = true;
    if (!GotoNode(id, s->loops - 1, s->duration, true)) return;
    AfterMove(id);
}

void TweenCore::Restart(TweenId id, bool includeDelay) {
    Busy busy(*this);
    Slot* s = Get(id);
    if (!s || s->sequenced) return;
    s->backwards = false;
    // A tween that never started has nothing to put back. Moving without callbacks keeps a restart
    // from looking like an update or a completion.
    if (s->startupDone) GotoNode(id, 0, 0.0f, false);
    s = Get(id);
    if (!s) return;
    // Needed even after the move, because a tween of zero duration counts as at its end while at
    // position 0.
    s->complete = false;
    s->playing = true;
    s->delayElapsed = 0.0f;
    s->delayDone = !includeDelay || s->delay <= 0.0f;
}

void TweenCore::Rewind(TweenId id) {
    Busy busy(*this);
    Slot* s = Get(id);
    if (!s || s->sequenced) return;
    s->playing = false;
    s->backwards = false;
    s->delayElapsed = 0.0f;
    s->delayDone = s->delay <= 0.0f;
    if (!s->startupDone) return;
    // Taken before the move, so onRewind fires only if the tween was away from its start.
    const bool moved = s->loop != 0 || s->position != 0.0f;
    GotoNode(id, 0, 0.0f, false);
    s = Get(id);
    if (!s) return;
    s->complete = false;
    if (moved) Fire(id, &Callbacks::onRewind);
}

void TweenCore::Goto(TweenId id, float seconds, bool andPlay) {
    Busy busy(*this);
    Slot* s = Get(id);
    if (!s || s->sequenced) return;
    s->delayDone = true;
    int loop = 0;
    float pos = 0.0f;
    // Seconds count from the start across all loops and leave out the delay: with a duration of 2
    // and 3 loops, 5 becomes loop 2 at 1.
    Step(s->duration, s->loops, false, 0, 0.0f, std::max(0.0f, seconds), loop, pos);
    if (!GotoNode(id, loop, pos, false)) return;
    s = Get(id);
    if (!s) return;
    // Landing on the end leaves nothing to play. Without andPlay, the playing state stays as it
    // was.
    if (andPlay) s->playing = !s->complete;
}

void TweenCore::PlayBackwards(TweenId id) {
    Slot* s = Get(id);
    if (!s || s->sequenced) return;
    s->backwards = true;
    // Playback starts only if there is something behind the current point to go back through.
    if (s->startupDone && (s->loop != 0 || s->position != 0.0f)) s->playing = true;
}

void TweenCore::PlayForward(TweenId id) {
    Slot* s = Get(id);
    if (!s || s->sequenced || s->complete) return;
    s->backwards = false;
    s->playing = true;
}

// Writes the value for the current position again without moving or firing callbacks. Sequences
// are left out because they have no value of their own.
void TweenCore::Reapply(TweenId id) {
    Busy busy(*this);
    Slot* s = Get(id);
    if (s && s->startupDone && s->kind != Kind::Sequence) Apply(*s);
}

int TweenCore::KillAll(const ObjectId* target, bool complete) {
    // Held over the whole loop, so an Update called from a kill callback cannot compact active_
    // while it is being indexed.
    Busy busy(*this);
    int killed = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const TweenId id = active_[i];
        const Slot* s = Get(id);
        if (!s || s->sequenced) continue;
        // Compares the tween's own target only; children of a sequence are not searched, unlike in
        // KillAllInHierarchy.
        if (target && !(s->target == *target)) continue;
        Kill(id, complete);
        ++killed;
    }
    return killed;
}

// Looks at the slot's own target first, then down through its children, and stops at the first
// match. The depth limit bounds the recursion.
bool TweenCore::TargetsHierarchy(const Slot& s, const Transform& root, int depth) const {
    if (s.target && InHierarchy(s.target, root)) return true;
    if (depth >= kMaxTargetSearchDepth) return false;
    for (const SeqItem& item : s.items) {
        if (!item.child) continue;
        const Slot* child = Get(item.child);
        if (child && TargetsHierarchy(*child, root, depth + 1)) return true;
    }
    return false;
}

int TweenCore::KillAllInHierarchy(const Transform& root, bool complete) {
    Busy busy(*this);
    int killed = 0;
    for (size_t i = 0; i < active_.size(); ++i) {  // kill callbacks may add tweens: by index
        const TweenId id = active_[i];
        const Slot* s = Get(id);
        // Children are skipped as entries of their own, but a match inside one still makes its
        // top-level sequence go.
        if (!s || s->sequenced || !TargetsHierarchy(*s, root, 0)) continue;
        Kill(id, complete);
        ++killed;
    }
    return killed;
}

bool TweenCore::IsTweening(ObjectId target, bool onlyPlaying) const {
    // Without this, a null target would match tweens that have no target.
    if (!target) return false;
    // Goes through the pools instead of active_, because children of sequences are dropped from
    // that list but still count here.
    auto scan = [&](const std::deque<Slot>& pool) {
        for (const Slot& s : pool) {
            if (!s.alive || !(s.target == target)) continue;
            if (!onlyPlaying || (s.playing && !s.complete)) return true;
        }
        return false;
    };
    return scan(tweens_) || scan(seqs_);
}

}  // namespace engine::tween::detail
