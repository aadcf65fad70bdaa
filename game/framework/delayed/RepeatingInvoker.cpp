/*
 * Adds up frame time while a condition holds and runs an action each time the sum passes the
 * interval.
 */
#include "game/framework/delayed/RepeatingInvoker.h"

#include <utility>

#include "engine/core/Time.h"

namespace barkeep {

RepeatingInvoker::RepeatingInvoker(std::function<float()> intervalGetter, std::function<bool()> condition,
                                   std::function<void()> action)
    : _intervalGetter(std::move(intervalGetter)), _condition(std::move(condition)), _action(std::move(action)) {}

void RepeatingInvoker::Update() { Update(engine::Time::DeltaTime()); }

void RepeatingInvoker::Update(float deltaTime) {
    if (!_condition || !_condition()) return;
    _timer += deltaTime;
    const float interval = _intervalGetter ? _intervalGetter() : 0.0f;
    // With an interval of 1.0 and frames of 0.4, the timer reaches 1.2 on the third frame and the
    // action runs.
    if (_timer > interval) {
        if (_action) _action();
        _timer = 0.0f;
    }
}

}  // namespace barkeep
