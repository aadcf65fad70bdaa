/*
 * Keeps one seat's customer, drink request and glass in step through _seatState. A customer is
 * received and seated, its request is passed on to the table, the delivered glass is moved into
 * place and drinking starts; afterwards the glass returns as a used one until CleanSeat hands it
 * to a carrier and the seat is offered again. The table finds work by reading NeedsResource and
 * IsDirty. Glass moves end in callbacks that may come late or at once, so those hold handles and
 * check the seat again before acting.
 */
#include "game/bar/tables/SeatBase.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

// The delay is read once here, so Configure has to run before the first frame to have an effect on
// the arrow.
void SeatBase::OnStart() { _arrowDelayWait = engine::WaitSeconds{_delayForArrowAppearOnDirty}; }

// With the handle empty, a later StopArrowDelay has nothing to stop.
void SeatBase::OnDisable() { _arrowDelayRoutine = {}; }

void SeatBase::OnUpdate() {
    // A handle that was set but is no longer alive means the customer was destroyed, unlike a seat
    // that never had one or was reset on purpose.
    if (_customer.WasSet() && !_customer.IsAlive()) ReleaseGoneCustomer();
}

void SeatBase::ReleaseGoneCustomer() {
    _customer.Reset();
    NeedsResource = false;
    if (_requestedDrink) RemoveDrinkRequest();
    // The delivery move is ended here because its callback exists to start a customer drinking,
    // and that customer is gone.
    if (_resourceReceivingSequence.IsActive()) _resourceReceivingSequence.Kill();
    _resourceReceivingSequence = {};
    if (_seatState == SeatStates::Blocked) return;  // the failed table frees it when it is repaired
    BarResourceObject* glass = _resourceObject.Get();
    // A glass already marked for destruction counts as no glass, otherwise the seat would wait for
    // a carrier to take something about to vanish.
    if (!glass || glass->GetObject().IsDestroyPending()) {
        // Nothing at the seat (a glass in the customer's hand went with the customer).
        _resourceObject.Reset();
        _dirtyLandingPending = false;
        SetSeatAvailable();
        return;
    }
    // A used glass waits for a carrier as usual; a served glass nobody drank from is left as
    // a used one, so the seat frees once a carrier has taken it.
    if (_seatState != SeatStates::Dirty) MakeDirtyAndReturnResourceToTable();
}

bool SeatBase::IsAvailable() const {
    const TableBase* table = _ownerTable.Get();
    // The state alone is not enough: after a fight a seat can be Available with its customer still
    // on it, and before InitializeSeat there is no owner table.
    return _seatState == SeatStates::Available && !_customer && table && !table->NeedsRepair();
}

bool SeatBase::IsDirty() const { return _seatState == SeatStates::Dirty && _resourceObject; }

BarResource* SeatBase::RequestedDrink() const { return _requestedDrink.Get(); }
TableBase* SeatBase::OwnerTable() const { return _ownerTable.Get(); }
CustomerBase* SeatBase::Customer() const { return _customer.Get(); }
BarResourceObject* SeatBase::ResourceObject() const { return _resourceObject.Get(); }

void SeatBase::InitializeSeat(TableBase* table) {
    // The owner has to be set before the check below, because IsAvailable is false without one.
    _ownerTable = table;
    _seatState = SeatStates::Available;
    CheckOnAvailableForWaiterCustomer();
}

void SeatBase::SetSeatAvailable() {
    _seatState = SeatStates::Available;
    CheckOnAvailableForWaiterCustomer();
}

void SeatBase::CheckOnAvailableForWaiterCustomer() {
    // This guard lets callers offer the seat without testing it first; a seat that is taken or at
    // a broken table is not offered.
    if (!IsAvailable()) return;
    if (BarManager* manager = BarManager::Instance()) manager->TryGiveSeatToCustomer(this);
}

void SeatBase::ReceiveCustomer(CustomerBase* customer) {
    // The customer is stored as soon as the seat is given, before it has sat down, so IsAvailable
    // turns false at once and nobody else gets the seat.
    _customer = customer;
    _seatState = SeatStates::ReceivingCustomer;
}

void SeatBase::FinishReceivingCustomer() { _seatState = SeatStates::HasCustomer; }

void SeatBase::ReceiveDrinkRequest(BarResource* drink) {
    _requestedDrink = drink;
    if (TableBase* table = _ownerTable.Get()) table->ReceiveDrinkRequest(drink);
    NeedsResource = true;
}

void SeatBase::RemoveDrinkRequest() {
    // The table is told which drink to drop, so this must come before the handle is reset.
    if (TableBase* table = _ownerTable.Get()) table->RemoveDrinkRequest(_requestedDrink.Get());
    _requestedDrink.Reset();
}

// The glass becomes a child of the holder, or of the seat itself if no holder is set, and the
// target is that parent's origin with no rotation.
engine::tween::Tween SeatBase::MoveGlassIntoPlace(BarResourceObject& glass, std::function<void()> onComplete) {
    glass.AnimationHandler().Reparent(_resourceObjectHolder.Get() ? _resourceObjectHolder.Get() : &GetTransform());
    engine::tween::TweenSystem* tweens = RequireTweens("SeatBase");
    // Without tweens the glass snaps into place and onComplete runs before this method returns.
    // Callers must therefore set whatever the callback reads before they call.
    if (!tweens) {
        glass.Transform().SetLocalPosition(glm::vec3(0.0f));
        glass.Transform().SetLocalEulerAngles(glm::vec3(0.0f));
        if (onComplete) onComplete();
        return {};
    }
    engine::tween::Sequence sequence = tweens->NewSequence();
    // Rotation and jump run side by side and the pause follows. With a Duration of 0.5 for both,
    // the callback comes after about 0.7 seconds.
    sequence.Append(tweens->LocalRotate(glass.GetObject(), glm::vec3(0.0f), _resourceReceiveJumpSettings.Duration));
    sequence.Join(_resourceReceiveJumpSettings.CreateLocalTween(glass.Transform(), glm::vec3(0.0f)));
    sequence.AppendInterval(kSettleSeconds);
    glass.AnimationHandler().BeginAnimation(sequence, std::move(onComplete));
    return sequence;
}

void SeatBase::ReceiveResource(BarResourceObject* glass) {
    if (!glass) return;
    // Cleared at once, not on landing, so the table's next service does not send a second glass to
    // this seat.
    NeedsResource = false;
    _resourceObject = glass;
    RemoveDrinkRequest();
    if (_resourceReceivingSequence.IsActive()) _resourceReceivingSequence.Kill();
    // The callback can run after the seat is destroyed, so it holds a handle instead of this.
    engine::Handle<SeatBase> self(this);
    _resourceReceivingSequence = MoveGlassIntoPlace(*glass, [self] {
        SeatBase* seat = self.Get();
        if (!seat) return;
        seat->_resourceReceivingSequence = {};
        // Without its customer (gone meanwhile) the glass stays for the seat's next update.
        CustomerBase* customer = seat->Customer();
        if (!customer) return;
        customer->StartDrinking();
        if (TableBase* table = seat->OwnerTable()) table->ResourceReceived.Raise();
    });
}

void SeatBase::MakeDirtyAndReturnResourceToTable() {
    BarResourceObject* glass = _resourceObject.Get();
    // On this path the state is not changed; the seat does not become Dirty without a glass.
    if (!glass) {
        engine::Log::Error("SeatBase: the customer left no glass to make dirty", this);
        return;
    }
    glass->SetState(ResourceState::Dirty);
    // State and pending flag are set before the move starts, because without a tween system the
    // callback runs inside the call and would find nothing pending.
    _seatState = SeatStates::Dirty;
    _dirtyLandingPending = true;
    engine::Handle<SeatBase> self(this);
    engine::Handle<BarResourceObject> glassHandle(glass);
    // The returned tween is not kept, so killing _resourceReceivingSequence does not stop this
    // move; the checks in the callback deal with a late landing.
    MoveGlassIntoPlace(*glass, [self, glassHandle] {
        SeatBase* seat = self.Get();
        // A glass taken or returned meanwhile was reported then.
        if (!seat || !seat->_dirtyLandingPending || seat->_resourceObject != glassHandle) return;
        seat->StopArrowDelay();
        // Only an active object gets the routine; the landing below is reported either way.
        if (seat->GetObject().ActiveInHierarchy()) seat->_arrowDelayRoutine = seat->StartRoutine(seat->ArrowDelay());
        seat->ReportDirtyLanding();
    });
}

void SeatBase::ReportDirtyLanding() {
    if (!_dirtyLandingPending) return;
    // Cleared before the event is raised, so a listener that leads back here cannot cause a second
    // report.
    _dirtyLandingPending = false;
    if (TableBase* table = OwnerTable()) table->DirtyResourceReceived.Raise();
}

engine::Routine SeatBase::ArrowDelay() {
    co_await _arrowDelayWait;
    _arrowDelayRoutine = {};
    // The glass is looked up after the wait, since the one that was here when the delay began may
    // have been taken.
    if (BarResourceObject* glass = _resourceObject.Get()) glass->AppearArrowOnDirtyResource(true);
}

void SeatBase::StopArrowDelay() {
    if (_arrowDelayRoutine) StopRoutine(_arrowDelayRoutine);
    _arrowDelayRoutine = {};
}

// Blocks the seat and empties it of request, customer and glass. The initiator's customer and one
// already in a fight are let go without being told to run.
void SeatBase::FailRequest(bool isInitiator) {
    NeedsResource = false;
    // Set before the customer is told to run, so code reached from that call already finds the
    // seat unavailable.
    _seatState = SeatStates::Blocked;
    if (_requestedDrink) RemoveDrinkRequest();
    if (CustomerBase* customer = _customer.Get(); customer && !isInitiator && !customer->InFightingCondition())
        customer->RunFromTable();
    _customer.Reset();
    if (_resourceReceivingSequence.IsActive()) _resourceReceivingSequence.Kill();
    _resourceReceivingSequence = {};
    if (BarResourceObject* glass = _resourceObject.Get()) {
        StopArrowDelay();
        ReportDirtyLanding();  // a used glass still moving into place has reached the table all the same
        glass->AnimationHandler().CancelAnimation(false);
        glass->Transform().SetParent(nullptr, true);
        glass->AppearArrowOnDirtyResource(false);
        glass->ReturnToPool();
    }
    _resourceObject.Reset();
}

void SeatBase::TryFailRequest() {
    // The table calls FailRequest on its seats, this one included, and passes this seat so that it
    // is recognised as the initiator.
    if (TableBase* table = _ownerTable.Get()) table->FailAllSeats(this);
}

bool SeatBase::CleanSeat(BarResourceObject*& glass) {
    glass = _resourceObject.Get();
    // With no glass the output is null, the result is false and the seat's state stays as it was.
    if (!glass) return false;
    // Taken before its move into place ended (the carrier's tray cancels that move): the glass
    // has reached the table all the same.
    ReportDirtyLanding();
    StopArrowDelay();
    glass->AppearArrowOnDirtyResource(false);
    // The glass has to be forgotten before SetSeatAvailable, which may offer the seat to the next
    // customer within the same call.
    _resourceObject.Reset();
    SetSeatAvailable();
    return true;
}

void SeatBase::RepairSeat() {
    // Only the handle is cleared; unlike RemoveDrinkRequest, this does not tell the table.
    _requestedDrink.Reset();
    SetSeatAvailable();
}

// Detaches the customer and forgets it, but neither changes _seatState nor offers the seat to
// anyone.
void SeatBase::EjectCustomer() {
    if (CustomerBase* customer = _customer.Get()) customer->GetTransform().SetParent(nullptr, true);
    _customer.Reset();
}

void SeatBase::ForgetResourceObject(const BarResourceObject* glass) {
    if (!glass || _resourceObject.Get() != glass) return;
    StopArrowDelay();
    if (_resourceReceivingSequence.IsActive()) _resourceReceivingSequence.Kill();
    _resourceReceivingSequence = {};
    _resourceObject.Reset();
    // Dropped without a report: this glass did not go to a carrier, so DirtyResourceReceived is
    // not raised for it.
    _dirtyLandingPending = false;
}

void SeatBase::AppearArrowOnDirtyResource(bool appear) {
    if (BarResourceObject* glass = _resourceObject.Get()) glass->AppearArrowOnDirtyResource(appear);
}

CustomerBase* SeatBase::TryGetCustomerForFighting(CustomerBase* requester) const {
    CustomerBase* customer = _customer.Get();
    // Only a customer who has sat down can be picked, and not the requester or one already in a
    // fight.
    if (_seatState != SeatStates::HasCustomer || !customer || customer == requester || customer->InFightingCondition())
        return nullptr;
    return customer;
}

engine::Transform* SeatBase::GetResourceTransform() const {
    BarResourceObject* glass = _resourceObject.Get();
    return glass ? &glass->Transform() : nullptr;
}

float SeatBase::GetNeedabilityScoreForDrinks() const {
    const CustomerBase* customer = _customer.Get();
    const BarResource* drink = _requestedDrink.Get();
    if (!customer || !drink) return 0.0f;
    const BarManager* manager = BarManager::Instance();
    // A drink for which the manager finds no converter scores 0, however much the customer wants
    // it.
    if (!manager || !manager->GetCorrectResourceConverter(drink)) return 0.0f;
    return customer->GetNeedabilityScore();
}

float SeatBase::GetNeedabilityScoreForCleanUp() const { return IsDirty() ? 1.0f : 0.0f; }

void SeatBase::Configure(const Setup& s) {
    _seatPoint = s.seatPoint;
    _resourceObjectHolder = s.resourceObjectHolder;
    _resourceReceiveJumpSettings = s.jump;
    _delayForArrowAppearOnDirty = s.delayForArrowAppearOnDirty;
}

// A friend of SeatBase, which is how it can bind the private fields to their names.
struct SeatBaseFields {
    static void Describe(engine::ClassBuilder<SeatBase>& c) {
        c.Field("_seatPoint", &SeatBase::_seatPoint);
        c.Field("_resourceObjectHolder", &SeatBase::_resourceObjectHolder);
        c.Field("_resourceReceiveJumpSettings", &SeatBase::_resourceReceiveJumpSettings);
        c.Field("_delayForArrowAppearOnDirty", &SeatBase::_delayForArrowAppearOnDirty, 0.0f);
    }
};

namespace {
// The comma expression runs both registrations during static initialisation, the base class first,
// and yields true only to give the constant a value.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SeatBase, engine::Component>("SeatBase", &SeatBaseFields::Describe),
     engine::Register<BarTableSeat, SeatBase>("BarTableSeat"), true);
}  // namespace

}  // namespace barkeep
