/*
 * Binds the panel to one quest at a time through an index into the quest system's list; Quest()
 * resolves that index at each use, so no quest pointer is kept. A quest begin drops the old
 * listeners, stores the new index, raises Shown and fills the widgets. Progress then leads to
 * Refresh, completion to SetClaimable, and the claim to Hidden followed by Claimed. The index and
 * the three quest tokens belong together: StopListening finds its quest through the index, so it
 * has to run before the index changes.
 */
#include "game/framework/ui/progression/UI_QuestDisplay.h"

#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/quests/QuestRewardPosition.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void UI_QuestDisplay::OnCreate() {
    // Raised before the begin subscription exists, so listeners already attached start from the
    // hidden state.
    Hidden.Invoke();
    _beginToken = QuestSystem::OnQuestBegin().Subscribe([this](const QuestStatusEventArgs& args) { OnQuestBegin(args); });
    if (engine::ui::Button* button = _previewButton.Get())
        _previewClickToken = button->OnClick().Subscribe([this] {
            // The quest is looked up at click time, so the button follows whichever quest is shown
            // and does nothing when there is none.
            if (QuestBase* quest = Quest()) quest->Preview(false);
        });
    if (engine::ui::Button* button = _claimButton.Get())
        _claimClickToken = button->OnClick().Subscribe([this] { Claim(); });
    SetClaimable(false);
}

void UI_QuestDisplay::OnDestroy() {
    QuestSystem::OnQuestBegin().Unsubscribe(_beginToken);
    StopListening();
    if (engine::ui::Button* button = _previewButton.Get()) button->OnClick().Unsubscribe(_previewClickToken);
    if (engine::ui::Button* button = _claimButton.Get()) button->OnClick().Unsubscribe(_claimClickToken);
    _fillTween.Kill();
}

// Returns null without a quest system or with an index outside the list, which includes the -1 of
// an idle display. With 5 quests, 0 to 4 resolve and 5 gives null.
QuestBase* UI_QuestDisplay::Quest() const {
    const QuestSystem* system = QuestSystem::Instance();
    if (!system || _questIndex < 0 || _questIndex >= static_cast<int>(system->Quests().size())) return nullptr;
    return system->Quests()[static_cast<size_t>(_questIndex)].get();
}

// BecameClaimable is raised on every call with true, not just on a change, and only after the flag
// and both objects are switched, so its listeners see the new state.
void UI_QuestDisplay::SetClaimable(bool claimable) {
    _claimable = claimable;
    if (engine::SceneObject* object = _claimObject.Get()) object->SetActive(claimable);
    if (engine::SceneObject* object = _displayObject.Get()) object->SetActive(!claimable);
    if (claimable) BecameClaimable.Invoke();
}

void UI_QuestDisplay::OnQuestBegin(const QuestStatusEventArgs& args) {
    // Comes before the index changes: the old tokens can only be removed from the old quest's
    // events, which are found through the old index.
    StopListening();
    _questIndex = args.QuestIndex;
    QuestBase* quest = Quest();
    if (!quest) return;
    // Shown first: a panel shown for the first time creates its labels, and creation writes their
    // designer texts.
    Shown.Invoke();
    SetClaimable(false);
    for (const auto& image : _questImages)
        if (engine::ui::Image* live = image.Get(); live && !quest->Sprite.empty()) live->SetSprite(quest->Sprite);
    // The bar jumps here, because a tween would start from the previous quest's fill.
    Refresh(false);
    _progressToken = quest->OnProgressChanged.AddListener([this] { Refresh(true); });
    // A quest that begins complete gets no completion listener; it goes straight to waiting for
    // its claim.
    if (quest->IsCompleted()) {
        SetClaimable(true);
        _claimedToken = quest->OnClaimed.AddListener([this] { OnQuestClaimed(); });
    } else {
        _completedToken = quest->OnCompleted.AddListener([this] { OnQuestCompleted(); });
    }
}

void UI_QuestDisplay::Refresh(bool animate) {
    const QuestBase* quest = Quest();
    if (!quest) return;
    if (engine::ui::Text* text = _displayText.Get()) text->SetText(quest->QuestText);
    if (engine::ui::Text* text = _progressText.Get()) text->SetText(quest->GetProgressString());
    engine::ui::Image* fill = _progressFill.Get();
    if (!fill) return;
    // Killed even ahead of a direct write, since a tween left running would overwrite the new
    // value.
    _fillTween.Kill();
    const float progress = quest->GetProgress();
    engine::tween::TweenSystem* tweens = animate ? RequireTweens("UI_QuestDisplay") : nullptr;
    if (!tweens) {
        fill->SetFillAmount(progress);
        return;
    }
    // The callbacks hold a handle instead of the raw pointer because the image may be destroyed
    // while the tween runs; writes are then skipped.
    engine::Handle<engine::ui::Image> handle(fill);
    _fillTween = tweens->To([handle] { return handle ? handle->FillAmount() : 0.0f; },
                            [handle](float value) {
                                if (engine::ui::Image* image = handle.Get()) image->SetFillAmount(value);
                            },
                            progress, _fillDuration);
    _fillTween.SetEase(_fillEase);
}

void UI_QuestDisplay::OnQuestCompleted() {
    if (QuestBase* quest = Quest()) {
        quest->OnCompleted.RemoveListener(_completedToken);
        _completedToken = {};
        SetClaimable(true);
        _claimedToken = quest->OnClaimed.AddListener([this] { OnQuestClaimed(); });
    }
}

void UI_QuestDisplay::Claim() {
    // Checked here as well as by the button's visibility, because the auto-claimer and registered
    // callers reach this method without the button.
    if (QuestBase* quest = Quest(); quest && quest->IsCompleted()) quest->Claim();
}

void UI_QuestDisplay::OnQuestClaimed() {
    // StopListening needs the index that the next line clears. Hidden comes before Claimed, so a
    // slide paused by Hidden has stopped by the time a Claimed listener reads the panel's height.
    StopListening();
    _questIndex = -1;
    _claimable = false;
    Hidden.Invoke();
    Claimed.Invoke();
}

void UI_QuestDisplay::StopListening() {
    if (QuestBase* quest = Quest()) {
        // Not all tokens are set at once: an unfinished quest has progress and completion, a
        // finished one progress and claim.
        if (_progressToken) quest->OnProgressChanged.RemoveListener(_progressToken);
        if (_completedToken) quest->OnCompleted.RemoveListener(_completedToken);
        if (_claimedToken) quest->OnClaimed.RemoveListener(_claimedToken);
    }
    _progressToken = _completedToken = _claimedToken = {};
}

void UI_QuestDisplay::OnLateUpdate() {
    if (const engine::ui::Button* button = _claimButton.Get())
        if (const auto* rect = button->GetObject().GetComponent<engine::ui::RectTransform>())
            QuestRewardPosition::WorldPosition = rect->WorldPosition();
}

struct UI_QuestDisplayFields {
    static void Describe(engine::ClassBuilder<UI_QuestDisplay>& c) {
        using D = UI_QuestDisplay;
        c.Field("_fillDuration", &D::_fillDuration, 0.1f);
        c.Field("_fillEase", &D::_fillEase, engine::EaseSpec{engine::Ease::Linear});
        c.Field("_questImages", &D::_questImages);
        c.Field("_progressFill", &D::_progressFill);
        c.Field("_displayText", &D::_displayText);
        c.Field("_progressText", &D::_progressText);
        c.Field("_displayObject", &D::_displayObject);
        c.Field("_claimObject", &D::_claimObject);
        c.Field("_claimButton", &D::_claimButton);
        c.Field("_previewButton", &D::_previewButton);
        c.Field("Shown", &D::Shown);
        c.Field("Hidden", &D::Hidden);
        c.Field("BecameClaimable", &D::BecameClaimable);
        c.Field("Claimed", &D::Claimed);
        c.Method("Claim", &D::Claim);
    }
};

namespace {
// The comma expression drops Register's result and yields true, so the registration runs as part
// of initialising this constant.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_QuestDisplay, engine::Component>("UI_QuestDisplay", &UI_QuestDisplayFields::Describe), true);
}  // namespace

}  // namespace barkeep
