/*
 * Plays one slap per received customer as a timed routine. Act starts the animation, while
 * ReceiveCustomer starts SlapRoutine, which waits, lands the hit and then either asks the customer
 * for another kick or sends it to the exit. The animation's end is handled apart from the routine,
 * through OnSlapAnimationFinish.
 */
#include "game/bar/staff/CustomerSlapper.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/framework/audio/AudioManager.h"

namespace barkeep {

namespace {
constexpr const char* kSlap = "Slap";
constexpr float kSlapLayerDownSeconds = 0.2f;
}  // namespace

engine::Event<CustomerSlapper*, CustomerBase*>& CustomerSlapper::SlapLanded() {
    // One event shared by all slappers, created on first use, so a listener can subscribe before
    // any slapper exists.
    static engine::Event<CustomerSlapper*, CustomerBase*> event;
    return event;
}

void CustomerSlapper::OnStart() {
    CustomerKickerBase::OnStart();
}

void CustomerSlapper::Act() {
    if (CharAnimatorManager* animator = Animator()) {
        animator->RaiseUpLayer(_slapAnimLayer, -1.0f);
        animator->SetTrigger(kSlap);
    }
}

void CustomerSlapper::OnSlapAnimationFinish() {
    if (CharAnimatorManager* animator = Animator()) animator->RaiseDownLayer(_slapAnimLayer, kSlapLayerDownSeconds);
}

void CustomerSlapper::ReceiveCustomer(CustomerBase* customer, bool isFirst) {
    if (!customer || !GetObject().ActiveInHierarchy()) return;
    StartRoutine(SlapRoutine(engine::Handle<CustomerBase>(customer), isFirst));
}

// The handle is taken by value, so it lives in the routine across the waits, and it is resolved
// again after each wait because the customer may be gone by then. With the default times a slap
// lands after 0.15 s and the next is asked for at 0.5 s; after the last one the customer leaves at
// 0.45 s.
engine::Routine CustomerSlapper::SlapRoutine(engine::Handle<CustomerBase> handle, bool isFirst) {
    co_await engine::WaitSeconds{_prepareDelaySecondsAfterSlap};
    CustomerBase* customer = handle.Get();
    if (!customer) co_return;
    // A slap that counts for two fighters is heard and reported once, for the first.
    if (isFirst) {
        AudioManager::PlayAtPosition(_slapAudioClip, GetTransform().Position());
        SlapLanded().Raise(this, customer);
    }
    // The hit comes before the check, so the check already takes this slap into account.
    customer->RecieveSlap();
    if (!customer->CanLeaveAfterAllKickReceived()) {
        co_await engine::WaitSeconds{_delaySecondsAfterSlap};
        customer = handle.Get();
        // If the kicker has changed during the pause, the chain of slaps ends here.
        if (customer && customer->CustomerKicker() == this) customer->ReceiveKickAgainFromSlapper(isFirst);
        co_return;
    }
    co_await engine::WaitSeconds{_delaySecondsAfterFinalSlap};
    if (CustomerBase* calmed = handle.Get()) calmed->GoToExitAfterKickReceive();
}

void CustomerSlapper::Configure(const Setup& s) {
    _slapAnimLayer = s.slapAnimLayer;
    _slapAudioClip = s.slapAudioClip;
    _prepareDelaySecondsAfterSlap = s.prepareDelaySecondsAfterSlap;
    _delaySecondsAfterSlap = s.delaySecondsAfterSlap;
    _delaySecondsAfterFinalSlap = s.delaySecondsAfterFinalSlap;
}

struct CustomerSlapperFields {
    static void Describe(engine::ClassBuilder<CustomerSlapper>& c) {
        c.Field("_slapAnimLayer", &CustomerSlapper::_slapAnimLayer, 2);
        c.Field("_slapAudioClip", &CustomerSlapper::_slapAudioClip);
        c.Field("_prepareDelaySecondsAfterSlap", &CustomerSlapper::_prepareDelaySecondsAfterSlap, 0.15f);
        c.Field("_delaySecondsAfterSlap", &CustomerSlapper::_delaySecondsAfterSlap, 0.35f);
        c.Field("_delaySecondsAfterFinalSlap", &CustomerSlapper::_delaySecondsAfterFinalSlap, 0.3f);
        // Registered by name so that the animation event can call it.
        c.Method("OnSlapAnimationFinish", &CustomerSlapper::OnSlapAnimationFinish);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<CustomerSlapper, CustomerKickerBase>("CustomerSlapper", &CustomerSlapperFields::Describe), true);
}  // namespace

}  // namespace barkeep
