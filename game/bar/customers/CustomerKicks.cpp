// Calming angry customers: the kick zone, counting kicks (a kick on one fighter counts for its
// opponent too), slaps, and the bodyguard's carry.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/CustomerKickerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

namespace {
// Counts kicks on angry customers until they calm down, then sends them out on foot or in a
// bodyguard's hands. A kicker entering the zone is listed, taken by TryTakeKicker and passed to
// ReceiveKick, which applies the blow here and to the opponent. _kickReceived blocks further blows
// until the hit reaction or TurnOnKickReceiving clears it, while _allKickReceived ends the
// counting for good. The bodyguard path parents the customer to a carry spot and later puts it
// back on the floor before it leaves.
constexpr const char* kHitFromKicker = "HitFromKicker";
constexpr const char* kLaying = "Laying";
constexpr float kAngrinessHalf = 0.5f;
constexpr float kAngrinessHalfSeconds = 0.3f;
}  // namespace

// These accessors read handles and may return null, so callers have to check the result.
CustomerKickerBase* CustomerBase::CustomerKicker() const { return _customerKicker.Get(); }
UI_TimerView* CustomerBase::SingleCustomerKickTimerView() const { return _singleCustomerKickTimerView.Get(); }
engine::render::ParticleSystem* CustomerBase::MadParticle() const { return _madParticle.Get(); }
engine::render::ParticleSystem* CustomerBase::SlapHitParticle() const { return _slapHitParticle.Get(); }
engine::render::ParticleSystem* CustomerBase::DrunkParticle() const { return _drunkCustomerParticle.Get(); }
engine::SceneObject* CustomerBase::ScareObject() const { return _scareParticleObject.Get(); }
engine::SceneObject* CustomerBase::HappyObject() const { return _happyParticleObject.Get(); }
bool CustomerBase::KickZoneOn() const { return _kickZoneOn; }

// Shared by the fight, kick and carry steps; without an animator manager it does nothing, so
// callers need no check of their own.
void CustomerBase::RaiseLayer(int layer, bool up) {
    CharAnimatorManager* animator = AnimatorManager();
    if (!animator) return;
    if (up)
        animator->RaiseUpLayer(layer, -1.0f);
    else
        animator->RaiseDownLayer(layer, -1.0f);
}

void CustomerBase::SetArrow(bool shown) {
    if (engine::SceneObject* arrow = _arrowAlertObject.Get()) arrow->SetActive(shown);
}

void CustomerBase::SetKickZone(bool on) {
    _kickZoneOn = on;
    // The zone's own object carries its collider; switching it off ends the pairs inside.
    SimpleTrigger* trigger = _kickTrigger.Get();
    // A trigger sitting on the customer's own object is left alone, because deactivating that
    // object would switch off the whole customer.
    if (trigger && &trigger->GetObject() != &GetObject()) trigger->GetObject().SetActive(on);
    if (!on) _kickersInZone.clear();
}

void CustomerBase::OnKickZoneEnter(engine::SceneObject* object) {
    CustomerKickerBase* kicker = object ? object->GetComponent<CustomerKickerBase>() : nullptr;
    if (!kicker) return;
    // Listed even when another kicker is already being served, so that it can take over when that
    // one leaves.
    _kickersInZone.emplace_back(kicker);
    TryTakeKicker();
}

void CustomerBase::OnKickZoneExit(engine::SceneObject* object) {
    CustomerKickerBase* kicker = object ? object->GetComponent<CustomerKickerBase>() : nullptr;
    if (!kicker) return;
    // Removes every entry for this kicker, should it have been listed twice, and drops handles
    // whose object is gone.
    std::erase_if(_kickersInZone, [kicker](const auto& h) { return !h || h.Get() == kicker; });
    if (_customerKicker == kicker) {
        _customerKicker.Reset();
        // Another kicker still in the zone (a bodyguard that arrived while the player slapped)
        // takes over.
        TryTakeKicker();
    }
}

// Serves one kicker at a time, the first suitable one in order of entry. The player always
// qualifies; any other kicker must be targeting this very customer, so a bodyguard passing through
// on the way to someone else does not hit it.
void CustomerBase::TryTakeKicker() {
    if (!_kickZoneOn || _customerKicker || _allKickReceived) return;
    for (const auto& h : _kickersInZone) {
        CustomerKickerBase* kicker = h.Get();
        if (!kicker || !(kicker->IsPlayer() || kicker->IsTargeting(this))) continue;
        _customerKicker = kicker;
        ReceiveKick(true);
        return;
    }
}

// Applies one blow to the pair. The opponent gets isFirst false, so the kicker's action and the
// timer update happen once per blow, not twice.
void CustomerBase::ReceiveKick(bool isFirst) {
    CustomerKickerBase* kicker = _customerKicker.Get();
    if (!kicker || !_isAngry || _allKickReceived || _kickReceived) return;
    ReceiveKickHandling(kicker, isFirst);
    if (CustomerBase* opponent = _opponentCustomer.Get()) opponent->ReceiveKickFromReferencedOpponent(kicker, false);
}

// The kick counts for the opponent too. The kicker is not kept as the opponent's own: it stands
// in the other fighter's zone, and once it walks into this one's zone it takes it over there.
void CustomerBase::ReceiveKickFromReferencedOpponent(CustomerKickerBase* kicker, bool isFirst) {
    ReceiveKickHandling(kicker, isFirst);
}

// Shared by the kicked customer and the opponent counted along. Each keeps its own count and its
// own _kickReceived latch, so the checks are repeated here for the opponent, which did not go
// through ReceiveKick. With a limit of 3, the first two blows raise the count to 1 and 2, and the
// third reaches 3 and calms the customer.
void CustomerBase::ReceiveKickHandling(CustomerKickerBase* kicker, bool isFirst) {
    if (!kicker || !_isAngry || _allKickReceived || _kickReceived) return;
    _kickReceived = true;
    // Such a kicker fills the count in one blow: with a limit of 3 the count goes from 0 straight
    // to 3.
    const bool atOnce = kicker->EndsAngerAtOnce();
    if (atOnce)
        _kickReceiveCount = _kickReceiveCountToStopAngriness;
    else
        ++_kickReceiveCount;
    if (_kickReceiveCount > _kickReceiveCountToStopAngriness) return;
    const bool calmed = CanLeaveAfterAllKickReceived();
    // Read before the calmed branch clears the fighting flags; taken afterwards, the last blow of
    // a fight could no longer be told from one on a lone customer, and the wrong timer would be
    // updated.
    const bool wasFighting = InFightingCondition();
    if (calmed) {
        // Set first among the closing steps; from here on TryTakeKicker, ReceiveKick and a late
        // arrival at the fighting spot all return early.
        _allKickReceived = true;
        SetKickZone(false);
        SetArrow(false);
        if (engine::render::ParticleSystem* mad = _madParticle.Get()) mad->Stop();
        StopAngryRoutines();
        _isFighting = false;
        _preparingForFighting = false;
        if (BarManager* manager = BarManager::Instance()) manager->RemoveAngryCustomer(this);
    }
    if (isFirst) {
        kicker->Act();
        // Share of the needed kicks, 2 of 3 giving about 0.67. A limit of zero counts as complete,
        // which avoids dividing by zero.
        const float progress = _kickReceiveCountToStopAngriness > 0
                                   ? static_cast<float>(_kickReceiveCount) /
                                         static_cast<float>(_kickReceiveCountToStopAngriness)
                                   : 1.0f;
        FightingPoint* point = ActiveFightingPoint_.Get();
        UI_TimerView* single = _singleCustomerKickTimerView.Get();
        if (wasFighting && point)
            point->UpdateTimerValue(progress, !atOnce);
        else if (single)
            single->UpdateFillAmount(progress, !atOnce);
        if (calmed) {
            // The point's particles, status and timer belong to the pair, so they are shut down
            // once, by the fighter that was actually hit.
            if (wasFighting && point) {
                if (TableBase* table = _fightTable.Get()) table->SetAllSeatAvailableAfterFightingEnd();
                point->SetFightingParticleStatus(false);
                point->SetFighingStatus(false);
                point->ActivateTimer(false);
            } else if (single) {
                single->SetActiveObject(false);
            }
        }
    }
    // Called for the opponent as well, with isFirst telling the kicker which of the two it struck.
    kicker->ReceiveCustomer(this, isFirst);
}

// The next slap: for the customer whose zone the slapper stands in. An opponent counted along
// (`isFirst` false) whose zone the slapper has meanwhile walked into goes on there.
void CustomerBase::ReceiveKickAgainFromSlapper([[maybe_unused]] bool isFirst) {
    CustomerKickerBase* kicker = _customerKicker.Get();
    // Passes true whatever the argument was, because the customer holding the kicker is now the
    // one being struck directly.
    if (kicker && kicker->IsPlayer()) ReceiveKick(true);
}

void CustomerBase::TurnOnKickReceiving() { _kickReceived = false; }

void CustomerBase::RecieveSlap() {
    PlayParticle(_slapHitParticle.Get());
    RaiseHitFromKicker(CanLeaveAfterAllKickReceived());
}

// Plays the hit reaction and reopens the customer for the next blow. The anger and fighting layers
// come down only when the caller says this was the last hit, so earlier hits return to the angry
// pose.
void CustomerBase::RaiseHitFromKicker(bool lowerAngerLayers) {
    if (CharAnimatorManager* animator = AnimatorManager()) {
        animator->SetTrigger(kHitFromKicker);
        animator->RaiseUpLayer(HIT_FROM_KICKER_LAYER, -1.0f);
        if (lowerAngerLayers) {
            animator->RaiseDownLayer(ANGRY_LAYER, -1.0f);
            animator->RaiseDownLayer(FIGHTING_LAYER, -1.0f);
        }
    }
    // Outside the animator check, so a customer without an animator can still receive its next
    // kick.
    _kickReceived = false;
}

bool CustomerBase::CanLeaveAfterAllKickReceived() const {
    return _kickReceiveCount >= _kickReceiveCountToStopAngriness;
}

void CustomerBase::GoToExitAfterKickReceive() {
    AngrinessHalfer();
    RaiseLayer(ANGRY_LAYER, false);
    RaiseLayer(FIGHTING_LAYER, false);
    if (UI_TimerView* single = _singleCustomerKickTimerView.Get()) single->SetActiveObject(false);
    LeaveBar(LeaveReason::Angry);
}

// Fades to half anger, not zero, so a customer walking out after the kicks still looks partly
// angry.
void CustomerBase::AngrinessHalfer() { TweenAngriness(kAngrinessHalf, kAngrinessHalfSeconds); }

void CustomerBase::ReceiveBodyguard() {
    // Set before passing the news on. The opponent refers back to this customer, and without the
    // flag the two would call each other endlessly.
    _bodyguardReceived = true;
    if (CustomerBase* opponent = _opponentCustomer.Get(); opponent && !opponent->_bodyguardReceived)
        opponent->ReceiveBodyguard();
}

void CustomerBase::JumpOnBodyguardHand(engine::Transform* spot) {
    // The agent is off while the customer is carried, so navigation does not compete with the
    // tween and the parent for its position.
    SetAgentEnabled(false);
    RaiseLayer(ANGRY_LAYER, false);
    RaiseLayer(FIGHTING_LAYER, false);
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kLaying, true);
    if (UI_TimerView* single = _singleCustomerKickTimerView.Get()) single->SetActiveObject(false);
    if (!spot) {
        engine::Log::Error("Customer: no carry spot on the bodyguard; carried where it stands", this);
        return;
    }
    // A jump still running would go on moving the same transform, so it ends before a new one
    // starts.
    if (_bodyguardJump.IsActive()) _bodyguardJump.Kill();
    _bodyguardJump = {};
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    // Without a tween system the customer snaps to where the jump would end: at the spot's origin
    // with identity rotation, since glm::quat takes w first.
    if (!tweens) {
        GetTransform().SetParent(spot, false);
        GetTransform().SetLocalPosition(glm::vec3(0.0f));
        GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    engine::tween::Sequence jump = tweens->NewSequence();
    jump.Append(_jumpOnBodyguardHandSettings.CreateLocalTween(GetTransform(), glm::vec3(0.0f), spot));
    // Joined, not appended, so the turn runs during the jump and ends with it.
    jump.Join(tweens->LocalRotate(&GetObject(), glm::vec3(0.0f), _jumpOnBodyguardHandSettings.Duration));
    jump.SetTarget(GetObject().Id());
    _bodyguardJump = jump;
}

void CustomerBase::JumpOutFromBodyguardHand(float delay) {
    // On an inactive object nothing is started, so the whole drop is skipped, including the
    // LeaveBar at its end.
    if (!GetObject().ActiveInHierarchy()) return;
    StartRoutine(JumpOutRoutine(delay));
}

engine::Routine CustomerBase::JumpOutRoutine(float delay) {
    co_await engine::WaitSeconds{delay};
    // Killed before detaching; the tween works in the carry spot's local space and would pull the
    // freed customer towards a wrong position.
    if (_bodyguardJump.IsActive()) _bodyguardJump.Kill();
    _bodyguardJump = {};
    engine::Transform& t = GetTransform();
    t.SetParent(nullptr, true);
    // Back on its feet on the floor, facing the way it lay.
    const glm::vec3 p = t.Position();
    t.SetPosition({p.x, 0.0f, p.z});
    const glm::vec3 forward = t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // Keeps only the heading and drops the tilt from lying. A forward of (1, 0, 0) gives atan2(1,
    // 0), a turn of 90 degrees about the vertical axis.
    t.SetRotation(glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Only once it stands upright on the floor, so navigation starts from the corrected position.
    SetAgentEnabled(true);
    if (CharAnimatorManager* animator = AnimatorManager()) animator->SetBool(kLaying, false);
    LeaveBar(LeaveReason::Angry);
}

void CustomerBase::ReleaseHeldGlass() {
    engine::Transform* hand = _resourceHoldPoint.Get();
    if (!hand) return;
    // Copied: returning a glass to its pool takes it out of the hand's children.
    const std::vector<engine::Transform*> held(hand->Children().begin(), hand->Children().end());
    for (engine::Transform* child : held) {
        BarResourceObject* glass = child->Owner().GetComponent<BarResourceObject>();
        if (!glass || glass->GetObject().IsDestroyPending()) continue;
        // The seat drops its reference first, so it does not keep pointing at a glass that is back
        // in the pool and may be handed out again.
        if (SeatBase* seat = _selectedSeat.Get()) seat->ForgetResourceObject(glass);
        glass->AnimationHandler().CancelAnimation(false);
        glass->Transform().SetParent(nullptr, true);
        glass->ReturnToPool();
    }
}

}  // namespace barkeep
