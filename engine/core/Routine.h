#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the world.
//
//   Routine Blink(Light& light) {
//       while (true) { light.Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   component.StartRoutine(Blink(light));
//
// Waits: NextFrame, WaitSeconds (scaled game time), WaitRealSeconds (unscaled), NextPhysicsStep,
// WaitUntil / WaitWhile (tested once per frame), another Routine (nested, same owner), and any
// task with IsDone() through WaitTask. Every wait lasts at least until the next frame's check,
// except a condition that already holds. A wait object may be kept and awaited again; every
// co_await restarts it.
//
// g++ 12 destroys a lambda written inside a co_await expression twice when the lambda owns
// something with a destructor (a captured copy of a shared handle, say). Write such waits as a
// named variable (`WaitUntil ready{[op] { return op.IsDone(); }}; co_await ready;`) or use
// WaitTask(task). Lambdas capturing by reference, and the other waits, are not affected.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Frame, ScaledSeconds, RealSeconds, PhysicsStep, Condition, Child };

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle self;
        std::coroutine_handle<promise_type> parent;  // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to a scheduler.
    CoHandle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it at once as a child with the same owner; the
    // parent continues when the child ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(CoHandle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Each wait records itself with the scheduler of the awaiting routine. A coroutine that no
// scheduler runs does not suspend on them.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame check at which the predicate holds (checked first at once).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || !predicate(); }
    bool await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

// Waits for an outside task (file write, web request, scene load) exposing IsDone(). The task
// is copied: tasks are small handles to shared state.
template <class Task>
WaitUntil WaitTask(Task task) {
    return WaitUntil{[t = std::move(task)] { return t.IsDone(); }};
}

}  // namespace engine
