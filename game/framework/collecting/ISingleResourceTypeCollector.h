#pragma once
// A value collector asking for one resource kind, fed by scene objects entering and leaving it.

#include "engine/core/Event.h"
#include "game/framework/collecting/IValueCollector.h"

namespace engine {
class SceneObject;
}

namespace barkeep {

class Resource;

class ISingleResourceTypeCollector : public virtual IValueCollector {
public:
    virtual barkeep::Resource* Resource() const = 0;
    // A payer started (true) or stopped (false) lacking the resource.
    virtual engine::Event<engine::SceneObject*, bool>& ObjectAddedOrRemovedWithMissingResource() = 0;
    virtual void OnObjectEnter(engine::SceneObject* object) = 0;
    virtual void OnObjectExit(engine::SceneObject* object) = 0;
};

}  // namespace barkeep
