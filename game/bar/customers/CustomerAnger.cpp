// Patience run out: fighting or breaking the table, the lone angry customer's run between the
// bar's angry points, breaking another table, and leaving angry.

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/fighting/GlobalAngryPointsManager.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/timerview/UI_TimerView.h"

namespace barkeep {

namespace {
constexpr const char* kBrokeTable = "BrokeTable";
// The stamping about after the blow, before the customer sets off.
constexpr float kAngryPauseSeconds = 3.3f;
}  // namespace

// One event serves all customers. As a static inside the function it is built on first use, so a
// listener can subscribe early without depending on the order in which source files are
// initialised.
engine::Event<CustomerBase*>& CustomerBase::FightStarted() {
    static engine::Event<CustomerBase*> event;
    return event;
}

engine::Event<CustomerBase*>& CustomerBase::TableBrokenByCustomer() {
    static engine::Event<CustomerBase*> event;
    return event;
}

// Turns a failed wait into one of four outcomes: the toilet's own handling, leaving angry when
// there is no table, a fight, or breaking the table. The stress timers and the angry state are set
// before the choice, so they hold on all four.
void CustomerBase::CompleteStressing() {
    SeatBase* seat = _selectedSeat.Get();
    // A glass already flying to the seat wins: the customer drinks it (StartDrinking ends the
    // patience count) rather than leaving it on a failed table.
    if (seat && !seat->NeedsResource && seat->ResourceObject()) return;
    _isStressing = false;
    _preStressPrepareTimer = 0.0f;
    _stressingTimer = 0.0f;
    _isAngry = true;
    SetAngriness(1.0f);
    PlayParticle(_madParticle.Get());
    if (_taskType == CustomerQueueTypes::Toilet) {
        PatienceTimeIsUp();
        return;
    }
    // An order still waiting for the seat to be cleaned must not be placed once the customer is
    // angry.
    if (_requestRoutine) StopRoutine(_requestRoutine);
    _requestRoutine = {};
    TableBase* table = seat ? seat->OwnerTable() : nullptr;
    if (!table) {
        engine::Log::Error("Customer: patience ran out away from any table; leaving angry", this);
        GetTransform().SetParent(nullptr, true);
        SetAgentEnabled(true);
        GotToExit();
        return;
    }
    ActiveFightingPoint_ = table->GetFightingPoint();
    CustomerBase* opponent = nullptr;
    int index = 0;
    // Range leaves out its upper end, so the roll gives 0 or 1 and about half of the customers who
    // find an opponent fight. The roll is made only when an opponent was found.
    if (TryFindOpponentForFighting_Table(opponent, index) && engine::Random::Range(0, 2) == 1) {
        // Both fighters keep the table itself, because this customer's seat is cleared below and
        // UpdateAnger still needs the table to free its seats after the fight.
        _fightTable = table;
        opponent->_fightTable = table;
        StartFighting();
        opponent->ReceiveFightingFromSomeone(this, ActiveFightingPoint_->GetFightingPosition(index));
    } else {
        // An opponent may have been found even though the roll refused the fight, so links to one
        // are dropped before the table is broken.
        _opponentCustomer.Reset();
        _fightingPoint = nullptr;
        BreakTable();
    }
    // Every seat is blocked, its glass goes back to its pool and every other seated customer not
    // about to fight runs away.
    seat->TryFailRequest();
    // Cleared last, because BreakTable finds its table through _selectedSeat.
    _selectedSeat.Reset();
}

// Strikes the table, gets the customer off the seat and starts the angry run. The blow and the
// event need a table, but the customer stands up and rages without one too; an inactive customer
// stops before the run.
void CustomerBase::BreakTable() {
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetTrigger(kBrokeTable);
    SeatBase* seat = _selectedSeat.Get();
    if (TableBase* table = seat ? seat->OwnerTable() : nullptr) {
        table->BreakTable();
        TableBrokenByCustomer().Raise(this);
    }
    // The sitting tween moves the customer towards local zero, so it has to end before the parent
    // is taken away; without a parent local zero is the world's origin.
    KillSittingSequence();
    GetTransform().SetParent(nullptr, true);
    SetAgentEnabled(true);
    if (!GetObject().ActiveInHierarchy()) return;
    if (_angryRoutine) StopRoutine(_angryRoutine);
    _angryRoutine = StartRoutine(AngryRoutine());
}

// Gets the customer out of its sitting and drinking poses one frame after the blow, lets it rage
// for kAngryPauseSeconds, then opens it to kicks and sends it to the first angry point.
engine::Routine CustomerBase::AngryRoutine() {
    co_await engine::NextFrame{};
    CancelSittingAnimation();
    CancelDrinkingAnimation();
    co_await engine::WaitSeconds{kAngryPauseSeconds};
    // Nothing below waits any more, so the handle is dropped here and a later StopAngryRoutines
    // has no finished routine to stop.
    _angryRoutine = {};
    if (BarManager* manager = BarManager::Instance()) manager->AddAngryCustomer(this);
    SetKickZone(true);
    RaiseLayer(ANGRY_LAYER, true);
    SetArrow(true);
    if (UI_TimerView* view = _singleCustomerKickTimerView.Get()) {
        view->SetActiveObject(true);
        // The view shows the kicks taken as a share of those needed, so 2 of 8 fills a quarter; it
        // is simply full when CanLeaveAfterAllKickReceived holds.
        view->UpdateFillAmount(CanLeaveAfterAllKickReceived() ? 1.0f
                                                              : static_cast<float>(_kickReceiveCount) /
                                                                    static_cast<float>(_kickReceiveCountToStopAngriness),
                               false);
    }
    if (_allKickReceived) co_return;
    // Gives 2 or 3, as the upper end is left out. GoNextRandomPoint walks to one point more than
    // this number.
    _angryPointsCount = engine::Random::Range(2, 4);
    _angryPointsCurrentCount = 0;
    _lastChoosedAngryPoint = nullptr;
    _goToRandomPointRoutine = StartRoutine(GoNextRandomPoint());
}

engine::Routine CustomerBase::GoNextRandomPoint() {
    // The first point is taken at once; before each later one the customer lingers at the point it
    // has just reached.
    if (_angryPointsCurrentCount > 0) co_await engine::WaitSeconds{_waitSecondsOnRandomAngryPoint};
    _goToRandomPointRoutine = {};
    // Kicks can land during the wait, so the run is checked again before a new walk starts.
    if (_allKickReceived) co_return;
    const GlobalAngryPointsManager* points = GlobalAngryPointsManager::Instance();
    engine::Transform* point = points ? points->GetRandomPoint(_lastChoosedAngryPoint.Get()) : nullptr;
    if (!point) {
        if (!points) engine::Log::Error("Customer: no GlobalAngryPointsManager to find angry points with", this);
        TryToFailRandomTable();
        co_return;
    }
    _lastChoosedAngryPoint = point;
    ActionOnCustomerChangedAngryPoint.Raise(point->Position());
    // Read before the count goes up. With _angryPointsCount at 2 the walks see 0, 1 and 2, so the
    // customer visits three points and only the third leads on to a table.
    const bool more = _angryPointsCurrentCount < _angryPointsCount;
    // The walk may outlast the customer, so the arrival step holds a handle and goes on only if
    // the customer still exists, is active and has not been stopped by kicks.
    engine::Handle<CustomerBase> self(this);
    ActionToGoDestination.Raise(point, true, [self, more] {
        CustomerBase* c = self.Get();
        if (!c || c->_allKickReceived || !c->GetObject().ActiveInHierarchy()) return;
        if (more)
            c->_goToRandomPointRoutine = c->StartRoutine(c->GoNextRandomPoint());
        else
            c->TryToFailRandomTable();
    });
    ++_angryPointsCurrentCount;
}

// Last stage of the angry run: walks to one more table to break, or goes straight to the exit when
// there is no manager or no table to be had.
void CustomerBase::TryToFailRandomTable() {
    BarManager* manager = BarManager::Instance();
    TableBase* table = manager ? manager->GetAvailableTable_ForCustomer_ToBroke() : nullptr;
    if (!table) {
        GotToExit();
        return;
    }
    _otherTargetedTableToBroke = table;
    engine::Transform* stand = table->OtherAngryCustomerStandPoint();
    if (!stand) stand = &table->GetTransform();
    engine::Handle<CustomerBase> self(this);
    ActionToGoDestination.Raise(stand, true, [self] {
        if (CustomerBase* c = self.Get()) c->OnReachOtherTable();
    });
}

void CustomerBase::OnReachOtherTable() {
    if (_allKickReceived || !GetObject().ActiveInHierarchy()) return;
    TableBase* table = _otherTargetedTableToBroke.Get();
    const FightingPoint* point = table ? table->GetFightingPoint() : nullptr;
    // The table was picked before the walk, so it is tested again on arrival; meanwhile it may
    // have been broken or a fight may have begun there. In that case the customer just leaves.
    if (table && !table->NeedsRepair() && !(point && point->InFighting)) {
        // The angry layer is lowered for the blow; GotToExitRoutine raises it again.
        RaiseLayer(ANGRY_LAYER, false);
        if (CharAnimatorManager* animator = AnimatorManager()) animator->SetTrigger(kBrokeTable);
        table->BreakTable();
        TableBrokenByCustomer().Raise(this);
        table->FailAllSeats(nullptr);
    }
    GotToExit();
}

void CustomerBase::GotToExit() {
    if (!GetObject().ActiveInHierarchy()) return;
    // A repeated call starts the wait anew instead of letting two exits run side by side.
    if (_goToExitRoutine) StopRoutine(_goToExitRoutine);
    _goToExitRoutine = StartRoutine(GotToExitRoutine());
}

engine::Routine CustomerBase::GotToExitRoutine() {
    co_await engine::WaitSeconds{_waitSecondsOnRandomAngryPoint};
    _goToExitRoutine = {};
    RaiseLayer(ANGRY_LAYER, true);
    // Also closes the rest of the angry run: GoNextRandomPoint, OnReachOtherTable and UpdateAnger
    // all return early once this is set.
    _allKickReceived = true;
    SetKickZone(false);
    SetArrow(false);
    if (UI_TimerView* view = _singleCustomerKickTimerView.Get()) view->SetActiveObject(false);
    if (BarManager* manager = BarManager::Instance()) manager->RemoveAngryCustomer(this);
    LeaveBar(LeaveReason::Angry);
}

// Covers the waiting steps only. A walk under way is no routine; its arrival step is held back by
// its own checks on _allKickReceived and on the customer being active.
void CustomerBase::StopAngryRoutines() {
    for (engine::RoutineHandle* routine : {&_angryRoutine, &_goToRandomPointRoutine, &_goToExitRoutine}) {
        if (*routine) StopRoutine(*routine);
        *routine = {};
    }
}

// Every frame: a fighter left alone (its opponent gone without the fight being ended) stops
// fighting and leaves angry, so nobody fights the air.
void CustomerBase::UpdateAnger() {
    // WasSet separates an opponent that existed and is gone from one that was not set at all; only
    // the first ends the fight here.
    if (!_isFighting || _allKickReceived || !_opponentCustomer.WasSet() || _opponentCustomer.IsAlive()) return;
    // Cleared at once so that this ending runs a single time. GotToExit restarts its wait on each
    // call, so repeating it every frame would keep the customer from leaving.
    _isFighting = false;
    _preparingForFighting = false;
    if (FightingPoint* point = ActiveFightingPoint_.Get()) {
        point->SetFightingParticleStatus(false);
        point->SetFighingStatus(false);
        point->ActivateTimer(false);
    }
    if (TableBase* table = _fightTable.Get()) table->SetAllSeatAvailableAfterFightingEnd();
    RaiseLayer(FIGHTING_LAYER, false);
    GotToExit();
}

}  // namespace barkeep
