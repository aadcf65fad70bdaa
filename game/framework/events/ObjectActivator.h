#pragma once
// Activates or deactivates a list of objects, at once or after `_delay` game seconds. A delayed
// change is lost when the activator's own object is deactivated or destroyed first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace barkeep {

class ObjectActivator : public engine::Component {
public:
    void ActivateObjects() { SetObjectsActive(true); }
    void DeactivateObjects() { SetObjectsActive(false); }
    void ActivateDelayed();
    void DeactivateDelayed();
    // Every listed object that still exists, in list order.
    void SetObjectsActive(bool active);

    void SetDelay(float delay) { _delay = delay; }
    void SetObjects(std::vector<engine::Handle<engine::SceneObject>> objects) { _objects = std::move(objects); }

private:
    friend struct ObjectActivatorFields;
    float _delay = 0.0f;
    std::vector<engine::Handle<engine::SceneObject>> _objects;
};

}  // namespace barkeep
