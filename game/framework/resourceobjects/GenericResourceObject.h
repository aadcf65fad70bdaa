#pragma once
// A pooled physical object standing for some units of a resource kind (a bundle of money, a
// glass). Its pool creates it once per pool slot with its kind as the key: the kind's object
// template is copied under it as its look. Each time it is taken it is active, unparented,
// upright, at scale 1 and not pickupable until its user enables the collider.

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/framework/pools/PooledObject.h"
#include "game/framework/resourceobjects/IValueHolder.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class GenericResourceObjectCommon : public AnimatedKeyedPooledObject<barkeep::Resource>, public IValueHolder<int> {
public:
    int Value() const override { return _value; }
    void SetValue(int value) override { _value = value; }

    void Spawn() override;
    // Copies the kind's template under the object as its look (once, at creation).
    void InitializeWithKey(barkeep::Resource* key) override;

    // Pickers find only pickupable objects: whether the collider is enabled.
    bool IsPickupable() const;
    void SetPickupable(bool pickupable);
    void SetPositionAndValue(const glm::vec3& position, int value);

    engine::Collider* Collider() const { return _collider.Get(); }

protected:
    friend struct ResourceObjectFields;
    engine::Handle<engine::Collider> _collider;
    engine::Handle<barkeep::Resource> _resource;
    int _value = 0;
};

// The kind typed as TResource (null when the key is of another kind).
template <class TResource>
class GenericResourceObject : public GenericResourceObjectCommon {
public:
    TResource* Resource() const { return dynamic_cast<TResource*>(_resource.Get()); }
};

}  // namespace barkeep
