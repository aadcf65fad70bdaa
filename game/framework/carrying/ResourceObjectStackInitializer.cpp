/*
 * Gathers pooled resource objects at start and hands them to the stack component on the same
 * object in a single call. A missing stack is logged before anything is taken from the pool, so no
 * object is left without an owner.
 */
#include "game/framework/carrying/ResourceObjectStackInitializer.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ObjectStackBase.h"

namespace barkeep {

void ResourceObjectStackInitializer::Configure(barkeep::Resource* resource, int valuePerObject, int startingAmount) {
    _resource = resource;
    _valuePerObject = valuePerObject;
    _startingAmount = startingAmount;
}

void ResourceObjectStackInitializer::OnStart() { InitializeStack(); }

void ResourceObjectStackInitializer::InitializeStack() {
    auto* stack = GetObject().GetComponent<ObjectStackBase<ResourceObject>>();
    if (!stack) {
        engine::Log::Error("ResourceObjectStackInitializer: no resource stack on the object", this);
        return;
    }
    std::vector<ResourceObject*> objects;
    for (int i = 0; i < _startingAmount; ++i) {
        ResourceObject* object = ResourceObjectPool::Get(_resource.Get(), _valuePerObject);
        // Keeps what was gathered so far: if the fourth of 10 requests fails, the stack starts
        // with 3 objects.
        if (!object) break;  // the pool logged why
        objects.push_back(object);
    }
    stack->InitializeWithObjects(objects);
}

}  // namespace barkeep
