#pragma once
// The paying side of a payment zone, on the paying character. Paid objects are made from the
// wallet balance of the resource, never taken from what the character carries: the wallet is
// debited when the object appears at _resourceOrigin, not when it lands.
//
// The source gives nothing while its lock is locked, while the character moves (with
// _disableWhenMoving: move intensity at or above _moveIntensityThreshold), or for a resource
// outside _resources (with _specifyResources). The lock is cleared when the source is created,
// since a lock asset keeps its holders across scene loads.

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformRef.h"
#include "game/framework/locks/LockSO.h"
#include "game/framework/movement/MovementInterfaces.h"

namespace barkeep {

template <class TResource, class TResourceObject>
struct GenericResourceObjectSourceFields;

template <class TResource, class TResourceObject>
class GenericResourceObjectSource : public engine::Component {
public:
    using engine::Component::GetObject;

    void OnCreate() override {
        if (LockSO* lock = _lock.Get()) lock->ClearLock();
        _movementSource = GetObject().template GetComponent<IMovingObject>();
    }

    bool IsActive() const {
        if (!_disableWhenMoving) return true;
        return !_movementSource || _movementSource->MoveIntensity() < _moveIntensityThreshold;
    }

    bool HasAccessToResource(TResource* resource) const {
        if (!_specifyResources) return true;
        return std::any_of(_resources.begin(), _resources.end(),
                           [resource](const engine::Handle<TResource>& r) { return r.Get() == resource; });
    }

    // Whether an object could be paid now; outOfResource tells an empty wallet from a refusal.
    bool HasObject(TResource* resource, bool& outOfResource) const {
        outOfResource = false;
        if (!resource || !IsActive() || !HasAccessToResource(resource)) return false;
        outOfResource = resource->Amount() <= 0;
        return resource->Amount() > 0;
    }

    bool TryGetObject(TResource* resource, int desiredValue, TResourceObject*& object, bool& outOfResource) {
        object = nullptr;
        if (!HasObject(resource, outOfResource)) return false;
        if (LockSO* lock = _lock.Get(); lock && lock->IsLocked()) return false;
        object = GetObject(resource, desiredValue);
        return object != nullptr;
    }

    // An object worth min(desiredValue, balance), its value taken from the wallet; nullptr when
    // the pool gives none (the pool logs it) or nothing would be paid.
    TResourceObject* GetObject(TResource* resource, int desiredValue) {
        if (!resource) return nullptr;
        const int value = std::min(desiredValue, resource->Amount());
        if (value <= 0) return nullptr;
        TResourceObject* object = TakeFromPool(resource, value, OriginPosition());
        if (!object) return nullptr;
        resource->TrySpend(value);
        OnPaid(resource, value);
        return object;
    }

    LockSO* Lock() const { return _lock.Get(); }

    // For sources set up in code (tests, tools); content sets these through the registry.
    void SetLock(LockSO* lock) { _lock = lock; }
    void SetResourceOrigin(engine::Transform* origin) { _resourceOrigin = origin; }
    void SetDisableWhenMoving(bool disable, float threshold) {
        _disableWhenMoving = disable;
        _moveIntensityThreshold = threshold;
    }
    void SetSpecifiedResources(std::vector<engine::Handle<TResource>> resources) {
        _specifyResources = true;
        _resources = std::move(resources);
    }

protected:
    // A pooled object of the kind with the value, at the position.
    virtual TResourceObject* TakeFromPool(TResource* resource, int value, const glm::vec3& position) = 0;
    // Called once the wallet was debited for an object.
    virtual void OnPaid(TResource* /*resource*/, int /*value*/) {}

private:
    friend struct GenericResourceObjectSourceFields<TResource, TResourceObject>;

    glm::vec3 OriginPosition() const {
        engine::Transform* origin = _resourceOrigin.Get();
        return origin ? origin->Position() : GetTransform().Position();
    }

    engine::Handle<LockSO> _lock;
    engine::TransformRef _resourceOrigin;
    bool _specifyResources = false;
    bool _disableWhenMoving = false;
    float _moveIntensityThreshold = 0.1f;
    IMovingObject* _movementSource = nullptr;
    std::vector<engine::Handle<TResource>> _resources;
};

template <class TResource, class TResourceObject>
struct GenericResourceObjectSourceFields {
    template <class C>
    static void Describe(C& c) {
        using S = GenericResourceObjectSource<TResource, TResourceObject>;
        c.Field("_lock", &S::_lock);
        c.Field("_resourceOrigin", &S::_resourceOrigin);
        c.Field("_specifyResources", &S::_specifyResources, false);
        c.Field("_disableWhenMoving", &S::_disableWhenMoving, false);
        c.Field("_moveIntensityThreshold", &S::_moveIntensityThreshold, 0.1f);
        c.Field("_resources", &S::_resources);
    }
};

}  // namespace barkeep
