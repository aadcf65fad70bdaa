#pragma once
// Runs an action after `delay` game seconds in a routine owned by `component`. The call is lost
// when the component's object is deactivated or destroyed first. Exceptions are not caught here
// (the engine logs them with the component's name).

#include <functional>

namespace engine {
class Component;
}

namespace barkeep {

void InvokeDelayed(engine::Component& component, std::function<void()> action, float delay);

}  // namespace barkeep
