#pragma once
// Relays a payment zone's trigger volume to the single-resource collector on the same object:
// every collider entering reaches OnObjectEnter with its scene object, every collider leaving
// reaches OnObjectExit. No filtering: the collector ignores objects that cannot pay.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/TriggerListener.h"

namespace barkeep {

class ISingleResourceTypeCollector;

class ResourceObjectCollectorTrigger : public engine::Component, public engine::ITriggerListener {
public:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The collector found at creation; null when the object has none (logged then).
    ISingleResourceTypeCollector* Collector() const;

private:
    // The collector component, held by handle so a removed collector is never called.
    engine::Handle<engine::Component> _resourceCollector;
};

}  // namespace barkeep
