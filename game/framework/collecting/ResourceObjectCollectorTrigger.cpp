/*
 * Finds the collector once at creation and forwards trigger enters and exits to it with the
 * collider's scene object. The link is stored as a component handle and cast back to the interface
 * for each call, so both callbacks do nothing when no collector resolves.
 */
#include "game/framework/collecting/ResourceObjectCollectorTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/collecting/ISingleResourceTypeCollector.h"

namespace barkeep {

void ResourceObjectCollectorTrigger::OnCreate() {
    auto* collector = GetObject().GetComponent<ISingleResourceTypeCollector>();
    // The handle holds a Component, so the interface pointer is cast across to it. A null input
    // casts to null, so the single check below covers both a missing collector and one that is not
    // a component.
    auto* component = dynamic_cast<engine::Component*>(collector);
    if (!component) {
        engine::Log::Error("ResourceObjectCollectorTrigger: no payment collector on the same object", this);
        return;
    }
    _resourceCollector = component;
}

ISingleResourceTypeCollector* ResourceObjectCollectorTrigger::Collector() const {
    return dynamic_cast<ISingleResourceTypeCollector*>(_resourceCollector.Get());
}

void ResourceObjectCollectorTrigger::OnTriggerEnter(engine::Collider& other) {
    if (ISingleResourceTypeCollector* collector = Collector()) collector->OnObjectEnter(&other.GetObject());
}

void ResourceObjectCollectorTrigger::OnTriggerExit(engine::Collider& other) {
    if (ISingleResourceTypeCollector* collector = Collector()) collector->OnObjectExit(&other.GetObject());
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceObjectCollectorTrigger, engine::Component>("ResourceObjectCollectorTrigger"),
     true);
}  // namespace

}  // namespace barkeep
