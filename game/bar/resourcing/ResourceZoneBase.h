#pragma once
// A machine's zone on the floor (input or output): follows its trigger while enabled and keeps
// the carriers inside, in order of entry. The time the zone has been in use and the time to the
// next hand-over are the subclass's.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/bar/resourcing/CarrierZoneMembers.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

class ResourceZoneBase : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // World position of the zone's trigger; assistants walk to it.
    glm::vec3 TriggerPoint() const;
    const CarrierZoneMembers& Carriers() const { return _resourceCarriersList; }

    void SetTrigger(SimpleTrigger* trigger) { _simpleTrigger = trigger; }
    SimpleTrigger* Trigger() const { return _simpleTrigger.Get(); }

protected:
    friend struct ResourceZoneFields;
    void OnTriggerEnter(engine::SceneObject* object);
    void OnTriggerExit(engine::SceneObject* object);

    engine::Handle<SimpleTrigger> _simpleTrigger;
    CarrierZoneMembers _resourceCarriersList;
    engine::EventToken _enterToken;
    engine::EventToken _exitToken;
};

}  // namespace barkeep
