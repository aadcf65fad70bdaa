#pragma once
// A drink machine: an input zone, an output zone and a converting point between them. While the
// machine is idle and its input stack holds something, it counts _convertIntervalSeconds; then
// one conversion runs: the topmost glass that has finished flying in is taken off the input
// stack, jumps onto the converting point, the effect plays for a pause, the conversion proper
// lasts the holder's current value, and the glass, given _state, goes onto the output stack.
// One glass at a time; the animator bool "Working" is true while a conversion runs.
//
// The conversion length follows its holder's value: each change rebuilds the wait, so a wait
// already begun keeps its length and the next one uses the new value.
//
// A conversion runs to its end regardless of carriers. If the machine's object is deactivated
// meanwhile (which ends its routines), the glass is converted at once and put on the output
// stack, so no glass is stranded on the converting point.

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/resourcing/ResourceGiver.h"
#include "game/bar/resourcing/ResourceReceiver.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resources/ResourceState.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "game/framework/values/ReferenceHolders.h"

namespace barkeep {

class ResourceCarrierAssistant;

class ResourceConverter : public engine::Component {
public:
    static constexpr std::string_view kWorkingParameter = "Working";

    // Raised with false on every idle frame without input, with true when a conversion proper
    // starts. Nothing in the game listens to it.
    engine::Event<bool> ConvertingStatusUpdated;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

    // 0 while an assistant is on its way to fill this machine; else the mean of the input's and
    // the output's scores.
    float NeedabilityScore() const;
    barkeep::Resource* ReceivableResource() const;
    BarResource* ConvertedResourceExample() const { return _convertedResourceExample.Get(); }
    bool HasResourceToGive() const;
    glm::vec3 ResourceReceivePoint() const;
    glm::vec3 ResourceGivePoint() const;
    bool HasSpace() const;
    // Sets, or with nullptr clears, the assistant that has taken the job of filling this machine.
    void SetTargetedAssistant(ResourceCarrierAssistant* assistant);
    ResourceCarrierAssistant* TargetedAssistant() const;
    // Starts one conversion at once, without the interval; ignored while one runs.
    void ConvertResource();

    bool IsConverting() const { return _isConverting; }
    // The glass on the converting point, or nullptr.
    ResourceObject* ConvertingObject() const { return _convertingObject.Get(); }
    ResourceReceiver* Receiver() const { return _resourceReceiver.Get(); }
    ResourceGiver* Giver() const { return _resourceGiver.Get(); }

    // Set-up from code (content sets the same fields).
    struct Setup {
        ResourceReceiver* receiver = nullptr;
        ResourceGiver* giver = nullptr;
        BarResource* convertedResource = nullptr;
        ResourceState state = ResourceState::Full;
        engine::Transform* convertingPoint = nullptr;
        ObjectJumpTweenSettings jump;
        float convertIntervalSeconds = 0.0f;
        FloatReferenceHolder* convertingDelaySeconds = nullptr;
        float delayOnPointSeconds = 0.0f;
        engine::Animator* animator = nullptr;
        engine::render::ParticleSystem* particle = nullptr;
    };
    void Configure(const Setup& setup);

private:
    friend struct ResourceConverterFields;
    void ResourcesConverting();
    engine::Routine ConvertingRoutine();
    // The last step of a conversion: effect off, state set, onto the output stack, idle again.
    void FinishConversion();
    void SetWorking(bool working);
    void RebuildConvertingWait(float seconds);

    engine::Handle<engine::Animator> _animator;
    engine::Handle<ResourceReceiver> _resourceReceiver;
    engine::Handle<ResourceGiver> _resourceGiver;
    engine::Handle<BarResource> _convertedResourceExample;
    ResourceState _state = ResourceState::Full;
    engine::TransformRef _convertingPoint;
    ObjectJumpTweenSettings _resourceJumpToConvertSettings;
    engine::Handle<engine::render::ParticleSystem> _convertingParticle;
    float _convertIntervalSeconds = 0.0f;
    float _convertTimer = 0.0f;
    engine::Handle<FloatReferenceHolder> _convertingDelaySeconds;
    float _convertableObjectDelayOnPointSeconds = 0.0f;
    engine::WaitSeconds _jumpWait;
    engine::WaitSeconds _delayOnPointWait;
    engine::WaitSeconds _convertingWait;
    bool _isConverting = false;
    engine::Handle<ResourceCarrierBase> _targetedCarrierAssistant;
    engine::Handle<ResourceObject> _convertingObject;
    engine::RoutineHandle _convertingRoutine;
    engine::EventToken _delayChangedToken;
};

}  // namespace barkeep
