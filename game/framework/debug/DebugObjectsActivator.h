#pragma once
// Hides the debug objects of a scene in a shipped run: when created, every listed object is
// deactivated. While the debug tools are on (DebugTools), the listed objects are active instead,
// from creation and from the moment the tools are switched on.
// Execution order -100, so the objects are hidden before their own components are created.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

namespace barkeep {

class DebugObjectsActivator : public engine::Component {
public:
    int ExecutionOrder() const override { return -100; }
    void OnCreate() override;
    void OnDestroy() override;

    void SetDebugObjects(std::vector<engine::Handle<engine::SceneObject>> objects) { _debugObjects = std::move(objects); }

private:
    friend struct DebugObjectsActivatorFields;
    void Show(bool show);

    std::vector<engine::Handle<engine::SceneObject>> _debugObjects;
    engine::EventToken _changedToken;
};

}  // namespace barkeep
