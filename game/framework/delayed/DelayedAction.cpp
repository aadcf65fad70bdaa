/*
 * Hands callbacks to the registered instance, either through a queue emptied in OnUpdate() or
 * through a coroutine that waits first. Drain()'s exception guard covers the queued actions only;
 * a delayed one runs in its own routine.
 */
#include "game/framework/delayed/DelayedAction.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {
namespace {

// Takes the action by value so that the coroutine frame owns it; a reference could dangle once the
// routine is suspended.
engine::Routine RunAfter(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}

void LogDrainError(std::string_view message) {
    std::string text(DelayedAction::ERROR_FORMAT);
    // ERROR_FORMAT must contain "{0}": without it find() gives npos and replace() throws.
    text.replace(text.find("{0}"), 3, message);
    VaskelLogger::LogError(text);
}

}  // namespace

void DelayedAction::ExecuteOnNextUpdate(std::function<void()> action) {
    DelayedAction* instance = Instance();
    if (!instance) {
        VaskelLogger::LogError("DelayedAction.ExecuteOnNextUpdate: no DelayedAction is registered; the action is dropped");
        return;
    }
    instance->_nextUpdateActions.push_back(std::move(action));
}

void DelayedAction::ExecuteInSeconds(float delay, std::function<void()> action) {
    DelayedAction* instance = Instance();
    if (!instance) {
        VaskelLogger::LogError("DelayedAction.ExecuteInSeconds: no DelayedAction is registered; the action is dropped");
        return;
    }
    instance->StartRoutine(RunAfter(delay, std::move(action)));
}

void DelayedAction::OnUpdate() { Drain(); }

void DelayedAction::Drain() {
    while (!_nextUpdateActions.empty()) {
        // Moved out and popped before the call, since the action may push onto this queue and a
        // throwing one must not stay at the front.
        std::function<void()> action = std::move(_nextUpdateActions.front());
        _nextUpdateActions.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            LogDrainError(e.what());
        } catch (...) {
            LogDrainError("unknown exception");
        }
    }
}

BARKEEP_REGISTER_CLASS(DelayedAction, engine::Component) {}

}  // namespace barkeep
