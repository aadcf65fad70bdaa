#pragma once
// A floor zone that takes used glasses off the carriers standing in it and disposes of them:
// the base of the dishwasher and the trash bin.
//
// Only carriers whose tray holds a glass in _resourceState when they enter are listed (one that
// enters without such a glass stays unlisted until it enters again). While any carrier is listed
// the zone is in use: every _receiveIntervalCurve(time in use) seconds each listed carrier that
// can interact gives one such glass (any drink), while _canInteract holds. Each glass spins one
// turn about its z axis while it jumps onto _receivePoint, then goes back to its pool,
// _punchableObject bounces (unless already tweening) and ResourceReceived is raised.
//
// CarrierTriggered is raised when a qualifying carrier enters (before it is listed);
// AllCarriersExited when the last listed carrier leaves.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/resources/ResourceState.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "game/framework/values/ValueReference.h"

namespace barkeep {

class ResourceCarrierBase;
class BarResourceObject;

class ResourceReceiverDestroyer : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // World position of the zone's trigger; assistants walk to it.
    glm::vec3 TriggerPoint() const;

    engine::Event<>& CarrierTriggered() { return _carrierTriggered; }
    engine::Event<>& AllCarriersExited() { return _allCarriersExited; }
    engine::Event<>& ResourceReceived() { return _resourceReceived; }

    // One glass from each listed carrier that can interact (nothing while _canInteract is false).
    void ReceiveResource();

    const std::vector<engine::Handle<ResourceCarrierBase>>& Carriers() const { return _resourceCarriersList; }
    float InUsingTimer() const { return _inUsingTimer; }

    // For zones set up in code (tests, tools); content sets these through the registry.
    void Configure(SimpleTrigger* trigger, engine::Transform* receivePoint, ResourceState state,
                   engine::AnimationCurve receiveIntervalCurve) {
        _simpleTrigger = trigger;
        _receivePoint = receivePoint;
        _resourceState = state;
        _receiveIntervalCurve = std::move(receiveIntervalCurve);
    }
    void SetThrow(const ObjectJumpTweenSettings& jump) { _resourceJumpTweenSettings = jump; }
    void SetPunch(engine::Transform* punchable, const ObjectPunchScaleTweenSettings& punch) {
        _punchableObject = punchable;
        _punchSettings = punch;
    }
    BoolReference& CanInteract() { return _canInteract; }

protected:
    friend struct CleanupFields;

    void OnObjectEntered(engine::SceneObject* object);
    void OnObjectExited(engine::SceneObject* object);
    void Throw(BarResourceObject& glass);
    void OnGlassLanded();

    BoolReference _canInteract{true};
    ResourceState _resourceState = ResourceState::Dirty;
    engine::Handle<SimpleTrigger> _simpleTrigger;
    std::vector<engine::Handle<ResourceCarrierBase>> _resourceCarriersList;
    engine::TransformRef _receivePoint;
    ObjectJumpTweenSettings _resourceJumpTweenSettings;
    engine::AnimationCurve _receiveIntervalCurve;
    engine::TransformRef _punchableObject;
    ObjectPunchScaleTweenSettings _punchSettings;
    float _inUsingTimer = 0.0f;
    float _receiveTimer = 0.0f;

private:
    engine::EventToken _enterToken;
    engine::EventToken _exitToken;
    engine::Event<> _carrierTriggered;
    engine::Event<> _allCarriersExited;
    engine::Event<> _resourceReceived;
};

}  // namespace barkeep
