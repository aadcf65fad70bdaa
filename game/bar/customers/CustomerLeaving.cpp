// How a customer sets off for the exit, and the branches that end a visit early (patience run
// out, a failed table).

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/tables/SeatBase.h"

namespace barkeep {

namespace {
constexpr float kRunAwayDelay = 1.0f;
}  // namespace

// --- leaving -------------------------------------------------------------------------------

void CustomerBase::PlayParticle(engine::render::ParticleSystem* particle) {
    if (particle) particle->Play();
}

void CustomerBase::LeaveBar(LeaveReason reason) {
    CustomerLeaving().Raise(this, reason);
    ActionToGoExit.Raise();
}

void CustomerBase::CompleteStressing() {
    if (_taskType == CustomerQueueTypes::Toilet) {
        _isStressing = false;
        _preStressPrepareTimer = 0.0f;
        _stressingTimer = 0.0f;
        _isAngry = true;
        PlayParticle(_madParticle.Get());
        PatienceTimeIsUp();
        return;
    }
    // A glass already flying to the seat wins: the customer drinks it (StartDrinking ends the
    // patience count) rather than leaving the glass behind on a free seat.
    if (SeatBase* seat = _selectedSeat.Get(); seat && !seat->NeedsResource && seat->ResourceObject()) return;
    // Until fights and broken tables exist, a customer out of patience cancels its order, frees
    // its seat and leaves angry.
    _isStressing = false;
    _preStressPrepareTimer = 0.0f;
    _stressingTimer = 0.0f;
    _isAngry = true;
    SetAngriness(1.0f);
    PlayParticle(_madParticle.Get());
    if (_requestRoutine) StopRoutine(_requestRoutine);
    _requestRoutine = {};
    KillSittingSequence();
    CancelSittingAnimation();
    if (SeatBase* seat = _selectedSeat.Get()) {
        seat->NeedsResource = false;
        if (seat->RequestedDrink()) seat->RemoveDrinkRequest();
        if (seat->Customer() == this) seat->EjectCustomer();
        const SeatBase::SeatStates state = seat->SeatState();
        if (state != SeatBase::SeatStates::Dirty && state != SeatBase::SeatStates::Blocked) seat->SetSeatAvailable();
    }
    _selectedSeat.Reset();
    GetTransform().SetParent(nullptr, true);
    SetAgentEnabled(true);
    LeaveBar(LeaveReason::Angry);
}

void CustomerBase::RunFromTable() {
    FailDrinking();
    KillDrinkSequences();
    ResetStressStats(false, false);
    if (engine::SceneObject* scare = _scareParticleObject.Get()) scare->SetActive(true);
    KillSittingSequence();
    if (_requestRoutine) StopRoutine(_requestRoutine);
    _requestRoutine = {};
    // The failing seat lets go of this customer itself.
    _selectedSeat.Reset();
    if (GetObject().ActiveInHierarchy()) StartRoutine(RunFromTableRoutine());
}

engine::Routine CustomerBase::RunFromTableRoutine() {
    co_await engine::WaitSeconds{kRunAwayDelay};
    CancelSittingAnimation();
    CancelDrinkingAnimation();
    GetTransform().SetParent(nullptr, true);
    SetAgentEnabled(true);
    LeaveBar(LeaveReason::RanAway);
}

}  // namespace barkeep
