/*
 * Starts a coroutine on the given component that waits and then runs the action, which the
 * coroutine owns because it is passed by value.
 */
#include "game/framework/delayed/InvokeDelayed.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace barkeep {
namespace {

engine::Routine WaitThenRun(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}

}  // namespace

void InvokeDelayed(engine::Component& component, std::function<void()> action, float delay) {
    component.StartRoutine(WaitThenRun(delay, std::move(action)));
}

}  // namespace barkeep
