// The customer's patience: the count, the urgency it gives assistants and the anger colour.

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/render/PrimitiveCharacter.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/CustomerKickerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

namespace {
// Advances a customer's patience in stages and turns it into an anger value from 0 to 1.
// StartStressing opens the gate, Stressing moves the timers frame by frame and calls
// CompleteStressing at the end, and ResetStressStats closes the gate and clears them. The colour
// is changed directly by the count, or over time by TweenAngriness.
constexpr float kCalmDownSeconds = 1.5f;
}  // namespace

// Every frame: the calm period, then the grace (spent once per customer), then the visible count.
void CustomerBase::Stressing() {
    if (!_isStressing) return;
    const float dt = engine::Time::DeltaTime();
    if (_preStressPrepareTimer <= _preStressPrepareTime) {
        _preStressPrepareTimer += dt;
        return;
    }
    if (_extraTimeForStressingTimer < _extraTimeForStressing.Value()) {
        _extraTimeForStressingTimer += dt;
        return;
    }
    if (_stressingTimer <= _stressingTime) {
        _stressingTimer += dt;
        // With a stressing time of 10 seconds, 4 seconds on the timer give an anger of 0.4. A zero
        // time goes straight to full anger.
        SetAngriness(_stressingTime > 0.0f ? _stressingTimer / _stressingTime : 1.0f);
        return;
    }
    CompleteStressing();
}

void CustomerBase::StartStressing() { _isStressing = true; }

void CustomerBase::CancelStressing(bool missStressMaterialReset) { ResetStressStats(false, missStressMaterialReset); }

void CustomerBase::ResetStressStats(bool isFullAngry, bool missStressMaterialReset) {
    // Does nothing when no count is running, so the calm-down fade cannot start on a customer that
    // was not stressing.
    if (!_isStressing) return;
    _isStressing = false;
    _preStressPrepareTimer = 0.0f;
    _stressingTimer = 0.0f;
    if (!isFullAngry && !missStressMaterialReset) TweenAngriness(0.0f, kCalmDownSeconds);
}

// Share of the calm period and visible count already used. With 5 and 15 seconds, timers at 5 and
// 5 give 10 / 20 = 0.5. At or above the limiter the score falls to 0.
float CustomerBase::GetNeedabilityScore() const {
    if (!_isStressing) return 0.0f;
    const float total = _preStressPrepareTime + _stressingTime;
    if (total <= 0.0f) return 0.0f;
    const float x = (_preStressPrepareTimer + _stressingTimer) / total;
    return x >= _needabilityScoreLimiter ? 0.0f : x;
}

void CustomerBase::SetAngriness(float value) {
    // The last frame can carry the timer past its limit, so the ratio may slightly exceed 1.
    _angriness = std::clamp(value, 0.0f, 1.0f);
    if (engine::render::PrimitiveCharacter* look = _skinnedMeshRenderer.Get()) look->SetAngriness(_angriness);
}

void CustomerBase::TweenAngriness(float value, float seconds) {
    // One fade at a time; two running together would overwrite each other's value.
    if (_angrinessTween.IsActive()) _angrinessTween.Kill();
    _angrinessTween = {};
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (!tweens || seconds <= 0.0f) {
        SetAngriness(value);
        return;
    }
    engine::Handle<CustomerBase> self(this);
    _angrinessTween = tweens->To([self] { return self ? self.Get()->_angriness : 0.0f; },
                                 [self](float v) {
                                     if (CustomerBase* c = self.Get()) c->SetAngriness(v);
                                 },
                                 value, seconds);
    _angrinessTween.SetTarget(GetObject().Id());
}

}  // namespace barkeep
