#pragma once
// Helpers over bar resources and their objects.

#include <cstddef>

#include "game/framework/resources/ResourceState.h"

namespace barkeep {

class Resource;
class BarResource;
class ResourceObject;
class BarResourceObject;

class BarExtensions {
public:
    // The number of named resource states (Empty, Full, Dirty, Any).
    static constexpr size_t ResourceStateCount = 4;
    static constexpr int ToInt(ResourceState state) { return static_cast<int>(state); }
    // The same asset or object viewed as the bar type, or null when it is not one.
    static BarResource* ToBar(Resource* resource);
    static BarResourceObject* ToBar(ResourceObject* resourceObject);
};

}  // namespace barkeep
