#pragma once
// The game's payment zone and payer: the generic collector and source over the game's resource
// kinds and resource objects. Paid objects come from the resource object pool.

#include "engine/core/Event.h"
#include "game/framework/collecting/GenericResourceObjectCollector.h"
#include "game/framework/collecting/GenericResourceObjectSource.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class BasicResourceObjectSource : public GenericResourceObjectSource<barkeep::Resource, ResourceObject> {
public:
    // Raised by every payer each time the wallet pays for an object: the kind and the value.
    static engine::Event<barkeep::Resource*, int>& Paid();

protected:
    ResourceObject* TakeFromPool(barkeep::Resource* resource, int value, const glm::vec3& position) override;
    void OnPaid(barkeep::Resource* resource, int value) override { Paid().Raise(resource, value); }
};

class BasicResourceObjectCollector : public GenericResourceObjectCollector<barkeep::Resource, ResourceObject> {};

}  // namespace barkeep
