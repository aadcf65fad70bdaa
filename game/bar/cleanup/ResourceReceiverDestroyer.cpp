/*
 * Takes glasses of one state from carriers standing in a trigger zone and throws them to a receive
 * point. Trigger events maintain the list of carriers inside, OnUpdate paces the taking with a
 * curve over the time in use, and each throw ends in a landing that returns the glass to its pool
 * and tells listeners. Carriers and glasses are held by handle, because either can disappear while
 * the zone still refers to them.
 */
#include "game/bar/cleanup/ResourceReceiverDestroyer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/carrying/ResourceCarrierBase.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void ResourceReceiverDestroyer::OnEnable() {
    SimpleTrigger* trigger = _simpleTrigger.Get();
    if (!trigger) {
        VaskelLogger::LogError(engine::FullName(*this) + ": no trigger zone is set; no glass will be taken", this);
        return;
    }
    // The tokens are kept because OnDisable needs them to remove exactly these two subscriptions.
    _enterToken = trigger->OnEnter.Subscribe(*this, [this](engine::SceneObject* o) { OnObjectEntered(o); });
    _exitToken = trigger->OnExit.Subscribe(*this, [this](engine::SceneObject* o) { OnObjectExited(o); });
}

void ResourceReceiverDestroyer::OnDisable() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get()) {
        trigger->OnEnter.Unsubscribe(_enterToken);
        trigger->OnExit.Unsubscribe(_exitToken);
    }
    _enterToken = {};
    _exitToken = {};
    // The trigger will not report the carriers inside again, so the zone starts empty next time;
    // listeners (the lid) hear that everyone has gone.
    const bool wasInUse = !_resourceCarriersList.empty();
    _resourceCarriersList.clear();
    if (wasInUse) _allCarriersExited.Raise();
}

// The first glass waits one interval too, taken from the start of the curve.
void ResourceReceiverDestroyer::OnStart() { _receiveTimer = _receiveIntervalCurve.Evaluate(0.0f); }

glm::vec3 ResourceReceiverDestroyer::TriggerPoint() const {
    const SimpleTrigger* trigger = _simpleTrigger.Get();
    return trigger ? trigger->GetTransform().Position() : GetTransform().Position();
}

void ResourceReceiverDestroyer::OnObjectEntered(engine::SceneObject* object) {
    auto* carrier = object ? object->GetComponent<ResourceCarrierBase>() : nullptr;
    if (!carrier) return;
    const FakeMultiStack* tray = carrier->ResourceStack();
    // The tray is checked only on entry: a carrier arriving without a matching glass is not
    // listed, even if it gets one while inside, until it enters again.
    if (!tray || !tray->HasObject(nullptr, _resourceState)) return;
    _carrierTriggered.Raise();
    _resourceCarriersList.emplace_back(carrier);
}

void ResourceReceiverDestroyer::OnObjectExited(engine::SceneObject* object) {
    auto* carrier = object ? object->GetComponent<ResourceCarrierBase>() : nullptr;
    if (!carrier) return;
    auto it = std::find(_resourceCarriersList.begin(), _resourceCarriersList.end(),
                        engine::Handle<ResourceCarrierBase>(carrier));
    // Normal for a carrier that was never listed; returning here avoids announcing that everyone
    // left when nobody was counted.
    if (it == _resourceCarriersList.end()) return;
    _resourceCarriersList.erase(it);
    if (_resourceCarriersList.empty()) _allCarriersExited.Raise();
}

void ResourceReceiverDestroyer::OnUpdate() {
    // Carriers destroyed while inside never report their exit.
    const size_t gone =
        std::erase_if(_resourceCarriersList, [](const engine::Handle<ResourceCarrierBase>& h) { return !h; });
    if (gone > 0 && _resourceCarriersList.empty()) _allCarriersExited.Raise();
    if (_resourceCarriersList.empty()) {
        // An empty zone starts the curve over for the next visitor. The receive timer is left as
        // it is, so the rest of a running interval still has to pass.
        _inUsingTimer = 0.0f;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    _inUsingTimer += dt;
    _receiveTimer -= dt;
    if (_receiveTimer > 0.0f) return;
    ReceiveResource();
    // The interval is read at the time in use so far, so the curve can speed up a long stay. The
    // timer is set, not added to, so there is at most one round per frame.
    _receiveTimer = _receiveIntervalCurve.Evaluate(_inUsingTimer);
}

void ResourceReceiverDestroyer::ReceiveResource() {
    if (!_canInteract.Value()) return;
    // A copy: a landing glass may change the list through its listeners.
    const std::vector<engine::Handle<ResourceCarrierBase>> carriers = _resourceCarriersList;
    for (const auto& h : carriers) {
        ResourceCarrierBase* carrier = h.Get();
        if (!carrier || !carrier->CanInteract() || !carrier->HasResource()) continue;
        BarResourceObject* glass = nullptr;
        // Each carrier gives up one glass per round, so two carriers inside lose one each at the
        // same moment.
        if (carrier->TryGetResourceObject(nullptr, _resourceState, glass) && glass) Throw(*glass);
    }
}

void ResourceReceiverDestroyer::Throw(BarResourceObject& glass) {
    engine::Transform& t = glass.Transform();
    // Must come before the tweens: they work in local space, and the jump to local zero ends at
    // the receive point only once that is the parent.
    glass.AnimationHandler().Reparent(_receivePoint.Get());
    engine::Handle<ResourceReceiverDestroyer> self(this);
    engine::Handle<BarResourceObject> thrown(glass);
    // Runs at the end of the flight. The two handles are checked separately, so the glass goes
    // back to its pool even if the receiver has been destroyed meanwhile.
    auto land = [self, thrown] {
        if (BarResourceObject* g = thrown.Get()) g->ReturnToPool();
        if (ResourceReceiverDestroyer* zone = self.Get()) zone->OnGlassLanded();
    };
    engine::tween::TweenSystem* tweens = RequireTweens("ResourceReceiverDestroyer");
    if (!tweens) {
        // Without a tween system the glass lands at once, so it is still pooled and counted.
        land();
        return;
    }
    engine::Handle<engine::SceneObject> target(t.Owner());
    engine::tween::Sequence sequence = tweens->NewSequence();
    // One full turn about z, relative to the glass's present rotation, at constant speed.
    sequence.Append(tweens->LocalRotate(target, {0.0f, 0.0f, -360.0f}, _resourceJumpTweenSettings.Duration,
                                        engine::tween::RotateMode::Beyond360)
                        .SetRelative(true)
                        .SetEase(engine::Ease::Linear));
    // Joined rather than appended, so the glass spins while it jumps.
    sequence.Join(_resourceJumpTweenSettings.CreateLocalTween(t, glm::vec3(0.0f)));
    sequence.SetTarget(target.Id());
    glass.AnimationHandler().BeginAnimation(sequence, land);
}

void ResourceReceiverDestroyer::OnGlassLanded() {
    if (engine::Transform* punchable = _punchableObject.Get()) {
        engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
        // A punch already playing is left to finish, so glasses landing in quick succession do not
        // pile punches on top of each other.
        if (tweens && !tweens->IsTweening(punchable->Owner().Id(), true)) _punchSettings.CreateTween(*punchable);
    }
    // Raised for each landing, with or without an object to punch; DishWasher pays in answer to
    // it.
    _resourceReceived.Raise();
}

}  // namespace barkeep
