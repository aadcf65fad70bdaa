#pragma once
// Runs the routines of one world: starts them, records their waits and resumes them in the
// frame phase their wait belongs to. Slots are reused (index + generation), and the wait lists
// are double-buffered, so a frame of waiting routines allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine, runs it up to its first wait and returns its handle (which reads as
    // finished if it ended without waiting).
    RoutineHandle Start(Component& owner, Routine routine);
    bool IsRunning(RoutineHandle handle) const;
    // Ends a routine; one that is running right now ends when it next waits.
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(Component& owner);
    void StopAll();

    // Frame phases.
    void ResumeFrameWaiters();
    void ResumePhysicsWaiters();

    size_t ActiveCount() const { return active_; }

    // Used by the awaiters of Routine.h.
    void Suspend(RoutineHandle self, WaitKind kind, double until, const std::function<bool()>* predicate,
                 bool invert);
    void SuspendChild(RoutineHandle self, Routine::CoHandle child);

private:
    struct Slot {
        Routine::CoHandle root;
        Routine::CoHandle current;  // innermost running coroutine of the chain
        Component* owner = nullptr;
        const std::function<bool()>* predicate = nullptr;
        double until = 0.0;
        uint64_t frame = 0;  // frame in which the current wait began
        uint32_t generation = 1;
        uint32_t nextOwned = 0, prevOwned = 0;
        uint32_t nextFree = 0;
        WaitKind wait = WaitKind::None;
        bool invert = false;
        bool running = false;
        bool stopRequested = false;
        bool inUse = false;
    };

    Slot* Resolve(RoutineHandle h);
    const Slot* Resolve(RoutineHandle h) const;
    RoutineHandle Allocate(Component& owner);
    void Run(uint32_t index);
    void Finish(uint32_t index);
    bool Due(const Slot& slot) const;
    void ResumeList(std::vector<RoutineHandle>& waiting, std::vector<RoutineHandle>& scratch);

    const TimeState& time_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 is "none"
    uint32_t firstFree_ = 0;
    size_t active_ = 0;
    std::vector<RoutineHandle> frameWaiters_, frameScratch_;
    std::vector<RoutineHandle> physicsWaiters_, physicsScratch_;
};

}  // namespace engine
