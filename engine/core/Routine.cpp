/*
 * Drives coroutines held in slots that belong to components. Start runs a routine to its first
 * wait, where the awaiter calls Suspend to note the wait in the slot and queue the handle on the
 * frame or physics list. The Resume calls test those lists with Due and give what is ready back to
 * Run, which also moves between nested parents and children. Finish frees the slot and destroys
 * the coroutine frames still in it. Running a routine can grow slots_, so look a slot up again by
 * index afterwards.
 */
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// --- Routine --------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Does not resume the child itself: SuspendChild makes it the slot's current coroutine and the
// loop in Run resumes it next. Release has taken the frame from the awaiter, so the branch without
// a scheduler must destroy it here; returning false then lets the parent carry on at once.
bool Routine::ChildAwaiter::await_suspend(CoHandle parent) {
    CoHandle h = child.Release();
    RoutineScheduler* scheduler = parent.promise().scheduler;
    if (!scheduler) {
        h.destroy();
        Log::Error("a nested routine was awaited outside a running routine; it does not run");
        return false;
    }
    h.promise().scheduler = scheduler;
    h.promise().self = parent.promise().self;
    h.promise().parent = parent;
    scheduler->SuspendChild(parent.promise().self, h);
    return true;
}

namespace {
template <class P>
bool SuspendOn(Routine::CoHandle h, WaitKind kind, double amount, const std::function<bool()>* predicate,
               bool invert) {
    P& p = h.promise();
    // False tells the coroutine not to suspend, since without a scheduler nothing would resume it.
    if (!p.scheduler) return false;
    p.scheduler->Suspend(p.self, kind, amount, predicate, invert);
    return true;
}
}  // namespace

bool NextFrame::await_suspend(Routine::CoHandle h) const {
    return SuspendOn<Routine::promise_type>(h, WaitKind::Frame, 0.0, nullptr, false);
}
bool NextPhysicsStep::await_suspend(Routine::CoHandle h) const {
    return SuspendOn<Routine::promise_type>(h, WaitKind::PhysicsStep, 0.0, nullptr, false);
}
bool WaitSeconds::await_suspend(Routine::CoHandle h) const {
    return SuspendOn<Routine::promise_type>(h, WaitKind::ScaledSeconds, seconds, nullptr, false);
}
bool WaitRealSeconds::await_suspend(Routine::CoHandle h) const {
    return SuspendOn<Routine::promise_type>(h, WaitKind::RealSeconds, seconds, nullptr, false);
}
bool WaitUntil::await_suspend(Routine::CoHandle h) const {
    // Passes the address of the predicate, not a copy, so the wait object must stay alive until
    // the routine resumes.
    return SuspendOn<Routine::promise_type>(h, WaitKind::Condition, 0.0, &predicate, false);
}
bool WaitWhile::await_suspend(Routine::CoHandle h) const {
    return SuspendOn<Routine::promise_type>(h, WaitKind::Condition, 0.0, &predicate, true);
}

// --- RoutineScheduler --------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// The pointer returned points into slots_ and is good only until the vector grows. A handle whose
// routine has ended gives nullptr because Finish changed the generation.
RoutineScheduler::Slot* RoutineScheduler::Resolve(RoutineHandle h) {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    Slot& s = slots_[h.index];
    return (s.inUse && s.generation == h.generation) ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Resolve(RoutineHandle h) const {
    return const_cast<RoutineScheduler*>(this)->Resolve(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Resolve(handle) != nullptr; }

RoutineHandle RoutineScheduler::Allocate(Component& owner) {
    uint32_t index;
    if (firstFree_ != 0) {
        index = firstFree_;
        firstFree_ = slots_[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& s = slots_[index];
    uint32_t generation = s.generation;
    // Clears what the last routine left in the slot, stop request included, but carries the
    // generation over so that handles to that routine stay stale.
    s = Slot{};
    s.generation = generation;
    s.inUse = true;
    s.owner = &owner;
    // The new routine becomes the head of its owner's doubly linked list; index 0 ends the list.
    s.nextOwned = owner.firstRoutine_;
    if (owner.firstRoutine_) slots_[owner.firstRoutine_].prevOwned = index;
    owner.firstRoutine_ = index;
    ++active_;
    return RoutineHandle{index, generation};
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::CoHandle h = routine.Release();
    if (!h) return {};
    RoutineHandle handle = Allocate(owner);
    Slot& s = slots_[handle.index];
    s.root = s.current = h;
    // The promise must know its scheduler and handle before Run, because the awaiters read both at
    // the first co_await.
    h.promise().scheduler = this;
    h.promise().self = handle;
    Run(handle.index);
    return handle;
}

void RoutineScheduler::Suspend(RoutineHandle self, WaitKind kind, double amount,
                               const std::function<bool()>* predicate, bool invert) {
    Slot* s = Resolve(self);
    if (!s) return;
    s->wait = kind;
    s->predicate = predicate;
    s->invert = invert;
    // Due compares this with the same counter later, so a physics wait stores the step count and
    // the other waits the frame count.
    s->frame = kind == WaitKind::PhysicsStep ? time_.physicsStepCount : time_.frameCount;
    // Turns the duration into a deadline: 0.5 seconds awaited at time 10.0 gives until 10.5.
    if (kind == WaitKind::ScaledSeconds) s->until = time_.time + amount;
    if (kind == WaitKind::RealSeconds) s->until = time_.unscaledTime + amount;
    (kind == WaitKind::PhysicsStep ? physicsWaiters_ : frameWaiters_).push_back(self);
}

// Joins no wait list, because Run goes on with the child straight away.
void RoutineScheduler::SuspendChild(RoutineHandle self, Routine::CoHandle child) {
    Slot* s = Resolve(self);
    if (!s) return;
    s->wait = WaitKind::Child;
    s->current = child;
}

void RoutineScheduler::Run(uint32_t index) {
    slots_[index].running = true;
    while (true) {
        Routine::CoHandle current = slots_[index].current;
        // Reset before resuming, so that a Child value seen below comes from this resume and not
        // from an earlier one.
        slots_[index].wait = WaitKind::None;
        current.resume();
        // The routine may have started others: slots_ can have grown, so index again.
        Slot& s = slots_[index];
        if (current.done()) {
            // An exception that escapes a nested routine is not rethrown in its parent: it is
            // logged and the whole chain ends.
            if (auto error = current.promise().error) {
                std::string what = "unknown exception";
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                Log::Error("routine stopped by an exception: " + what, s.owner);
                Finish(index);
                return;
            }
            Routine::CoHandle parent = current.promise().parent;
            if (!parent) {
                Finish(index);
                return;
            }
            // A child has ended: its parent becomes current and, unless a stop was asked for
            // meanwhile, the next turn of the loop resumes it in the same frame.
            s.current = parent;
            current.destroy();
            if (s.stopRequested) {
                Finish(index);
                return;
            }
            continue;
        }
        // If the routine queued a wait before this, its handle stays on the list and is dropped
        // later, when it no longer resolves.
        if (s.stopRequested) {
            Finish(index);
            return;
        }
        if (s.wait == WaitKind::Child) continue;
        s.running = false;
        return;
    }
}

// Expects a routine that is not executing. The slot is unlinked, given a new generation and put on
// the free list before any frame is destroyed, so a destructor that calls the scheduler finds this
// routine already gone. A destructor may also start a routine and move slots_, so the slot is not
// touched after that point.
void RoutineScheduler::Finish(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.inUse) return;
    Routine::CoHandle h = s.current;
    s.current = s.root = {};
    s.inUse = false;
    s.running = false;
    // Unlink from the owner's list.
    if (s.prevOwned) slots_[s.prevOwned].nextOwned = s.nextOwned;
    else if (s.owner && s.owner->firstRoutine_ == index) s.owner->firstRoutine_ = s.nextOwned;
    if (s.nextOwned) slots_[s.nextOwned].prevOwned = s.prevOwned;
    s.owner = nullptr;
    s.prevOwned = s.nextOwned = 0;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    s.nextFree = firstFree_;
    firstFree_ = index;
    --active_;
    // Destroy the chain innermost first; locals' destructors may touch the scheduler.
    while (h) {
        Routine::CoHandle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Slot* s = Resolve(handle);
    if (!s) return;
    // A coroutine may not be destroyed while it executes, so a running one is only marked and Run
    // finishes it once control comes back.
    if (s->running) s->stopRequested = true;
    else Finish(handle.index);
}

void RoutineScheduler::StopAllOwnedBy(Component& owner) {
    uint32_t index = owner.firstRoutine_;
    while (index) {
        // Read before Finish, which clears the links of the slot.
        uint32_t next = slots_[index].nextOwned;
        if (slots_[index].running) slots_[index].stopRequested = true;
        else Finish(index);
        index = next;
    }
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].inUse && !slots_[i].running) Finish(i);
    }
}

// The strict comparison makes a wait last into a later frame: one begun in frame 7 is due from
// frame 8 at the earliest, even for WaitSeconds of 0. It also keeps a condition from being tested
// again in the frame it was awaited.
bool RoutineScheduler::Due(const Slot& s) const {
    switch (s.wait) {
        case WaitKind::Frame: return time_.frameCount > s.frame;
        case WaitKind::ScaledSeconds: return time_.frameCount > s.frame && time_.time >= s.until;
        case WaitKind::RealSeconds: return time_.frameCount > s.frame && time_.unscaledTime >= s.until;
        case WaitKind::PhysicsStep: return time_.physicsStepCount > s.frame;
        case WaitKind::Condition: {
            if (time_.frameCount <= s.frame) return false;
            bool holds = s.predicate && *s.predicate && (*s.predicate)();
            // For WaitWhile the sense is reversed: a predicate that returns true keeps the routine
            // waiting.
            return s.invert ? !holds : holds;
        }
        default: return false;
    }
}

void RoutineScheduler::ResumeList(std::vector<RoutineHandle>& waiting, std::vector<RoutineHandle>& scratch) {
    scratch.swap(waiting);  // routines that wait again go to the fresh list
    for (RoutineHandle h : scratch) {
        Slot* s = Resolve(h);
        // Stopping a routine does not search the wait lists; its stale handle is discarded here.
        if (!s || s->running) continue;
        const Component* owner = s->owner;
        // An owner on its way out stays frozen until the end of the frame removes it.
        if (owner->destroyPending_ || owner->object_->IsDestroyPending()) {
            waiting.push_back(h);
            continue;
        }
        bool due = false;
        try {
            due = Due(*s);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine condition threw: ") + e.what(), owner);
            // Only the routine whose condition threw is ended; the loop goes on with the others.
            Finish(h.index);
            continue;
        } catch (...) {
            Log::Error("routine condition threw an unknown exception", owner);
            Finish(h.index);
            continue;
        }
        if (due) Run(h.index);
        else waiting.push_back(h);
    }
    scratch.clear();
}

void RoutineScheduler::ResumeFrameWaiters() { ResumeList(frameWaiters_, frameScratch_); }
void RoutineScheduler::ResumePhysicsWaiters() { ResumeList(physicsWaiters_, physicsScratch_); }

}  // namespace engine
