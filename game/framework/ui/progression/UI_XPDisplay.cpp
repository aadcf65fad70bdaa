/*
 * Shows the player's level, the XP text and a bar whose length is set by an inset: the filler's
 * width delta is the negative inset, so 0 is the longest bar and larger values shorten it. XP and
 * level events both lead to Refresh, which works out the strings and the inset from the current XP
 * state and hands the inset to ApplyInset. OnStart has to measure the filler's parent before the
 * first Refresh, because that width is the inset of an empty bar. Until then the events are only
 * passed on.
 */
#include "game/framework/ui/progression/UI_XPDisplay.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/formatting/TextFormat.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/progression/XPManager.h"
#include "game/framework/tweensettings/TweenAccess.h"

namespace barkeep {

void UI_XPDisplay::OnStart() {
    // Measured once, here; later refreshes scale the inset by this stored width.
    if (const engine::ui::RectTransform* parent = _progressFillerParent.Get()) _minLevelProgress = parent->Size().x;
    else VaskelLogger::LogError("UI_XPDisplay: no progress filler parent is set", this);
    // Drawn without animation, as the text tweens are created only below.
    Refresh(false);
    // Makes a tween reusable: without auto-kill it outlives its first run, and the pause keeps it
    // from playing as soon as it is created.
    auto paused = [](engine::tween::Tween tween) {
        tween.SetAutoKill(false);
        tween.Pause();
        return tween;
    };
    if (engine::ui::Text* text = _progressText.Get()) _progressPunch = paused(_progressTextScaleSettings.CreateTween(text->GetTransform()));
    if (engine::ui::Text* text = _levelText.Get()) _levelPunch = paused(_levelTextScaleSettings.CreateTween(text->GetTransform()));
    // From here on events may refresh the display; before this the width and the tweens are not
    // ready.
    _started = true;
}

void UI_XPDisplay::OnEnable() {
    _xpToken = XPManager::XpChanged().Subscribe(this, &UI_XPDisplay::OnXpChanged);
    _levelToken = XPManager::LevelChanged().Subscribe(this, &UI_XPDisplay::OnLevelChanged);
}

void UI_XPDisplay::OnDisable() {
    XPManager::XpChanged().Unsubscribe(_xpToken);
    XPManager::LevelChanged().Unsubscribe(_levelToken);
    _xpToken = {};
    _levelToken = {};
}

void UI_XPDisplay::OnDestroy() {
    _levelPunch.Kill();
    _progressPunch.Kill();
    _fillTween.Kill();
}

void UI_XPDisplay::OnXpChanged() {
    // Listeners run before the refresh, so they still find the old text and bar. The event is
    // passed on even before OnStart has run.
    _xpChangeEvent.Invoke();
    if (_started) Refresh(true);
}

void UI_XPDisplay::OnLevelChanged() {
    _levelChangeEvent.Invoke();
    if (_started) Refresh(true);
}

void UI_XPDisplay::Refresh(bool animate) {
    const bool last = XPManager::IsLastLevel();
    // True when the active level number is below the XP level, for example level 3 with XP level
    // 5. The instance check comes first, so the active level is not asked for without a level
    // manager.
    const bool mapBehind = _showMaxIfCurrentLevelIsLessThanMax && LevelManager::HasInstance() &&
                           LevelManager::GetActiveLevel() < XPManager::CurrentLevel();
    std::string progress;
    // Used directly as an inset and not as a fraction, so 0 here would mean a full bar.
    float inset = _maxLevelProgress;
    if (last || mapBehind) {
        progress = _maxLevelText;
    } else {
        const barkeep::Resource* resource = XPManager::XpResource();
        const int balance = resource ? resource->Amount() : 0;
        const LevelData* current = XPManager::GetCurrentLevelData();
        const LevelData* next = XPManager::GetNextLevelData();
        const int from = current ? current->XpThreshold : 0;
        // Without next-level data the span becomes 0, which the fraction below treats as full
        // instead of dividing by zero.
        const int to = next ? next->XpThreshold : from;
        progress = TextFormat::Format(_xpDisplayFormatString, balance, to);
        const float span = static_cast<float>(to - from);
        // With thresholds 100 and 300 and a balance of 150, the fraction is 50 / 200 = 0.25. The
        // clamp keeps a balance outside the level's range from giving a negative inset or one
        // wider than the parent.
        const float fraction = span > 0.0f ? std::clamp(static_cast<float>(balance - from) / span, 0.0f, 1.0f) : 1.0f;
        // Turns the filled part into the empty part: at 0.25 and a parent width of 400 the inset
        // is 300.
        inset = (1.0f - fraction) * _minLevelProgress;
    }
    // Compared with the text on screen, so a second event that brings the same values changes
    // nothing here.
    if (engine::ui::Text* text = _progressText.Get(); text && text->GetText() != progress) {
        text->SetText(progress);
        if (animate && !last) _levelPunch.Restart();
    }
    const std::string level = std::to_string(XPManager::CurrentLevel());
    if (engine::ui::Text* text = _levelText.Get(); text && text->GetText() != level) {
        text->SetText(level);
        if (animate) _progressPunch.Restart();
    }
    ApplyInset(inset, animate);
}

void UI_XPDisplay::ApplyInset(float inset, bool animate) {
    // Recorded before the filler check, so the target is kept even when there is no bar to draw.
    _targetInset = inset;
    engine::ui::RectTransform* filler = _progressFiller.Get();
    if (!filler) return;
    // Killed before the size is read: the new tween then starts from wherever the bar stands, and
    // no older tween goes on writing the width.
    _fillTween.Kill();
    const glm::vec2 size = filler->SizeDelta();
    if (!animate) {
        filler->SetSizeDelta({-inset, size.y});
        return;
    }
    engine::tween::TweenSystem* tweens = RequireTweens("UI_XPDisplay");
    // Without a tween system the bar still reaches its value, in one step.
    if (!tweens) {
        filler->SetSizeDelta({-inset, size.y});
        return;
    }
    // A smaller inset is a longer bar: the bar grows quickly and shrinks (a new level) slowly.
    const float duration = inset < -size.x ? _fillIncreaseDuration : _fillDecreaseDuration;
    engine::Handle<engine::ui::RectTransform> handle(filler);
    _fillTween = tweens->To(
        [handle] { return handle ? -handle->SizeDelta().x : 0.0f; },
        [handle](float value) {
            // The height is read again on each step, so a change made to it during the tween is
            // kept.
            if (engine::ui::RectTransform* rect = handle.Get()) rect->SetSizeDelta({-value, rect->SizeDelta().y});
        },
        inset, duration);
}

struct UI_XPDisplayFields {
    static void Describe(engine::ClassBuilder<UI_XPDisplay>& c) {
        using D = UI_XPDisplay;
        // The struct gives each setting the name under which it is registered, with a default
        // where one is passed.
        c.Field("_fillIncreaseDuration", &D::_fillIncreaseDuration, 0.1f);
        c.Field("_fillDecreaseDuration", &D::_fillDecreaseDuration, 0.25f);
        c.Field("_levelTextScaleSettings", &D::_levelTextScaleSettings);
        c.Field("_progressTextScaleSettings", &D::_progressTextScaleSettings);
        c.Field("_progressText", &D::_progressText);
        c.Field("_levelText", &D::_levelText);
        c.Field("_progressFillerParent", &D::_progressFillerParent);
        c.Field("_progressFiller", &D::_progressFiller);
        c.Field("_xpDisplayFormatString", &D::_xpDisplayFormatString, std::string("{0}/{1}"));
        c.Field("_showMaxIfCurrentLevelIsLessThanMax", &D::_showMaxIfCurrentLevelIsLessThanMax, true);
        c.Field("_maxLevelProgress", &D::_maxLevelProgress);
        c.Field("_maxLevelText", &D::_maxLevelText, std::string("MAX"));
        c.Field("_xpChangeEvent", &D::_xpChangeEvent);
        c.Field("_levelChangeEvent", &D::_levelChangeEvent);
    }
};

namespace {
// Runs the registration while this constant is initialised; the value itself is not needed, hence
// maybe_unused.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_XPDisplay, engine::Component>("UI_XPDisplay", &UI_XPDisplayFields::Describe), true);
}  // namespace

}  // namespace barkeep
