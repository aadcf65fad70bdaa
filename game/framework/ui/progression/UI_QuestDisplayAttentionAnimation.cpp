/*
 * Moves a panel by driving one reusable tween from 0 to 1 and turning its value into a world
 * height. OnStart builds the tween paused; after that the display's events steer it:
 * BecameClaimable runs PlayTween, Hidden pauses, Shown runs ResetTween. PlayTween records the rest
 * position and both end heights, SetProgress blends between them, and ResetTween writes the rest
 * back. Those three listeners follow the enabled state, while the Claimed listener lasts from
 * OnStart to OnDestroy.
 */
#include "game/framework/ui/progression/UI_QuestDisplayAttentionAnimation.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/tweensettings/TweenAccess.h"
#include "game/framework/ui/progression/UI_QuestDisplay.h"
#include "game/framework/ui/progression/UI_QuestDisplayCompanions.h"

namespace barkeep {

namespace {
// The world height of an object: its rectangle's pivot for UI elements, else its transform.
float HeightOf(const engine::SceneObject& object) {
    if (const auto* rect = object.GetComponent<engine::ui::RectTransform>()) return rect->WorldPosition().y;
    return object.GetTransform().Position().y;
}
}  // namespace

void UI_QuestDisplayAttentionAnimation::OnStart() {
    UI_QuestDisplay* display = _questDisplay.Get();
    if (!display) return;
    // Kept apart from Subscribe, so disabling this component does not stop the particles from
    // playing on a claim.
    _claimedToken = display->Claimed.AddListener([this] { PlayParticles(); });
    if (engine::tween::TweenSystem* tweens = RequireTweens("UI_QuestDisplayAttentionAnimation")) {
        // The tween runs over a plain 0 to 1 instead of heights, so each slide can have new end
        // points without a new tween. Auto-kill is off because Restart needs the tween after it
        // has finished, and the pause keeps it still until a quest is claimable.
        _completeTween = tweens->To([this] { return _progress; }, [this](float value) { SetProgress(value); }, 1.0f,
                                    _moveDuration);
        _completeTween.SetDelay(_delay).SetEase(_moveEase).SetAutoKill(false);
        _completeTween.Pause();
    }
    // Set only once the tween has been set up. An OnEnable that runs earlier skips Subscribe, and
    // the block below makes up for it.
    _started = true;
    if (IsActiveAndEnabled()) {
        Subscribe();
        if (display->IsClaimable()) PlayTween();  // a quest already claimable when the HUD came
    }
}

void UI_QuestDisplayAttentionAnimation::OnEnable() {
    if (_started) Subscribe();
}

void UI_QuestDisplayAttentionAnimation::OnDisable() { Unsubscribe(); }

void UI_QuestDisplayAttentionAnimation::OnDestroy() {
    Unsubscribe();
    if (UI_QuestDisplay* display = _questDisplay.Get()) display->Claimed.RemoveListener(_claimedToken);
    _claimedToken = {};
    _completeTween.Kill();
}

void UI_QuestDisplayAttentionAnimation::Subscribe() {
    UI_QuestDisplay* display = _questDisplay.Get();
    // A set token means the three listeners are already attached; a second round would overwrite
    // the tokens and leave the first listeners impossible to remove.
    if (!display || _claimableToken) return;
    _claimableToken = display->BecameClaimable.AddListener([this] { PlayTween(); });
    // Pauses without rewinding, so the panel keeps its height and the particles of a claim can
    // start from there.
    _hiddenToken = display->Hidden.AddListener([this] { _completeTween.Pause(); });
    _shownToken = display->Shown.AddListener([this] { ResetTween(); });
}

void UI_QuestDisplayAttentionAnimation::Unsubscribe() {
    if (UI_QuestDisplay* display = _questDisplay.Get()) {
        display->BecameClaimable.RemoveListener(_claimableToken);
        display->Hidden.RemoveListener(_hiddenToken);
        display->Shown.RemoveListener(_shownToken);
    }
    _claimableToken = _hiddenToken = _shownToken = {};
}

// Does nothing unless both the panel and the target exist, so the heights read below are real
// ones.
void UI_QuestDisplayAttentionAnimation::PlayTween() {
    const engine::SceneObject* target = _targetPoint.Get();
    if (!_animatedTransform.Get() || !target) return;
    // Heights are taken as the slide begins, from the rest position: the screen may have been
    // resized since the last one.
    ResetTween();
    // The rest is read as the slide begins, not at start: before the first layout a rectangle's
    // position is not final yet, and writing that back would pin the panel to its anchor.
    if (const engine::SceneObject* animated = _animatedTransform.Get()) {
        const auto* rect = animated->GetComponent<engine::ui::RectTransform>();
        // The rest is stored in the panel's own space, anchored or local, while the slide works in
        // world heights. ResetTween writes it back in that same space, so the rest stays relative
        // to the parent.
        _restPosition = rect ? glm::vec3(rect->AnchoredPosition(), 0.0f) : animated->GetTransform().LocalPosition();
        _moved = true;
    }
    // Read after the reset, so the slide starts from the rest height and not from where an earlier
    // slide ended.
    _fromY = AnimatedHeight();
    _toY = HeightOf(*target);
    _completeTween.Restart();
}

void UI_QuestDisplayAttentionAnimation::ResetTween() {
    _completeTween.Rewind();
    // The tween's getter reads this value, so it goes back to the start together with the tween.
    _progress = 0.0f;
    engine::SceneObject* animated = _animatedTransform.Get();
    if (!animated || !_moved) return;  // never slid: nothing to put back
    _moved = false;
    if (auto* rect = animated->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(_restPosition));
    else animated->GetTransform().SetLocalPosition(_restPosition);
}

void UI_QuestDisplayAttentionAnimation::SetProgress(float progress) {
    _progress = progress;
    engine::SceneObject* animated = _animatedTransform.Get();
    if (!animated || _completeTween.Elapsed() <= 0.0f) return;  // a rewind writes nothing: the rest is set directly
    // The blend is not clamped, which lets an overshooting ease such as OutBack pass the target
    // and return. From 100 to 300, a progress of 0.5 gives 200, 1.1 gives 320, and 1 ends at 300.
    const float y = _fromY + (_toY - _fromY) * progress;
    if (auto* rect = animated->GetComponent<engine::ui::RectTransform>()) {
        // The current position is read on each step and only y is replaced, so sideways movement
        // from elsewhere is kept.
        glm::vec3 at = rect->WorldPosition();
        at.y = y;
        rect->SetWorldPosition(at);
    } else {
        glm::vec3 at = animated->GetTransform().Position();
        at.y = y;
        animated->GetTransform().SetPosition(at);
    }
}

float UI_QuestDisplayAttentionAnimation::AnimatedHeight() const {
    const engine::SceneObject* animated = _animatedTransform.Get();
    return animated ? HeightOf(*animated) : 0.0f;
}

void UI_QuestDisplayAttentionAnimation::PlayParticles() {
    UI_QuestCompletionParticles* particles = _completionParticles.Get();
    if (!particles) return;
    engine::Transform& transform = particles->GetTransform();
    glm::vec3 at = transform.Position();
    // Lifts the particles' own object to the panel's height, leaving x and z alone. Play uses this
    // transform when it has no playable point of its own, so the move has to come first.
    at.y = AnimatedHeight();
    transform.SetPosition(at);
    particles->Play();
}

struct UI_QuestDisplayAttentionAnimationFields {
    static void Describe(engine::ClassBuilder<UI_QuestDisplayAttentionAnimation>& c) {
        using A = UI_QuestDisplayAttentionAnimation;
        c.Field("_questDisplay", &A::_questDisplay);
        c.Field("_completionParticles", &A::_completionParticles);
        c.Field("_animatedTransform", &A::_animatedTransform);
        c.Field("_targetPoint", &A::_targetPoint);
        // These three defaults equal the member initialisers in the header; a change to one
        // belongs in both places.
        c.Field("_delay", &A::_delay, 0.5f);
        c.Field("_moveDuration", &A::_moveDuration, 0.4f);
        c.Field("_moveEase", &A::_moveEase, engine::EaseSpec{engine::Ease::OutBack});
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_QuestDisplayAttentionAnimation, engine::Component>(
         "UI_QuestDisplayAttentionAnimation", &UI_QuestDisplayAttentionAnimationFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
