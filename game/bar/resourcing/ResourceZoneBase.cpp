/*
 * Connects a trigger's enter and exit events to the list of carriers that subclasses serve. The
 * subscriptions last from OnEnable to OnDisable, so a subclass overriding either must call the
 * base version or the list stops following the trigger.
 */
#include "game/bar/resourcing/ResourceZoneBase.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void ResourceZoneBase::OnEnable() {
    // The trigger is read only here, and SetTrigger does not subscribe, so it has to be set before
    // the component is enabled.
    SimpleTrigger* trigger = _simpleTrigger.Get();
    if (!trigger) {
        engine::Log::Error(engine::FullName(*this) + ": no trigger zone is set; no carrier will be served", this);
        return;
    }
    _enterToken = trigger->OnEnter.Subscribe(*this, [this](engine::SceneObject* o) { OnTriggerEnter(o); });
    _exitToken = trigger->OnExit.Subscribe(*this, [this](engine::SceneObject* o) { OnTriggerExit(o); });
}

void ResourceZoneBase::OnDisable() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get()) {
        trigger->OnEnter.Unsubscribe(_enterToken);
        trigger->OnExit.Unsubscribe(_exitToken);
    }
    // The tokens are emptied even when the trigger is already gone, so none outlives its
    // subscription.
    _enterToken = {};
    _exitToken = {};
}

glm::vec3 ResourceZoneBase::TriggerPoint() const {
    const SimpleTrigger* trigger = _simpleTrigger.Get();
    return trigger ? trigger->GetTransform().Position() : GetTransform().Position();
}

void ResourceZoneBase::OnTriggerEnter(engine::SceneObject* object) { _resourceCarriersList.Enter(object); }

void ResourceZoneBase::OnTriggerExit(engine::SceneObject* object) { _resourceCarriersList.Exit(object); }

struct ResourceZoneFields {
    static void Describe(engine::ClassBuilder<ResourceZoneBase>& c) {
        c.Field("_simpleTrigger", &ResourceZoneBase::_simpleTrigger);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceZoneBase, engine::Component>("ResourceZoneBase", &ResourceZoneFields::Describe), true);
}  // namespace

}  // namespace barkeep
