#pragma once
// Deferred execution through the registered DelayedAction instance:
//   ExecuteOnNextUpdate queues an action for the instance's next per-frame drain;
//   ExecuteInSeconds runs an action after some game seconds in a routine on the instance.
// The drain runs queued actions first in, first out, each inside an exception guard, and also
// runs whatever is queued while it drains, so the queue is empty when the frame's drain ends.

#include <deque>
#include <functional>
#include <string_view>

#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class DelayedAction : public Singleton<DelayedAction> {
public:
    static constexpr std::string_view ERROR_FORMAT = "Exception was thrown while executing action, Exception: {0}";

    // Both log an error and drop the action when no DelayedAction is registered.
    static void ExecuteOnNextUpdate(std::function<void()> action);
    static void ExecuteInSeconds(float delay, std::function<void()> action);

    void OnUpdate() override;

    size_t QueuedCount() const { return _nextUpdateActions.size(); }

private:
    void Drain();

    std::deque<std::function<void()>> _nextUpdateActions;
};

}  // namespace barkeep
