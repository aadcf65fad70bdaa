#pragma once
// Runs an action periodically while a condition holds. The owner calls Update() once per frame:
// while the condition is false the timer keeps its value; otherwise the frame time is added and,
// once the timer is strictly above the interval (read anew every frame), the action runs and the
// timer restarts from 0 (excess time is dropped).

#include <functional>

namespace barkeep {

class RepeatingInvoker {
public:
    RepeatingInvoker(std::function<float()> intervalGetter, std::function<bool()> condition,
                     std::function<void()> action);

    // Uses the current world's scaled frame time.
    void Update();
    // Same with an explicit frame time.
    void Update(float deltaTime);

    float Timer() const { return _timer; }

private:
    float _timer = 0.0f;
    std::function<float()> _intervalGetter;
    std::function<bool()> _condition;
    std::function<void()> _action;
};

}  // namespace barkeep
