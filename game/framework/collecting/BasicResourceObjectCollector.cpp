/*
 * Binds the generic payment zone and payer to the game's own resource kinds and pooled resource
 * objects, then registers both so content can set their fields. The generic source drives the
 * hooks: it asks TakeFromPool for an object, debits the wallet, and then announces the payment
 * through the one Paid event shared by the payers.
 */
#include "game/framework/collecting/BasicResourceObjectCollector.h"

#include <cmath>
#include <limits>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace barkeep {

namespace collecting_detail {
// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The bounds are checked in double
// because casting an out-of-range value to int is undefined.
int RoundHalfToEven(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(value));  // the default mode: ties to even
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
}  // namespace collecting_detail

engine::Event<barkeep::Resource*, int>& BasicResourceObjectSource::Paid() {
    // Built on first use, so a subscriber never meets an unconstructed event, whatever the static
    // initialisation order.
    static engine::Event<barkeep::Resource*, int> event;
    return event;
}

ResourceObject* BasicResourceObjectSource::TakeFromPool(barkeep::Resource* resource, int value,
                                                        const glm::vec3& position) {
    return ResourceObjectPool::Get(resource, value, position);
}

namespace {
void DescribeSource(engine::ClassBuilder<BasicResourceObjectSource>& c) {
    GenericResourceObjectSourceFields<barkeep::Resource, ResourceObject>::Describe(c);
}

void DescribeCollector(engine::ClassBuilder<BasicResourceObjectCollector>& c) {
    GenericResourceObjectCollectorFields<barkeep::Resource, ResourceObject>::Describe(c);
    // Trigger zones forward their enters and exits here (a dynamic scene object argument).
    c.Method("OnObjectEnter", &BasicResourceObjectCollector::OnObjectEnter);
    c.Method("OnObjectExit", &BasicResourceObjectCollector::OnObjectExit);
}

// The initialiser runs for its side effect: both classes are registered during static
// initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<BasicResourceObjectSource, engine::Component>("BasicResourceObjectSource", &DescribeSource);
    engine::Register<BasicResourceObjectCollector, AnimatedPooledObjectAbsorber<ResourceObject>>(
        "BasicResourceObjectCollector", &DescribeCollector);
    return true;
}();
}  // namespace

}  // namespace barkeep
