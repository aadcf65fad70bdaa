/*
 * Searches a sphere on the physics step and sends the pickupable objects it finds to Pick, which
 * clears their flag, hangs them under the pick point and starts a jump. The landing callback
 * credits the wallet and returns the object, so here the money counts only on arrival.
 */
#include "game/framework/pickup/PickupableResourceObjectPicker.h"

#include <span>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/ResourceObject.h"

namespace barkeep {

void PickupableResourceObjectPicker::OnPhysicsStep() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(GetWorld());
    if (!physics) {
        // Logged once per picker, since the error would otherwise repeat on every physics step.
        if (!_warnedNoPhysics)
            VaskelLogger::LogError("PickupableResourceObjectPicker: the world has no physics; nothing is picked", this);
        _warnedNoPhysics = true;
        return;
    }
    const size_t count = physics->OverlapSphere(GetTransform().Position(), _detectionRadius, _resourcesLayer,
                                                std::span<engine::Collider*>(_overlaps));
    for (size_t i = 0; i < count; ++i) {
        engine::Collider* collider = _overlaps[i];
        auto* object = collider ? collider->GetObject().GetComponent<ResourceObject>() : nullptr;
        // The flag is tested for each collider, so an object with two colliders in range is picked
        // at the first and skipped at the second.
        if (object && object->IsPickupable()) Pick(*object);
    }
}

void PickupableResourceObjectPicker::Pick(ResourceObject& object) {
    object.SetPickupable(false);
    object.AnimationHandler().Reparent(_resourcePickPoint.Get());
    // The object may be destroyed in flight; the handle is then empty and the landing does
    // nothing.
    engine::Handle<ResourceObject> picked(object);
    auto land = [picked] {
        ResourceObject* o = picked.Get();
        if (!o) return;
        // Kind and value are read at landing, before the object goes back; an object with no kind
        // or a zero value is just returned.
        if (barkeep::Resource* kind = o->Resource(); kind && o->Value() != 0) kind->Add(o->Value());
        o->ReturnToPool();
    };
    engine::tween::Tween jump = _jumpSettings.CreateLocalTween(object.Transform(), glm::vec3(0.0f));
    if (!jump.IsActive()) {  // no tween system (logged): land at once
        land();
        return;
    }
    object.AnimationHandler().BeginAnimation(jump, land);
}

struct PickupableResourceObjectPickerFields {
    static void Describe(engine::ClassBuilder<PickupableResourceObjectPicker>& c) {
        using P = PickupableResourceObjectPicker;
        c.Field("_jumpSettings", &P::_jumpSettings);
        c.Field("_resourcePickPoint", &P::_resourcePickPoint);
        c.Field("_resourcesLayer", &P::_resourcesLayer, engine::LayerMask{~0u});
        c.Field("_detectionRadius", &P::_detectionRadius, 1.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PickupableResourceObjectPicker, engine::Component>(
         "PickupableResourceObjectPicker", &PickupableResourceObjectPickerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
