/*
 * Small components that hang on the quest display's events and hold little state of their own. The
 * animator turns Shown and Hidden into scale tweens, while the auto-claimer and the hint each
 * start a countdown on BecameClaimable and run it down in OnUpdate. The auto-claimer ends its
 * countdown by calling the display's Claim, which has its own completion check. The hint's
 * countdown ends with an object being shown, and Shown or Hidden cancels it. Particles and reward
 * position stand apart: one plays an effect on request, the other writes a shared position each
 * late update.
 */
#include "game/framework/ui/progression/UI_QuestDisplayCompanions.h"

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/quests/QuestRewardPosition.h"
#include "game/framework/quests/QuestSystem.h"

namespace barkeep {

void UI_QuestCompletionParticles::Play() {
    // Without a playable point the effect plays at this component's own position, which the
    // attention animation sets just before calling Play. An empty id plays nothing.
    const engine::SceneObject* point = _playablePoint.Get();
    if (_playableId.empty()) return;
    PlayableManager::PlayAtPosition(_playableId, point ? point->GetTransform().Position() : GetTransform().Position());
}

void UI_QuestDisplayAnimator::OnCreate() {
    // The parent starts inactive, and OnShown is what turns it on.
    if (engine::SceneObject* parent = _questParentObject.Get()) parent->SetActive(false);
}

void UI_QuestDisplayAnimator::OnEnable() {
    if (UI_QuestDisplay* display = _questDisplay.Get()) {
        _shownToken = display->Shown.AddListener([this] { OnShown(); });
        _hiddenToken = display->Hidden.AddListener([this] { OnHidden(); });
    }
}

void UI_QuestDisplayAnimator::OnDisable() {
    if (UI_QuestDisplay* display = _questDisplay.Get()) {
        display->Shown.RemoveListener(_shownToken);
        display->Hidden.RemoveListener(_hiddenToken);
    }
}

void UI_QuestDisplayAnimator::OnDestroy() { _tween.Kill(); }

void UI_QuestDisplayAnimator::OnShown() {
    // The parent is activated before the scale starts, so the growth from zero can be seen.
    if (engine::SceneObject* parent = _questParentObject.Get()) parent->SetActive(true);
    // Stops a scale-down still under way, which would otherwise compete for the same scale and
    // switch the parent off at its end.
    _tween.Kill();
    if (engine::SceneObject* animated = _animatedTransform.Get()) {
        // Each show grows from zero, even when it interrupts a scale-down halfway.
        animated->GetTransform().SetLocalScale(glm::vec3(0.0f));
        _tween = _scaleUpSettings.CreateTween(animated->GetTransform());
    }
}

void UI_QuestDisplayAnimator::OnHidden() {
    _tween.Kill();
    engine::SceneObject* animated = _animatedTransform.Get();
    // Copied into a local handle so that the completion callback captures the handle and not this
    // component; the object is then looked up again when the tween ends.
    engine::Handle<engine::SceneObject> parent = _questParentObject;
    // With nothing to scale there is no tween to wait for, so the parent is hidden at once.
    if (!animated) {
        if (engine::SceneObject* live = parent.Get()) live->SetActive(false);
        return;
    }
    _tween = _scaleDownSettings.CreateTween(animated->GetTransform());
    // The parent is switched off only at the end; doing it at once would hide the shrinking panel.
    _tween.OnComplete([parent] {
        if (engine::SceneObject* live = parent.Get()) live->SetActive(false);
    });
}

void UI_QuestDisplay_AutoClaimer::OnStart() {
    UI_QuestDisplay* display = _questDisplay.Get();
    if (!display) return;
    _claimedToken = display->Claimed.AddListener([this] {
        if (UI_QuestCompletionParticles* particles = _completionParticles.Get()) particles->Play();
    });
    // Sets the full delay each time, so a repeated event restarts the countdown.
    _claimableToken = display->BecameClaimable.AddListener([this] { _timer = _delay; });
    // Covers a display that turned claimable before this component began to listen.
    if (display->IsClaimable()) _timer = _delay;
}

void UI_QuestDisplay_AutoClaimer::OnUpdate() {
    // A negative timer means idle. A delay of 0 still counts as armed and claims on the next
    // update, while a negative delay would never claim.
    if (_timer < 0.0f) return;
    _timer -= engine::Time::DeltaTime();
    // With a delay of 0.5 and frames of 0.2 seconds the timer goes 0.3, 0.1, -0.1, so the claim
    // comes on the third update.
    if (_timer > 0.0f) return;
    // Goes back to idle before the claim, because Claim can raise events that arm the timer again
    // for a following quest; resetting afterwards would wipe that out.
    _timer = -1.0f;
    if (UI_QuestDisplay* display = _questDisplay.Get()) display->Claim();
}

void UI_QuestDisplay_AutoClaimer::OnDestroy() {
    if (UI_QuestDisplay* display = _questDisplay.Get()) {
        display->Claimed.RemoveListener(_claimedToken);
        display->BecameClaimable.RemoveListener(_claimableToken);
    }
}

void UI_QuestHintDisplay::OnCreate() {
    // A display set by content wins; otherwise the one on the same object is used.
    if (!_questDisplay) _questDisplay = GetObject().GetComponent<UI_QuestDisplay>();
    Hide();
    if (UI_QuestDisplay* display = _questDisplay.Get()) {
        // For a quest that begins already complete, the display raises Shown before
        // BecameClaimable. This Hide therefore clears the old wait first and does not cancel the
        // new one.
        _shownToken = display->Shown.AddListener([this] { Hide(); });
        _hiddenToken = display->Hidden.AddListener([this] { Hide(); });
        _claimableToken = display->BecameClaimable.AddListener([this] {
            _waiting = true;
            // A timer of 0 makes the hint appear on the next update. For a later quest with a
            // delay of 3 and frames of 0.5 seconds, it appears on the sixth.
            _hintShowTimer = QuestSystem::CurrentIndex() == 0 ? 0.0f : _hintShowDelay;
        });
    }
}

// Clears the wait as well as the object; with the flag left set, the next OnUpdate could show the
// hint again.
void UI_QuestHintDisplay::Hide() {
    _waiting = false;
    if (engine::SceneObject* hint = _hintObject.Get()) hint->SetActive(false);
}

void UI_QuestHintDisplay::OnUpdate() {
    if (!_waiting) return;
    _hintShowTimer -= engine::Time::DeltaTime();
    // Runs on every update while waiting, so the hint stays on once the timer has passed zero,
    // until Hide ends the wait.
    if (engine::SceneObject* hint = _hintObject.Get()) hint->SetActive(_hintShowTimer <= 0.0f);
}

void UI_QuestHintDisplay::OnDestroy() {
    if (UI_QuestDisplay* display = _questDisplay.Get()) {
        display->Shown.RemoveListener(_shownToken);
        display->Hidden.RemoveListener(_hiddenToken);
        display->BecameClaimable.RemoveListener(_claimableToken);
    }
}

void QuestRewardPositionSetter::OnLateUpdate() {
    // The quest display writes this same shared value in its own OnLateUpdate, so where both are
    // active the later writer in a frame decides the origin.
    if (const auto* rect = GetObject().GetComponent<engine::ui::RectTransform>())
        QuestRewardPosition::WorldPosition = rect->WorldPosition();
    else QuestRewardPosition::WorldPosition = GetTransform().Position();
}

// Holds the descriptions of several components in one struct, which those with private fields name
// as a friend.
struct UI_QuestDisplayCompanionsFields {
    static void Particles(engine::ClassBuilder<UI_QuestCompletionParticles>& c) {
        c.Field("_playableId", &UI_QuestCompletionParticles::_playableId);
        c.Field("_playablePoint", &UI_QuestCompletionParticles::_playablePoint);
        c.Method("Play", &UI_QuestCompletionParticles::Play);
    }
    static void Animator(engine::ClassBuilder<UI_QuestDisplayAnimator>& c) {
        c.Field("_questParentObject", &UI_QuestDisplayAnimator::_questParentObject);
        c.Field("_animatedTransform", &UI_QuestDisplayAnimator::_animatedTransform);
        c.Field("_questDisplay", &UI_QuestDisplayAnimator::_questDisplay);
        c.Field("_scaleUpSettings", &UI_QuestDisplayAnimator::_scaleUpSettings);
        c.Field("_scaleDownSettings", &UI_QuestDisplayAnimator::_scaleDownSettings);
    }
    static void AutoClaimer(engine::ClassBuilder<UI_QuestDisplay_AutoClaimer>& c) {
        c.Field("_questDisplay", &UI_QuestDisplay_AutoClaimer::_questDisplay);
        c.Field("_completionParticles", &UI_QuestDisplay_AutoClaimer::_completionParticles);
        c.Field("_delay", &UI_QuestDisplay_AutoClaimer::_delay, 0.5f);
    }
    static void Hint(engine::ClassBuilder<UI_QuestHintDisplay>& c) {
        c.Field("_hintShowDelay", &UI_QuestHintDisplay::_hintShowDelay, 3.0f);
        c.Field("_hintObject", &UI_QuestHintDisplay::_hintObject);
        c.Field("_questDisplay", &UI_QuestHintDisplay::_questDisplay);
    }
};

namespace {
// The comma chain runs the five registrations from first to last and then yields true. The
// position setter has no fields to describe, hence its empty callback.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_QuestCompletionParticles, engine::Component>("UI_QuestCompletionParticles",
                                                                      &UI_QuestDisplayCompanionsFields::Particles),
     engine::Register<UI_QuestDisplayAnimator, engine::Component>("UI_QuestDisplayAnimator",
                                                                  &UI_QuestDisplayCompanionsFields::Animator),
     engine::Register<UI_QuestDisplay_AutoClaimer, engine::Component>("UI_QuestDisplay_AutoClaimer",
                                                                      &UI_QuestDisplayCompanionsFields::AutoClaimer),
     engine::Register<UI_QuestHintDisplay, engine::Component>("UI_QuestHintDisplay",
                                                              &UI_QuestDisplayCompanionsFields::Hint),
     engine::Register<QuestRewardPositionSetter, engine::Component>("QuestRewardPositionSetter",
                                                                    [](engine::ClassBuilder<QuestRewardPositionSetter>&) {}),
     true);
}  // namespace

}  // namespace barkeep
