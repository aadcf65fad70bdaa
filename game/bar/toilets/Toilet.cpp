/*
 * Runs a toilet through a limited number of uses, then a cleaning, then a newly drawn number of
 * uses. ReceiveCustomer occupies it, OnUpdate counts the use, and ReleaseCustomer either offers
 * the toilet to the next waiting customer or shows the cleaning timer. Cleaning advances while a
 * repairman stands in the zone, and Clean makes the toilet available again. Both phases share
 * _durationTimer, so it has to be back at zero whenever one phase gives way to the other.
 */
#include "game/bar/toilets/Toilet.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/bar/toilets/ToiletsComplex.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

namespace {
// Added to the y of the customer's position to get the point where the money appears: a customer
// at y 0 gives 1.5.
constexpr float kMoneyDropHeight = 1.5f;
}  // namespace

// A function-local static gives all toilets one event, built on first use, so it exists however
// early someone subscribes.
engine::Event<Toilet*>& Toilet::ToiletUsed() {
    static engine::Event<Toilet*> event;
    return event;
}

engine::Event<Toilet*>& Toilet::ToiletCleaned() {
    static engine::Event<Toilet*> event;
    return event;
}

void Toilet::Configure(const Setup& s) {
    _sitPoint = s.sitPoint;
    _sitDuration = s.sitDuration;
    _reusableCountMinMax = s.reusableCountMinMax;
    _timerView = s.timerView;
    _simpleTrigger = s.trigger;
    _cleanDuration = s.cleanDuration;
}

void Toilet::OnEnable() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get()) {
        _enterToken = trigger->OnEnter.Subscribe(*this, [this](engine::SceneObject* o) { OnZoneEnter(o); });
        _exitToken = trigger->OnExit.Subscribe(*this, [this](engine::SceneObject* o) { OnZoneExit(o); });
    } else {
        engine::Log::Error("Toilet: no cleaning zone is set; it can never be cleaned", this);
    }
}

void Toilet::OnDisable() {
    if (SimpleTrigger* trigger = _simpleTrigger.Get()) {
        trigger->OnEnter.Unsubscribe(_enterToken);
        trigger->OnExit.Unsubscribe(_exitToken);
    }
    _enterToken = {};
    _exitToken = {};
    // Exits are no longer heard after unsubscribing, so a kept list could hold repairmen who have
    // since left.
    _workersList.clear();
}

void Toilet::OnStart() {
    // ResetToilet may already have drawn a count before the start; that one is kept.
    if (_countDrawn) return;
    _reusableCount = DrawReusableCount();
    _countDrawn = true;
}

int Toilet::DrawReusableCount() const {
    // The two limits may be given in either order: (5, 3) becomes lo 3 and hi 5, and the call is
    // Range(3, 6).
    const int lo = std::min(_reusableCountMinMax.x, _reusableCountMinMax.y);
    const int hi = std::max(_reusableCountMinMax.x, _reusableCountMinMax.y);
    if (hi <= 0) engine::Log::Warning("Toilet: _reusableCountMinMax allows no use; the toilet is always dirty", this);
    return engine::Random::Range(lo, hi + 1);
}

void Toilet::Initialize(ToiletsComplex* complex) { _ownerComplex = complex; }

ToiletsComplex* Toilet::OwnerComplex() const { return _ownerComplex.Get(); }
CustomerBase* Toilet::Customer() const { return _customer.Get(); }
SimpleTrigger* Toilet::CleaningZone() const { return _simpleTrigger.Get(); }

// --- every frame ---------------------------------------------------------------------------

void Toilet::OnUpdate() {
    if (_hasCustomer) {
        CountUse();
        return;
    }
    if (IsDirty()) CountCleaning();
}

void Toilet::CountUse() {
    // The timer is tested before it is advanced, so the release comes one frame after the duration
    // is reached. With _sitDuration 1.0 and frames of 0.4 s it goes 0.4, 0.8, 1.2, and the fourth
    // call releases.
    if (_durationTimer < _sitDuration) {
        _durationTimer += engine::Time::DeltaTime();
        return;
    }
    ReleaseCustomer();
    _durationTimer = 0.0f;
}

void Toilet::CountCleaning() {
    // Repairmen whose objects went are no longer standing here.
    std::erase_if(_workersList, [](const engine::Handle<RepairmanBase>& r) { return !r; });
    // With nobody in the zone the timer keeps its value, and cleaning resumes from there. Several
    // repairmen clean no faster than one, as the time is added once per frame.
    if (_workersList.empty()) return;
    if (_durationTimer < _cleanDuration) {
        _durationTimer += engine::Time::DeltaTime();
        if (UI_TimerView* view = _timerView.Get())
            view->UpdateFillAmount(_cleanDuration > 0.0f ? _durationTimer / _cleanDuration : 1.0f, true);
        return;
    }
    Clean();
    _durationTimer = 0.0f;
}

// --- customers -----------------------------------------------------------------------------

void Toilet::ReceiveCustomer(CustomerBase* customer, int moneyCount) {
    // Occupancy and null are checked here, but not whether the toilet is dirty.
    if (_hasCustomer || !customer) return;
    _customer = customer;
    _hasCustomer = true;
    // The use is timed from this moment, not from the callback that reports the customer's
    // arrival.
    _durationTimer = 0.0f;
    customer->ResetStressStats(false, false);
    ToiletsComplex* complex = _ownerComplex.Get();
    if (complex) complex->RemoveCustomerFromQueueList(customer);
    engine::Handle<CustomerBase> handle(customer);
    customer->ActionToGoDestination.Raise(_sitPoint.Get(), true, [handle] {
        if (CustomerBase* c = handle.Get()) c->OnReachDestinationToToilet();
    });
    if (Queue* queue = complex ? complex->GetQueue() : nullptr)
        queue->TryReceiveMoney(moneyCount, customer->GetTransform().Position() + glm::vec3(0.0f, kMoneyDropHeight, 0.0f));
    ToiletUsed().Raise(this);
}

void Toilet::ReleaseCustomer() {
    --_reusableCount;
    // The customer may be gone by now. _hasCustomer is a separate flag, so the use still runs to
    // its end and is still subtracted.
    CustomerBase* customer = _customer.Get();
    _customer.Reset();
    // Must be cleared before the toilet is offered again, since ReceiveCustomer turns everyone
    // away while it is set.
    _hasCustomer = false;
    if (customer) customer->LeaveToilet();
    if (!IsDirty()) {
        TryReceiveWaiterCustomer();
        return;
    }
    if (UI_TimerView* view = _timerView.Get()) {
        // Showing comes with an immediate fill of 0, which also stops any tween left from the
        // previous cleaning.
        view->SetActiveObject(true);
        view->UpdateFillAmount(0.0f, false);
    }
}

bool Toilet::TryReceiveWaiterCustomer() {
    ToiletsComplex* complex = _ownerComplex.Get();
    return complex && complex->TryGiveToiletToCustomer(this);
}

void Toilet::Clean() {
    // If the last smooth fill update is still playing, the view stays up until that tween ends.
    if (UI_TimerView* view = _timerView.Get()) view->SetActiveObject(false);
    // The new count is drawn before the event and the offer, so listeners and the next customer
    // meet a toilet with its uses restored.
    _reusableCount = DrawReusableCount();
    ToiletCleaned().Raise(this);
    TryReceiveWaiterCustomer();
}

// Drops the customer without calling LeaveToilet, raises no ToiletCleaned and offers the toilet to
// nobody. The repairmen in the zone stay listed.
void Toilet::ResetToilet() {
    _customer.Reset();
    _hasCustomer = false;
    _durationTimer = 0.0f;
    _reusableCount = DrawReusableCount();
    _countDrawn = true;
    if (UI_TimerView* view = _timerView.Get()) view->SetActiveObject(false);
}

// --- cleaning zone -------------------------------------------------------------------------

void Toilet::OnZoneEnter(engine::SceneObject* object) {
    RepairmanBase* repairman = object ? object->GetComponent<RepairmanBase>() : nullptr;
    if (!repairman) return;
    engine::Handle<RepairmanBase> handle(repairman);
    // Each repairman is listed once even if the zone reports him twice, because OnZoneExit removes
    // a single entry.
    if (std::find(_workersList.begin(), _workersList.end(), handle) == _workersList.end())
        _workersList.push_back(handle);
}

void Toilet::OnZoneExit(engine::SceneObject* object) {
    RepairmanBase* repairman = object ? object->GetComponent<RepairmanBase>() : nullptr;
    if (!repairman) return;
    auto it = std::find(_workersList.begin(), _workersList.end(), engine::Handle<RepairmanBase>(repairman));
    if (it != _workersList.end()) _workersList.erase(it);
}

}  // namespace barkeep
