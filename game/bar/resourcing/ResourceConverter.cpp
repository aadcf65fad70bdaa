/*
 * Runs a machine that takes one glass at a time from an input zone, changes its state and passes
 * it to an output zone. OnUpdate counts the interval while the machine is idle and has input, then
 * ConvertResource starts ConvertingRoutine, which ends in FinishConversion. _isConverting is the
 * gate between them: the routine sets it and the finishing step clears it, and while it is set no
 * second conversion starts. OnDisable is the other way out, finishing a conversion whose routine
 * was cut off. The remaining queries answer from the two zones and cope with either being unset.
 */
#include "game/bar/resourcing/ResourceConverter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/resourceobjects/BarExtensions.h"
#include "game/framework/resourceobjects/BarResourceObject.h"

namespace barkeep {

void ResourceConverter::OnEnable() {
    if (FloatReferenceHolder* holder = _convertingDelaySeconds.Get()) {
        // The wait is built from the current value at once, so it is right even if the value does
        // not change again.
        RebuildConvertingWait(holder->FloatReference().Value());
        // The callback holds a handle rather than this, so a change reported after the converter
        // is destroyed does nothing.
        engine::Handle<ResourceConverter> self(this);
        _delayChangedToken = holder->FloatReference().SubscribeValueChanged([self](float seconds) {
            if (ResourceConverter* converter = self.Get()) converter->RebuildConvertingWait(seconds);
        });
    } else {
        engine::Log::Warning("ResourceConverter: no conversion length holder is set; conversions take no time", this);
        RebuildConvertingWait(0.0f);
    }
    if (BarManager* manager = BarManager::Instance()) manager->RegisterResourceConverter(this);
}

// Undoes OnEnable and, when the whole object has become inactive, completes the conversion in
// progress. If just this component is disabled and its object stays active, the conversion is left
// to its routine and _isConverting stays true.
void ResourceConverter::OnDisable() {
    if (FloatReferenceHolder* holder = _convertingDelaySeconds.Get())
        holder->FloatReference().UnsubscribeValueChanged(_delayChangedToken);
    _delayChangedToken = {};
    if (BarManager* manager = BarManager::Instance()) manager->UnregisterResourceConverter(this);
    // Deactivation ends the conversion routine: finish its glass now rather than strand it.
    if (_isConverting && !GetObject().ActiveInHierarchy()) {
        _convertingRoutine = {};
        if (_convertingObject) {
            FinishConversion();
        } else {
            // No glass is held, for instance because the routine was still waiting for one to
            // land, so there is nothing to hand over. The flag must still be cleared, or
            // ResourcesConverting would return early from then on.
            SetWorking(false);
            _isConverting = false;
        }
    }
}

void ResourceConverter::OnStart() {
    // These two waits are built once, from the settings as they stand now; later changes to the
    // settings do not reach them. The conversion wait is kept apart because it follows its holder.
    _jumpWait = engine::WaitSeconds{_resourceJumpToConvertSettings.Duration};
    _delayOnPointWait = engine::WaitSeconds{_convertableObjectDelayOnPointSeconds};
}

void ResourceConverter::OnUpdate() { ResourcesConverting(); }

void ResourceConverter::RebuildConvertingWait(float seconds) { _convertingWait = engine::WaitSeconds{seconds}; }

void ResourceConverter::ResourcesConverting() {
    // The timer stands still during a conversion, so the interval to the next one is counted from
    // the end of the last.
    if (_isConverting) return;
    ResourceReceiver* receiver = _resourceReceiver.Get();
    if (receiver && receiver->HasResource()) {
        _convertTimer += engine::Time::DeltaTime();
        // With an interval of 1.0 and frames of 0.25 seconds, the fourth frame with input starts
        // the conversion. With 0.0 the first one does.
        if (_convertTimer >= _convertIntervalSeconds) {
            ConvertResource();
            _convertTimer = 0.0f;
        }
    } else {
        ConvertingStatusUpdated.Raise(false);
    }
}

void ResourceConverter::ConvertResource() {
    // Checked here as well because callers can come straight to this method; a second routine
    // would overwrite _convertingObject and lose track of the first glass.
    if (_isConverting) return;
    if (!_resourceReceiver || !_resourceGiver) {
        engine::Log::Error("ResourceConverter: the input or output zone is not set; nothing is converted", this);
        return;
    }
    _convertingRoutine = StartRoutine(ConvertingRoutine());
}

engine::Routine ResourceConverter::ConvertingRoutine() {
    _isConverting = true;
    SetWorking(true);

    // A glass still flying into the input stack is not taken; wait, checking once per frame.
    ResourceObject* glass = nullptr;
    // HasResource counts a glass in flight but GetObjectFromStack does not return one, so a
    // conversion can begin before there is a glass to take. A direct call to ConvertResource with
    // an empty input also waits here. The receiver is fetched anew on each pass because it may be
    // destroyed between frames.
    while (true) {
        ResourceReceiver* receiver = _resourceReceiver.Get();
        glass = receiver ? receiver->GetObjectFromStack() : nullptr;
        if (glass) break;
        co_await engine::NextFrame{};
    }
    // From here on OnDisable can find the glass and finish it.
    _convertingObject = glass;

    engine::Transform* point = _convertingPoint.Get();
    // Reparenting comes first because the jump is a local tween to (0, 0, 0), which is the new
    // parent's origin. Without a converting point the machine's own transform serves.
    glass->AnimationHandler().Reparent(point ? point : &GetTransform());
    glass->AnimationHandler().BeginAnimation(
        _resourceJumpToConvertSettings.CreateLocalTween(glass->Transform(), glm::vec3(0.0f)), {});
    // Waits for the duration read in OnStart, not for the tween to report its end.
    co_await _jumpWait;

    if (engine::render::ParticleSystem* particle = _convertingParticle.Get()) particle->Play();
    co_await _delayOnPointWait;

    ConvertingStatusUpdated.Raise(true);
    // The wait is read when this line is reached, so a holder value changed from 3 to 2 during the
    // jump already applies to this glass.
    co_await _convertingWait;

    _convertingRoutine = {};
    FinishConversion();
}

// Shared by the routine's end and OnDisable. The glass may have been destroyed during the waits;
// the machine then still goes back to idle. _isConverting is cleared last, so a conversion
// requested during the hand-over is turned away.
void ResourceConverter::FinishConversion() {
    if (engine::render::ParticleSystem* particle = _convertingParticle.Get()) particle->Stop();
    ResourceObject* glass = _convertingObject.Get();
    _convertingObject.Reset();
    if (glass) {
        if (BarResourceObject* bar = BarExtensions::ToBar(glass)) {
            // The state is set before the hand-over, so the output stack receives the glass
            // already converted.
            bar->SetState(_state);
        } else {
            engine::Log::Error("ResourceConverter: the converted object is not a glass; its state is left as it is",
                               this);
        }
        if (ResourceGiver* giver = _resourceGiver.Get()) {
            giver->ReceiveObject(glass);
        } else {
            // With no output zone left, the pool takes the glass back so that it does not stay on
            // the converting point.
            glass->ReturnToPool();
        }
    }
    SetWorking(false);
    _isConverting = false;
}

void ResourceConverter::SetWorking(bool working) {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kWorkingParameter, working);
}

// An input score of 0.75 and an output score of 0.5 give 0.625. An unset zone adds 0 but the sum
// is still halved, so 0.75 alone gives 0.375.
float ResourceConverter::NeedabilityScore() const {
    if (_targetedCarrierAssistant) return 0.0f;
    const ResourceReceiver* receiver = _resourceReceiver.Get();
    const ResourceGiver* giver = _resourceGiver.Get();
    const float in = receiver ? receiver->GetNeedabilityScore() : 0.0f;
    const float out = giver ? giver->GetNeedabilityScore() : 0.0f;
    return (in + out) * 0.5f;
}

barkeep::Resource* ResourceConverter::ReceivableResource() const {
    const ResourceReceiver* receiver = _resourceReceiver.Get();
    return receiver ? receiver->Resource() : nullptr;
}

bool ResourceConverter::HasResourceToGive() const {
    const ResourceGiver* giver = _resourceGiver.Get();
    return giver && giver->HasObject();
}

glm::vec3 ResourceConverter::ResourceReceivePoint() const {
    const ResourceReceiver* receiver = _resourceReceiver.Get();
    return receiver ? receiver->TriggerPoint() : GetTransform().Position();
}

glm::vec3 ResourceConverter::ResourceGivePoint() const {
    const ResourceGiver* giver = _resourceGiver.Get();
    return giver ? giver->TriggerPoint() : GetTransform().Position();
}

bool ResourceConverter::HasSpace() const {
    const ResourceReceiver* receiver = _resourceReceiver.Get();
    return receiver && receiver->HasSpace();
}

void ResourceConverter::SetTargetedAssistant(ResourceCarrierAssistant* assistant) {
    _targetedCarrierAssistant = assistant;
}

ResourceCarrierAssistant* ResourceConverter::TargetedAssistant() const {
    // The handle is kept as the carrier base type, so the assistant is recovered by a cast, which
    // gives nullptr when none is set.
    return dynamic_cast<ResourceCarrierAssistant*>(_targetedCarrierAssistant.Get());
}

// Call this before OnEnable and OnStart: the first reads and subscribes to the delay holder, the
// second builds the jump and on-point waits, and nothing here repeats that work.
void ResourceConverter::Configure(const Setup& s) {
    _resourceReceiver = s.receiver;
    _resourceGiver = s.giver;
    _convertedResourceExample = s.convertedResource;
    _state = s.state;
    _convertingPoint = s.convertingPoint;
    _resourceJumpToConvertSettings = s.jump;
    _convertIntervalSeconds = s.convertIntervalSeconds;
    _convertingDelaySeconds = s.convertingDelaySeconds;
    _convertableObjectDelayOnPointSeconds = s.delayOnPointSeconds;
    _animator = s.animator;
    _convertingParticle = s.particle;
}

// A friend of ResourceConverter, so it can name private members. The third arguments equal the
// member initialisers in the header; change both together. Running state such as _convertTimer and
// _isConverting is not described.
struct ResourceConverterFields {
    static void Describe(engine::ClassBuilder<ResourceConverter>& c) {
        c.Field("_animator", &ResourceConverter::_animator);
        c.Field("_resourceReceiver", &ResourceConverter::_resourceReceiver);
        c.Field("_resourceGiver", &ResourceConverter::_resourceGiver);
        c.Field("_convertedResourceExample", &ResourceConverter::_convertedResourceExample);
        c.Field("_state", &ResourceConverter::_state, ResourceState::Full);
        c.Field("_convertingPoint", &ResourceConverter::_convertingPoint);
        c.Field("_resourceJumpToConvertSettings", &ResourceConverter::_resourceJumpToConvertSettings);
        c.Field("_convertingParticle", &ResourceConverter::_convertingParticle);
        c.Field("_convertIntervalSeconds", &ResourceConverter::_convertIntervalSeconds, 0.0f);
        c.Field("_convertingDelaySeconds", &ResourceConverter::_convertingDelaySeconds);
        c.Field("_convertableObjectDelayOnPointSeconds", &ResourceConverter::_convertableObjectDelayOnPointSeconds,
                0.0f);
    }
};

namespace {
// The comma expression registers the class during static initialisation and then yields true for
// the constant.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<ResourceConverter, engine::Component>("ResourceConverter", &ResourceConverterFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
