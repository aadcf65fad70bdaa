/*
 * Runs a customer's visit from the search for a seat through ordering and drinking to the way out.
 * StartActing looks for a seat or a toilet; a seat leads by way of the walk and SitOnChair to
 * RequestDrink, and StartDrinking begins the count that OnUpdate advances until FinishDrinking
 * orders again or sends the customer off. Sitting, ordering and moving the glass take several
 * frames as tweens or routines, so their later steps hold handles and check them again.
 * _selectedSeat ties the phases together and must be set before StartUsingSeat.
 */
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/CustomerKickerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/framework/triggers/SimpleTrigger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerAlertBox.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/resources/AmountMath.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

namespace {
constexpr const char* kSit = "Sit";
constexpr const char* kDrink = "Drink";
// Seconds from the start of drinking until the glass leaves the table for the hand.
constexpr float kGlassToHandDelay = 1.0f;
constexpr float kDefaultLayerTime = -1.0f;  // the animator manager's own transition time
}  // namespace

// Shared by all customers, so listeners tell them apart by the pointer they are passed.
engine::Event<CustomerBase*, CustomerBase::LeaveReason>& CustomerBase::CustomerLeaving() {
    static engine::Event<CustomerBase*, LeaveReason> event;
    return event;
}

engine::Event<CustomerBase*>& CustomerBase::DrinkStarted() {
    static engine::Event<CustomerBase*> event;
    return event;
}

// --- set-up --------------------------------------------------------------------------------

void CustomerBase::Configure(const Timing& t) {
    _preStressPrepareTime = t.preStressPrepareTime;
    _stressingTimeRange = t.stressingTimeRange;
    _extraTimeForStressing.SetValue(t.extraTimeForStressing);
    _canStressBoolAsset.SetValue(t.canStress);
    _drinkingTime = t.drinkingTime;
    _nextDrinkRequestChance = t.nextDrinkRequestChance;
    _totalDrinkRequestCount = t.totalDrinkRequestCount;
    _moneyDropDelayTime = t.moneyDropDelayTime;
    _needabilityScoreLimiter = t.needabilityScoreLimiter;
}

void CustomerBase::SetDrinks(std::vector<BarResource*> drinks, std::vector<int> moneyPerDrink, int moneyIncreaser) {
    _requestableDrinksList.clear();
    for (BarResource* drink : drinks) _requestableDrinksList.emplace_back(drink);
    _moneyDropCountNearTableArray = std::move(moneyPerDrink);
    _moneyIncreaser.SetValue(moneyIncreaser);
}

void CustomerBase::SetParts(QueueCustomer* queueCustomer, engine::nav::NavMeshAgent* agent,
                            CustomerAlertBox* alertBox, engine::Transform* resourceHoldPoint) {
    _queueCustomer = queueCustomer;
    _agent = agent;
    _customerAlertBox = alertBox;
    _resourceHoldPoint = resourceHoldPoint;
}

void CustomerBase::ConfigureAnger(const AngerSetup& a) {
    _kickTrigger = a.kickTrigger;
    _kickReceiveCountToStopAngriness = a.kickReceiveCountToStopAngriness;
    _waitSecondsOnRandomAngryPoint = a.waitSecondsOnRandomAngryPoint;
    _singleCustomerKickTimerView = a.singleCustomerKickTimerView;
    _arrowAlertObject = a.arrowAlertObject;
    _madParticle = a.madParticle;
    _slapHitParticle = a.slapHitParticle;
    // A customer already in play is subscribed to the former trigger and has to be moved over to
    // the new one now; any other customer subscribes in OnEnable.
    if (IsCreated() && Enabled() && GetObject().ActiveInHierarchy()) {
        UnsubscribeKickTrigger();
        SubscribeKickTrigger();
    }
    // Applies the zone's present state again, since the parts it concerns may just have been
    // replaced.
    SetKickZone(_kickZoneOn);
}

void CustomerBase::SubscribeKickTrigger() {
    SimpleTrigger* trigger = _kickTrigger.Get();
    if (!trigger) return;
    // Remembers which trigger the two tokens belong to. _kickTrigger can be replaced before the
    // customer unsubscribes, as ConfigureAnger does, and the tokens are of use only with the old
    // one.
    _subscribedKickTrigger = trigger;
    _kickEnterToken = trigger->OnEnter.Subscribe(*this, [this](engine::SceneObject* o) { OnKickZoneEnter(o); });
    _kickExitToken = trigger->OnExit.Subscribe(*this, [this](engine::SceneObject* o) { OnKickZoneExit(o); });
}

// May be called without a subscription; it then only clears fields that are already empty.
void CustomerBase::UnsubscribeKickTrigger() {
    if (SimpleTrigger* trigger = _subscribedKickTrigger.Get()) {
        trigger->OnEnter.Unsubscribe(_kickEnterToken);
        trigger->OnExit.Unsubscribe(_kickExitToken);
    }
    _subscribedKickTrigger.Reset();
    _kickEnterToken = _kickExitToken = {};
}

void CustomerBase::OnEnable() { SubscribeKickTrigger(); }

// StartDrinking hangs the glass under the customer's hold point, so it is let go before the
// customer is destroyed.
void CustomerBase::OnDestroyRequested() { ReleaseHeldGlass(); }

void CustomerBase::OnStart() {
    // Parts set from outside are kept; only those still missing are looked up on the customer's
    // own object.
    if (!_charAnimatorManager) _charAnimatorManager = GetComponent<CharAnimatorManager>();
    if (!_queueCustomer) _queueCustomer = GetComponent<QueueCustomer>();
}

void CustomerBase::OnDisable() {
    UnsubscribeKickTrigger();
    // A customer taken out of play must not stay on the manager's lists.
    if (BarManager* manager = BarManager::Instance()) {
        // The waiting list is touched only if the customer is waiting, while the angry list is
        // cleared without checking whether it is on it.
        if (_waitingAvailableSeat) manager->RemoveSeatWaitercustomer(this);
        manager->RemoveAngryCustomer(this);
    }
    if (_taskType == CustomerQueueTypes::Toilet) OnLeaveToiletsComplexQueue();
}

QueueCustomer* CustomerBase::GetQueueCustomer() const { return _queueCustomer.Get(); }
SeatBase* CustomerBase::SelectedSeat() const { return _selectedSeat.Get(); }
// Stores the seat and nothing more; GiveSeatToCustomer is the call that also sets the customer
// walking.
void CustomerBase::SetSelectedSeat(SeatBase* seat) { _selectedSeat = seat; }

// Uses the stored manager, or looks one up on each call without storing it, so it also works
// before OnStart has run. Null is a normal result that callers must check; the warning comes once
// per customer.
CharAnimatorManager* CustomerBase::AnimatorManager() const {
    CharAnimatorManager* manager = _charAnimatorManager.Get();
    if (!manager) manager = GetComponent<CharAnimatorManager>();
    if (!manager && !_reportedMissingAnimator) {
        _reportedMissingAnimator = true;
        engine::Log::Warning("Customer: no CharAnimatorManager on the customer; animations are skipped", this);
    }
    return manager;
}

// --- every frame ---------------------------------------------------------------------------

void CustomerBase::OnUpdate() {
    Stressing();
    Drinking();
    UpdateAnger();
}

void CustomerBase::Drinking() {
    if (!_isDrinking) return;
    // The drink ends on the frame after the timer has passed _drinkingTime. With a time of 1 s and
    // frames of 0.5 s the timer reads 0.5, 1.0 and 1.5 after three frames, and the fourth calls
    // FinishDrinking.
    if (_drinkingTimer <= _drinkingTime) {
        _drinkingTimer += engine::Time::DeltaTime();
        return;
    }
    FinishDrinking();
}

// --- seat search ---------------------------------------------------------------------------

void CustomerBase::StartActing() {
    if (_taskType == CustomerQueueTypes::Toilet)
        FindAvailableToilet();
    else
        FindAvailableSeat();
}

// Either takes a seat and sets off at once, or puts the customer on the manager's waiting list,
// from where GiveSeatToCustomer is the way to carry on.
void CustomerBase::FindAvailableSeat() {
    BarManager* manager = BarManager::Instance();
    if (!manager) {
        engine::Log::Error("Customer: no BarManager to ask for a seat", this);
        return;
    }
    SeatBase* seat = manager->GetAvailableSeatForCustomer();
    if (!seat) {
        WaitSeatAvailableness();
        return;
    }
    _selectedSeat = seat;
    StartUsingSeat();
}

void CustomerBase::WaitSeatAvailableness() {
    // A repeated search must not put the customer on the manager's list twice.
    if (_waitingAvailableSeat) return;
    _waitingAvailableSeat = true;
    if (BarManager* manager = BarManager::Instance()) manager->AddSeatWaiterCustomer(this);
    if (CustomerAlertBox* alert = _customerAlertBox.Get()) alert->SetActiveAlertBox(true);
}

void CustomerBase::GiveSeatToCustomer(SeatBase* seat) {
    _selectedSeat = seat;
    StartUsingSeat();
}

// Common end of both ways to a seat, found at once or given later: the wait is over, the alert
// goes off and the customer starts to walk.
void CustomerBase::StartUsingSeat() {
    SeatBase* seat = _selectedSeat.Get();
    if (!seat) {
        engine::Log::Error("Customer: asked to use a seat but none is selected", this);
        return;
    }
    _waitingAvailableSeat = false;
    // The seat takes the customer before the walk starts, because the last step of SitOnChair goes
    // on only if the seat is still receiving this very customer.
    seat->ReceiveCustomer(this);
    if (CustomerAlertBox* alert = _customerAlertBox.Get()) alert->SetActiveAlertBox(false);
    ActionToFinishActing.Raise();
    if (QueueCustomer* queueCustomer = _queueCustomer.Get())
        queueCustomer->GoToSit(seat);
    else
        engine::Log::Error("Customer: no QueueCustomer to walk to the seat with", this);
}

// --- sitting -------------------------------------------------------------------------------

void CustomerBase::SetAgentEnabled(bool enabled) {
    if (engine::nav::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(enabled);
}

void CustomerBase::KillSittingSequence() {
    if (_sittingSequence.IsActive()) _sittingSequence.Kill();
    _sittingSequence = {};
}

// Called on arrival. Hangs the customer under the seat point and eases its local position and
// rotation to zero, which is the pose of the seat point itself; the drink is ordered when that is
// done.
void CustomerBase::SitOnChair() {
    SeatBase* seat = _selectedSeat.Get();
    engine::Transform* point = seat ? seat->SeatPoint() : nullptr;
    // Its table failed while it walked there: it is on its way out already.
    if (!seat && _ranFromTable) return;
    if (!point) {
        engine::Log::Error("Customer: arrived at a seat that is gone or has no seat point", this);
        return;
    }
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kSit, true);
    // The agent is switched off so that it does not steer the transform while the tween moves it.
    // Each way out of the seat has to switch it on again.
    SetAgentEnabled(false);
    GetTransform().SetParent(point, true);

    engine::Handle<CustomerBase> self(this);
    engine::Handle<SeatBase> seatHandle(seat);
    // Used by both the animated and the immediate way of sitting down, so the order follows in
    // either case. It holds handles because the customer or the seat may be gone when the tween
    // ends.
    auto seated = [self, seatHandle] {
        CustomerBase* customer = self.Get();
        SeatBase* s = seatHandle.Get();
        if (!customer) return;
        customer->_sittingSequence = {};
        // A seat failed meanwhile (or given to someone else) is left alone.
        if (!s || s->SeatState() != SeatBase::SeatStates::ReceivingCustomer || s->Customer() != customer) return;
        customer->RequestDrink();
        s->FinishReceivingCustomer();
    };

    KillSittingSequence();
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (!tweens) {
        GetTransform().SetLocalPosition(glm::vec3(0.0f));
        // The identity rotation; glm's constructor takes w first.
        GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        seated();
        return;
    }
    engine::tween::Sequence sequence = tweens->NewSequence();
    sequence.Append(_sittingMoveTweenSettings.CreateLocalTween(GetTransform(), glm::vec3(0.0f)));
    // The turn runs beside the move, so the customer is seated when the longer of the two has
    // ended.
    sequence.Join(tweens->LocalRotate(&GetObject(), glm::vec3(0.0f), _sittingRotationTime).SetEase(_sittingRotationEase));
    sequence.SetTarget(GetObject().Id());
    sequence.OnComplete(std::move(seated));
    _sittingSequence = sequence;
}

// --- ordering ------------------------------------------------------------------------------

void CustomerBase::RequestDrink() {
    if (!GetObject().ActiveInHierarchy()) return;
    // A request still waiting for a clean seat is replaced, so at most one is pending.
    if (_requestRoutine) StopRoutine(_requestRoutine);
    _requestRoutine = StartRoutine(RequestDrinkRoutine());
}

// Waits for a clean seat, then picks at random among the drinks the bar can supply and starts the
// patience count if the customer may stress. When the bar can supply none, the first drink on the
// list is ordered anyway; when the list has none to offer, the customer leaves.
engine::Routine CustomerBase::RequestDrinkRoutine() {
    engine::Handle<SeatBase> seatHandle = _selectedSeat;
    // A seat that is destroyed makes the condition false, so the wait ends and the check below
    // stops the routine.
    engine::WaitWhile dirty{[seatHandle] { return seatHandle && seatHandle.Get()->IsDirty(); }};
    co_await dirty;
    _requestRoutine = {};
    SeatBase* seat = seatHandle.Get();
    // During the wait the customer may have lost its seat or changed to another, and the order
    // must not go to the old one.
    if (!seat || seat != _selectedSeat.Get()) co_return;

    _candidates.clear();
    const BarManager* manager = BarManager::Instance();
    for (const auto& drink : _requestableDrinksList)
        if (BarResource* d = drink.Get(); d && manager && manager->ResourceConverterAndSpawnerExistsForThisResource(d))
            _candidates.push_back(d);
    if (_candidates.empty()) {
        VaskelLogger::LogError("List is empty", this);
        BarResource* first = _requestableDrinksList.empty() ? nullptr : _requestableDrinksList.front().Get();
        if (!first) {
            engine::Log::Error("Customer: has no drink to order; leaving", this);
            // No drink was served, so the seat is made available straight away, whereas
            // FinishDrinking leaves it dirty. The seat is released before LeaveBar, and
            // _selectedSeat is cleared so that nothing later acts on it.
            CancelSittingAnimation();
            SetAgentEnabled(true);
            seat->EjectCustomer();
            seat->SetSeatAvailable();
            _selectedSeat.Reset();
            LeaveBar(LeaveReason::NoDrinks);
            co_return;
        }
        _candidates.push_back(first);
    }
    // The upper end is left out, so the index stays inside the list: three candidates give 0, 1 or
    // 2.
    const int index = engine::Random::Range(0, static_cast<int>(_candidates.size()));
    _selectedResourceIndex = index;
    seat->ReceiveDrinkRequest(_candidates[static_cast<size_t>(index)]);
    if (_canStressBoolAsset.Value()) {
        // The patience time is rolled anew for each order, so a second drink can be waited for
        // longer or shorter than the first.
        _stressingTime = static_cast<float>(engine::Random::Range(_stressingTimeRange.x, _stressingTimeRange.y));
        _isStressing = true;
    }
    // Counts orders placed, not drinks finished. FinishDrinking compares it with the limit and
    // takes more than one as drunk.
    ++_currentDrinkRequestCount;
}

// --- drinking ------------------------------------------------------------------------------

void CustomerBase::KillDrinkSequences() {
    // Stops a glass that has not yet left the table from being pulled to the hand after the
    // drinking is over.
    if (_drinkDelaySequence.IsActive()) _drinkDelaySequence.Kill();
    _drinkDelaySequence = {};
    _drinkHandSequence = {};  // owned by the glass's animation handler, which a re-parent cancels
}

// Starts the count that Drinking advances, ends the patience count and sends the glass to the hand
// after a pause. The money is dropped right away and does not wait for the drink to be finished;
// without a glass, a hand or tweens only the trip to the hand is left out.
void CustomerBase::StartDrinking() {
    _isDrinking = true;
    DrinkStarted().Raise(this);
    ResetStressStats(false, false);
    if (CharAnimatorManager* animator = AnimatorManager()) {
        animator->SetBool(kDrink, true);
        animator->RaiseUpLayer(DRINKING_LAYER, kDefaultLayerTime);
    }

    SeatBase* seat = _selectedSeat.Get();
    BarResourceObject* glass = seat ? seat->ResourceObject() : nullptr;
    engine::Transform* hand = _resourceHoldPoint.Get();
    KillDrinkSequences();
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (glass && hand && tweens) {
        engine::Handle<CustomerBase> self(this);
        engine::Handle<BarResourceObject> glassHandle(glass);
        engine::tween::Sequence delay = tweens->NewSequence();
        delay.AppendInterval(kGlassToHandDelay);
        delay.AppendCallback([self, glassHandle] {
            // The pause leaves time for the customer, the glass, the hand point or the tween
            // system to go away, so all four are looked up again.
            CustomerBase* customer = self.Get();
            BarResourceObject* g = glassHandle.Get();
            engine::Transform* h = customer ? customer->_resourceHoldPoint.Get() : nullptr;
            engine::tween::TweenSystem* ts = engine::tween::TweenSystem::Current();
            if (!customer || !g || !h || !ts) return;
            // Must come before BeginAnimation, since a re-parent cancels what the glass's handler
            // is playing. It also makes the hand the local zero that the two tweens below aim for.
            g->AnimationHandler().Reparent(h);
            engine::tween::Sequence toHand = ts->NewSequence();
            toHand.Append(customer->_resourceJumpToHandSettings.CreateLocalTween(g->Transform(), glm::vec3(0.0f)));
            toHand.Join(ts->LocalRotate(&g->GetObject(), glm::vec3(0.0f), customer->_resourceJumpToHandSettings.Duration));
            customer->_drinkHandSequence = toHand;
            g->AnimationHandler().BeginAnimation(toHand, [self] {
                // The happy effect starts only when the glass has reached the hand; FinishDrinking
                // switches it off again.
                if (CustomerBase* c = self.Get())
                    if (engine::SceneObject* happy = c->_happyParticleObject.Get()) happy->SetActive(true);
            });
        });
        delay.SetTarget(GetObject().Id());
        _drinkDelaySequence = delay;
    } else if (glass && !hand) {
        engine::Log::Warning("Customer: no hand to hold the glass; it stays on the table", this);
    }

    DropMoneyNearTable();
}

// Money for one drink: the count at that index times the increaser, so 3 with an increaser of 2
// gives 6. An index outside the list is logged and gives 0, which makes DropMoneyNearTable drop
// nothing.
int CustomerBase::GetFixedMoney(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _moneyDropCountNearTableArray.size()) {
        engine::Log::Error("Customer: no money count for drink index " + std::to_string(index), this);
        return 0;
    }
    return SaturatingMultiply(_moneyDropCountNearTableArray[static_cast<size_t>(index)], _moneyIncreaser.Value());
}

void CustomerBase::DropMoneyNearTable() {
    const int count = GetFixedMoney(_selectedResourceIndex);
    if (count <= 0 || !GetObject().ActiveInHierarchy()) return;
    StartRoutine(DropMoneyRoutine(count));
}

// Drops the money piece by piece with a pause after each: a count of 3 and a delay of 0.2 s put
// the pieces 0, 0.2 and 0.4 s after the first.
engine::Routine CustomerBase::DropMoneyRoutine(int count) {
    SeatBase* seat = _selectedSeat.Get();
    // The table is taken once at the start, so the money keeps coming after the customer has given
    // up its seat; only the loss of the table ends the loop early.
    engine::Handle<TableBase> table(seat ? seat->OwnerTable() : nullptr);
    if (!table) {
        engine::Log::Error("Customer: no table to drop money on", this);
        co_return;
    }
    for (int i = 0; i < count; ++i) {
        TableBase* t = table.Get();
        if (!t) co_return;
        // When the pool hands out nothing, that piece is skipped but its pause still passes.
        if (ResourceObject* money = MoneyObjectPool::Get(1, GetTransform().Position())) t->ReceiveMoney(money);
        co_await engine::WaitSeconds{_moneyDropDelayTime};
    }
}

// Ends a drink and decides what follows: another order in the same seat, or giving the seat up and
// leaving drunk, by way of the toilets, or satisfied.
void CustomerBase::FinishDrinking() {
    // Comes first because it clears _isDrinking; otherwise Drinking would call this method again
    // on the next frame, also after the early return for a missing seat.
    ResetDrinkingStats();
    CancelDrinkingAnimation();
    // Has to happen before the glass goes back to the table, or the delayed step could still take
    // it to the hand.
    KillDrinkSequences();
    if (engine::SceneObject* happy = _happyParticleObject.Get()) happy->SetActive(false);
    SeatBase* seat = _selectedSeat.Get();
    if (!seat) {
        engine::Log::Error("Customer: finished a drink without a seat", this);
        return;
    }
    seat->MakeDirtyAndReturnResourceToTable();

    // The roll runs from 0 to 100 and the limit itself passes, so a chance of 30 succeeds on 31 of
    // 101 values and a chance of 100 on all of them. The order count caps it: with a total of 2,
    // the second order is the last.
    const int r = engine::Random::Range(0, 101);
    if (r <= _nextDrinkRequestChance && _currentDrinkRequestCount < _totalDrinkRequestCount) {
        // The seat has just been made dirty, so the new order waits in RequestDrinkRoutine until
        // it is cleaned.
        RequestDrink();
        return;
    }
    CancelSittingAnimation();
    // SitOnChair switched the agent off, and the customer needs it again to walk away.
    SetAgentEnabled(true);
    seat->EjectCustomer();
    // A customer with two or more orders leaves drunk and straight away; the toilets are tried
    // only after a single one.
    if (_currentDrinkRequestCount > 1) {
        if (CharAnimatorManager* animator = AnimatorManager()) animator->RaiseUpLayer(DRUNK_LAYER, kDefaultLayerTime);
        PlayParticle(_drunkCustomerParticle.Get());
        LeaveBar(LeaveReason::Drunk);
        _modifySpeedOnDrunk.Invoke();
        return;
    }
    if (!TryGoToiletsComplex()) LeaveBar(LeaveReason::Satisfied);
}

// Stops the drinking count alone; the animation, the glass and the seat are left for the caller to
// deal with.
void CustomerBase::FailDrinking() { ResetDrinkingStats(); }

void CustomerBase::ResetDrinkingStats() {
    _isDrinking = false;
    _drinkingTimer = 0.0f;
}

// Undoes what StartDrinking set on the animator. AngryRoutine also calls it for customers who may
// not have been drinking; a layer already at weight 0 is then left as it is by RaiseDownLayer.
void CustomerBase::CancelDrinkingAnimation() {
    if (CharAnimatorManager* animator = AnimatorManager()) {
        animator->SetBool(kDrink, false);
        animator->RaiseDownLayer(DRINKING_LAYER, kDefaultLayerTime);
    }
}

void CustomerBase::CancelSittingAnimation() {
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kSit, false);
}

}  // namespace barkeep
