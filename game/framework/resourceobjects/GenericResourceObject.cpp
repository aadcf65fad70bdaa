/*
 * Resets a pooled object to a known state at each spawn, builds its look from its key, and uses
 * the enabled flag of its collider as the pickupable state. Spawn and InitializeWithKey both go
 * through SetPickupable(false), so a collider that is set is off after either one.
 */
#include "game/framework/resourceobjects/GenericResourceObject.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/Instantiate.h"

namespace barkeep {

void GenericResourceObjectCommon::Spawn() {
    engine::SceneObject& object = GetTransform().Owner();
    object.SetActive(true);
    SetPickupable(false);
    engine::Transform& t = GetTransform();
    // Detached before the scale is set: with no parent, a local scale of 1 is also the world
    // scale.
    t.SetParent(nullptr, true);
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GenericResourceObjectCommon::InitializeWithKey(barkeep::Resource* key) {
    // Stored before the checks, so a kind without a template can still be read from the object.
    _resource = key;
    SetPickupable(false);
    if (!key) {
        engine::Log::Error("resource object: created without a resource kind; it has no look", this);
        return;
    }
    if (!key->Prefab()) {
        engine::Log::Error("resource object: the kind " + key->Name() + " has no object template; it has no look", this);
        return;
    }
    engine::Instantiate(key->Prefab(), &GetTransform());
}

bool GenericResourceObjectCommon::IsPickupable() const {
    const engine::Collider* collider = _collider.Get();
    return collider && collider->Enabled();
}

void GenericResourceObjectCommon::SetPickupable(bool pickupable) {
    // Without a collider, switching off is silent because IsPickupable is already false; only
    // switching on is logged.
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(pickupable);
    } else if (pickupable) {
        engine::Log::Error("resource object: no collider is set, so it cannot be picked up", this);
    }
}

void GenericResourceObjectCommon::SetPositionAndValue(const glm::vec3& position, int value) {
    GetTransform().SetPosition(position);
    SetValue(value);
}

}  // namespace barkeep
