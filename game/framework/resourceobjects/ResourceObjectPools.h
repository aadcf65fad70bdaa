#pragma once
// The game-wide pools of resource objects, one pool per resource kind, and the money pool that
// takes money objects of its money kind from the resource object pool. All return nullptr
// (logged) when the pool is missing or the kind is.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "game/framework/pools/GlobalObjectPool.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class ResourceObjectPool : public KeyedGlobalObjectPool<barkeep::Resource, ResourceObject> {
public:
    static ResourceObject* Get(barkeep::Resource* resource, int value);
    static ResourceObject* Get(barkeep::Resource* resource, int value, const glm::vec3& position);

};

class BarResourceObjectPool : public KeyedGlobalObjectPool<barkeep::Resource, BarResourceObject> {
public:
    static BarResourceObject* Get(barkeep::Resource* resource, ResourceState state,
                                  std::optional<glm::vec3> position = std::nullopt);

};

class MoneyObjectPool : public Singleton<MoneyObjectPool> {
public:
    static ResourceObject* Get(int value, const glm::vec3& position);
    barkeep::Resource* MoneyResource() const { return _moneyResource.Get(); }
    void SetMoneyResource(barkeep::Resource* resource) { _moneyResource = resource; }

private:
    template <class>
    friend struct PoolFieldAccess;
    engine::Handle<barkeep::Resource> _moneyResource;
};

}  // namespace barkeep
