/*
 * Switches every object of a list on or off through one method, SetObjectsActive, which the
 * immediate and the delayed entry points share. The delayed ones hand it to InvokeDelayed with
 * this component as the owner.
 */
#include "game/framework/events/ObjectActivator.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/delayed/InvokeDelayed.h"

namespace barkeep {

void ObjectActivator::ActivateDelayed() {
    // The lambda captures only this, so the list is read when the delay ends: objects set in the
    // meantime are the ones switched.
    InvokeDelayed(*this, [this] { SetObjectsActive(true); }, _delay);
}

void ObjectActivator::DeactivateDelayed() {
    InvokeDelayed(*this, [this] { SetObjectsActive(false); }, _delay);
}

void ObjectActivator::SetObjectsActive(bool active) {
    // A listed object's handlers may change the list; walk a copy.
    const std::vector<engine::Handle<engine::SceneObject>> objects = _objects;
    // Each handle is resolved just before its use, so an object destroyed by the handlers of an
    // earlier one is skipped.
    for (const auto& handle : objects)
        if (engine::SceneObject* object = handle.Get()) object->SetActive(active);
}

struct ObjectActivatorFields {
    static void Describe(engine::ClassBuilder<ObjectActivator>& c) {
        c.Field("_delay", &ObjectActivator::_delay, 0.0f);
        c.Field("_objects", &ObjectActivator::_objects);
        c.Method("ActivateObjects", &ObjectActivator::ActivateObjects);
        c.Method("DeactivateObjects", &ObjectActivator::DeactivateObjects);
        c.Method("ActivateDelayed", &ObjectActivator::ActivateDelayed);
        c.Method("DeactivateDelayed", &ObjectActivator::DeactivateDelayed);
        c.Method("SetObjectsActive", &ObjectActivator::SetObjectsActive);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ObjectActivator, engine::Component>("ObjectActivator", &ObjectActivatorFields::Describe), true);
}  // namespace

}  // namespace barkeep
