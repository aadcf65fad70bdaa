/*
 * Hands out keyed pooled objects with their value, state or position already set, and registers
 * the object and pool classes with their serialized fields. A money request passes from
 * MoneyObjectPool to ResourceObjectPool and on to the keyed pool, and a null result is handed back
 * through each step. The registrations run as part of static initialization.
 */
#include "game/framework/resourceobjects/ResourceObjectPools.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

ResourceObject* ResourceObjectPool::Get(barkeep::Resource* resource, int value) {
    // The qualified name is needed: the Get overloads declared in this class hide the one of the
    // base.
    ResourceObject* object = KeyedGlobalObjectPool::Get(resource);
    if (object) object->SetValue(value);
    return object;
}

ResourceObject* ResourceObjectPool::Get(barkeep::Resource* resource, int value, const glm::vec3& position) {
    ResourceObject* object = Get(resource, value);
    // The value was already set by the call above; SetPositionAndValue writes the same value again
    // together with the position.
    if (object) object->SetPositionAndValue(position, value);
    return object;
}

BarResourceObject* BarResourceObjectPool::Get(barkeep::Resource* resource, ResourceState state,
                                              std::optional<glm::vec3> position) {
    BarResourceObject* object = KeyedGlobalObjectPool::Get(resource);
    if (!object) return nullptr;
    object->SetState(state);
    // Without a position the object stays where the keyed pool left it, so such a caller has to
    // place it.
    if (position) object->GetTransform().SetPosition(*position);
    return object;
}

ResourceObject* MoneyObjectPool::Get(int value, const glm::vec3& position) {
    MoneyObjectPool* money = Instance();
    if (!money) {
        engine::Log::Error("MoneyObjectPool: no money pool is registered");
        return nullptr;
    }
    // Checked before the resource pool is asked, so the log names this pool as the one lacking its
    // kind.
    if (!money->_moneyResource) {
        engine::Log::Error("MoneyObjectPool: no money resource is set", money);
        return nullptr;
    }
    return ResourceObjectPool::Get(money->_moneyResource.Get(), value, position);
}

struct ResourceObjectFields {
    // A template because the builder is for a derived class, here ResourceObject, while the
    // members belong to GenericResourceObjectCommon.
    template <class C>
    static void Describe(engine::ClassBuilder<C>& c) {
        c.Field("_collider", &GenericResourceObjectCommon::_collider);
        c.Field("Value", &GenericResourceObjectCommon::_value, 0);
    }
};

namespace {
// Declared without a body: it is used only as a type that selects the shared PoolFieldAccess
// specialization below.
struct KeyedPoolsTag;
}  // namespace

// The fields shared by the keyed resource pools.
template <>
struct PoolFieldAccess<KeyedPoolsTag> {
    // C is the pool being registered and TPooled the object type it holds; TPooled is needed to
    // name the base class that owns the fields.
    template <class C, class TPooled>
    static void Describe(engine::ClassBuilder<C>& c) {
        using Base = KeyedGlobalObjectPool<barkeep::Resource, TPooled>;
        c.Field("_pooledObject", &Base::_pooledObject);
        c.Field("_startSize", &Base::_startSize, 20);
        c.Field("_maxSize", &Base::_maxSize, 1000);
        c.Field("_keys", &Base::_keys);
    }
};

template <>
struct PoolFieldAccess<ResourceObjectPool> {
    static void Describe(engine::ClassBuilder<ResourceObjectPool>& c) {
        PoolFieldAccess<KeyedPoolsTag>::Describe<ResourceObjectPool, ResourceObject>(c);
    }
};
template <>
struct PoolFieldAccess<BarResourceObjectPool> {
    static void Describe(engine::ClassBuilder<BarResourceObjectPool>& c) {
        PoolFieldAccess<KeyedPoolsTag>::Describe<BarResourceObjectPool, BarResourceObject>(c);
    }
};
// This pool derives from Singleton and not from the keyed pool, so it describes only its own
// field. The member is private and reached through the friend declaration for PoolFieldAccess.
template <>
struct PoolFieldAccess<MoneyObjectPool> {
    static void Describe(engine::ClassBuilder<MoneyObjectPool>& c) {
        c.Field("_moneyResource", &MoneyObjectPool::_moneyResource);
    }
};

namespace {
// The lambda runs once, as the initializer of this constant; the value itself is not read, hence
// the attribute.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<ResourceObject, PooledObject>(
        "ResourceObject", [](engine::ClassBuilder<ResourceObject>& c) { ResourceObjectFields::Describe(c); });
    // Registered with ResourceObject as its base and without a describe function, so it adds no
    // fields of its own here.
    engine::Register<BarResourceObject, ResourceObject>("BarResourceObject");
    engine::Register<ResourceObjectPool, engine::Component>("ResourceObjectPool",
                                                         &PoolFieldAccess<ResourceObjectPool>::Describe);
    engine::Register<BarResourceObjectPool, engine::Component>("BarResourceObjectPool",
                                                            &PoolFieldAccess<BarResourceObjectPool>::Describe);
    engine::Register<MoneyObjectPool, engine::Component>("MoneyObjectPool", &PoolFieldAccess<MoneyObjectPool>::Describe);
    return true;
}();
}  // namespace

}  // namespace barkeep
