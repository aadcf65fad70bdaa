#pragma once
// Gives its object trigger colliders on several physics layers at once: at creation it copies
// the collider template once per layer of _layerMask (ascending), each copy on its layer, under
// a child named "LayerTriggersHolder". A mask of 0 creates nothing, not even that child.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformRef.h"
#include "engine/physics/Collider.h"
#include "engine/serialize/TemplateRef.h"

namespace barkeep {

class MultiLayerTriggerHolder : public engine::Component {
public:
    void OnCreate() override;

    // Activates or deactivates every created layer trigger.
    void EnableTriggers(bool enable);

    // The component of kind T on the grandparent of the collider's object (the holder's owner
    // when the collider is one of the holder's copies); nullptr without a parent or grandparent.
    template <class T>
    static T* GetComponentInParent(const engine::Collider& collider) {
        const engine::Transform* parent = collider.GetTransform().Parent();
        const engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
        return grandparent ? grandparent->Owner().GetComponent<T>() : nullptr;
    }

    void SetLayerMask(engine::LayerMask mask) { _layerMask = mask; }
    void SetLayerTriggerPrefab(engine::TemplateRef prefab) { _layerTriggerPrefab = std::move(prefab); }
    engine::Transform* LayerTriggersParent() const { return _layerTriggersParent.Get(); }
    // Layer number -> the copy made for it.
    const std::map<int, engine::Handle<engine::SceneObject>>& LayerTriggerObjects() const {
        return _layerTriggerObjects;
    }

private:
    friend struct MultiLayerTriggerHolderFields;
    engine::LayerMask _layerMask;
    engine::TemplateRef _layerTriggerPrefab;
    engine::TransformRef _layerTriggersParent;
    std::map<int, engine::Handle<engine::SceneObject>> _layerTriggerObjects;
};

}  // namespace barkeep
