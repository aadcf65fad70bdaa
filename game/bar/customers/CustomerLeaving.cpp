// How a customer sets off for the exit, and the branches that end a visit early (a failed table,
// the toilets).

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/CustomerKickerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/framework/triggers/SimpleTrigger.h"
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
    // Counted once: a customer may be sent on its way again (a bodyguard's drop after a kick).
    if (!_leftBar) {
        _leftBar = true;
        CustomerLeaving().Raise(this, reason);
    }
    ActionToGoExit.Raise();
}

void CustomerBase::RunFromTable() {
    _ranFromTable = true;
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
