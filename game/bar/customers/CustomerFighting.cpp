// A fight between two customers at a fighting point: finding the opponent, walking to the two
// spots, and the attacking and receiving moves ("FightState" 1 and 2 attack, 3 receives).

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/CustomerKickerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/bar/fighting/FightCamera.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"

namespace barkeep {

namespace {
// Brings two customers together at one fighting point and keeps their moves opposed. The initiator
// picks a spot and opponent, then calls StartFighting; the opponent enters through
// ReceiveFightingFromSomeone. Both pass through PrepareForFighting, walk, and end in
// OnReachFightingDestinationPoint, where the first to arrive sets the opening move for the pair.
// _preparingForFighting marks the walk and _isFighting the fight itself; calming a customer clears
// both, which turns a late arrival into a no-op.
constexpr const char* kFightState = "FightState";
constexpr float kFightStateSeconds = 0.25f;
constexpr float kReceivingState = 3.0f;
constexpr float kAngerUpSeconds = 1.0f;
}  // namespace

FightingPoint* CustomerBase::ActiveFightingPoint() const { return ActiveFightingPoint_.Get(); }
void CustomerBase::SetActiveFightingPoint(FightingPoint* point) { ActiveFightingPoint_ = point; }
CustomerBase* CustomerBase::Opponent() const { return _opponentCustomer.Get(); }

// Asks the point for a spot based on where this customer stands, and remembers it for
// StartFighting. The two spots are numbered 0 and 1, so the opponent's is 1 - mine: taking 0
// leaves 1, taking 1 leaves 0. With no point it returns null and otherIndex stays 1.
engine::Transform* CustomerBase::TakeFightingSpot(FightingPoint* point, int& otherIndex) {
    otherIndex = 1;
    if (!point) return nullptr;
    int mine = 0;
    engine::Transform* spot = point->GetFightingPosition(GetTransform().Position(), mine);
    _fightingPoint = spot;
    otherIndex = 1 - mine;
    return spot;
}

// Needs a fighting point, a seat with an owner table, and a point that is not already in a fight.
// The spot is taken before the opponent is looked up, so a false result can still leave
// _fightingPoint set and _opponentCustomer null.
bool CustomerBase::TryFindOpponentForFighting_Table(CustomerBase*& opponent, int& index) {
    opponent = nullptr;
    index = 1;
    FightingPoint* point = ActiveFightingPoint_.Get();
    SeatBase* seat = _selectedSeat.Get();
    TableBase* table = seat ? seat->OwnerTable() : nullptr;
    if (!point || !table || point->InFighting) return false;
    TakeFightingSpot(point, index);
    opponent = table->TryGetTargetCustomerForFighting(this);
    _opponentCustomer = opponent;
    return opponent != nullptr;
}

void CustomerBase::StartFighting() {
    if (FightingPoint* point = ActiveFightingPoint_.Get()) point->SetFighingStatus(true);
    FightStarted().Raise(this);
    PrepareForFighting(_fightingPoint.Get());
}

// The attacked customer may be in the middle of a drink, so drinking, its sequences and the
// request routine are ended before it walks. _isAngry must be set, because kicks on a customer
// that is not angry are ignored. The fighting point is copied from the opponent, who must already
// have its own set.
void CustomerBase::ReceiveFightingFromSomeone(CustomerBase* opponent, engine::Transform* spot) {
    _isAngry = true;
    _opponentCustomer = opponent;
    if (opponent) ActiveFightingPoint_ = opponent->ActiveFightingPoint_;
    FailDrinking();
    KillDrinkSequences();
    if (engine::SceneObject* happy = _happyParticleObject.Get()) happy->SetActive(false);
    if (_requestRoutine) StopRoutine(_requestRoutine);
    _requestRoutine = {};
    // The second argument suppresses the calm-down fade, since the next line drives the colour up
    // to full anger instead.
    ResetStressStats(false, true);
    TweenAngriness(1.0f, kAngerUpSeconds);
    PlayParticle(_madParticle.Get());
    PrepareForFighting(spot);
}

void CustomerBase::PrepareForFighting(engine::Transform* spot) {
    _preparingForFighting = true;
    _fightingPoint = spot;
    KillSittingSequence();
    CancelSittingAnimation();
    CancelDrinkingAnimation();
    // Detached from the seat before the agent is switched on, so the walk moves the customer in
    // world space and not under a parent.
    GetTransform().SetParent(nullptr, true);
    _selectedSeat.Reset();
    SetAgentEnabled(true);
    if (!spot) {
        engine::Log::Error("Customer: no fighting spot to walk to; fighting where it stands", this);
        OnReachFightingDestinationPoint();
        return;
    }
    // The callback holds a handle, not a raw pointer, so an arrival reported after the customer is
    // gone does nothing.
    engine::Handle<CustomerBase> self(this);
    ActionToGoDestination.Raise(spot, true, [self] {
        if (CustomerBase* c = self.Get()) c->OnReachFightingDestinationPoint();
    });
}

void CustomerBase::OnReachFightingDestinationPoint() {
    // Runs once per walk: _preparingForFighting is cleared below, and a customer calmed while
    // still walking must not start fighting.
    if (_allKickReceived || !_preparingForFighting) return;
    FightingPoint* point = ActiveFightingPoint_.Get();
    if (point) point->SetFightingParticleStatus(true);
    if (BarManager* manager = BarManager::Instance(); manager && manager->TryAppearFightingTutorial()) {
        // The first fight of the game: the attention camera shows it once.
        const glm::vec3 target = point ? point->GetTransform().Position() : GetTransform().Position();
        FightCamera::ShotRequested().Raise(target, _fightingTutorialCameraSettings);
    }
    _preparingForFighting = false;
    _isFighting = true;
    if (BarManager* manager = BarManager::Instance()) manager->AddAngryCustomer(this);
    SetKickZone(true);
    SetArrow(true);
    RaiseLayer(FIGHTING_LAYER, true);
    SetFirstFightState(static_cast<float>(engine::Random::Range(1, 3)));
    if (point) {
        point->ActivateTimer(true);
        // Kicks on the opponent count here too, so this customer may arrive with some already
        // received. One of three shows the timer at about 0.33 at once.
        if (_kickReceiveCount > 0 && _kickReceiveCountToStopAngriness > 0)
            point->UpdateTimerValue(static_cast<float>(_kickReceiveCount) /
                                        static_cast<float>(_kickReceiveCountToStopAngriness),
                                    false);
    }
}

// Marks both fighters as decided, so the later arrival does not draw again. If this one draws 2,
// it plays 2 and its opponent plays 3.
void CustomerBase::SetFirstFightState(float value) {
    if (_fightFirstStateChoosed) return;
    _fightFirstStateChoosed = true;
    if (CustomerBase* opponent = _opponentCustomer.Get()) {
        opponent->_fightFirstStateChoosed = true;
        opponent->ChangeFightState(kReceivingState);
    }
    ChangeFightState(value);
}

void CustomerBase::ChangeFightState(float value) {
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetFloat(kFightState, value, kFightStateSeconds);
}

void CustomerBase::ChooseNextFightStateAfterHitReceive() {
    if (!_isFighting || _allKickReceived) return;
    // Each fighter's fight clip raises this; the one receiving answers, so the moves alternate.
    CharAnimatorManager* manager = AnimatorManager();
    engine::Animator* animator = manager ? manager->GetAnimator() : nullptr;
    // Only the receiver goes on. The cut at 2.5 separates attacks 1 and 2 from receiving at 3,
    // with room for a value that has not quite reached 3.
    if (animator && animator->HasParameter(kFightState) && animator->GetFloat(kFightState) < kReceivingState - 0.5f)
        return;
    ChangeFightState(static_cast<float>(engine::Random::Range(1, 3)));
    if (CustomerBase* opponent = _opponentCustomer.Get()) opponent->ChangeFightState(kReceivingState);
}

}  // namespace barkeep
