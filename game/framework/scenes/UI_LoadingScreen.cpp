/*
 * Shows a loading screen driven by the loader's notifications. The handlers only record the target
 * progress and switch the screen on or start its removal; OnUpdate moves the bar towards that
 * target each frame while the screen is active. Removal is a routine that waits, fades the
 * background and deactivates the screen, and its handle in _disappearing lets a new load cancel
 * it.
 */
#include "game/framework/scenes/UI_LoadingScreen.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/scenes/SceneLoader.h"

namespace barkeep {

void UI_LoadingScreen::SetWidgets(engine::ui::CanvasGroup* backgroundImage, engine::ui::Image* progressFill) {
    _backgroundImage = backgroundImage;
    _progressFill = progressFill;
}

void UI_LoadingScreen::SetFill(float fill) {
    if (engine::ui::Image* image = _progressFill.Get()) {
        image->SetFillAmount(fill);
        // Read back from the image so _fillAmount matches what is displayed; without an image the
        // value is clamped to 0..1 here.
        _fillAmount = image->FillAmount();
    } else {
        _fillAmount = std::clamp(fill, 0.0f, 1.0f);
    }
}

void UI_LoadingScreen::SetBackgroundAlpha(float alpha) {
    _backgroundAlpha = alpha;
    if (engine::ui::CanvasGroup* group = _backgroundImage.Get()) group->SetAlpha(alpha);
}

void UI_LoadingScreen::OnStart() {
    _beganToken = SceneLoader::LoadingBegan().Subscribe(*this, [this] { OnLoadingBegan(); });
    _progressToken = SceneLoader::LoadingProgressChanged().Subscribe(
        *this, [this](float progress) { OnLoadingProgressChanged(progress); });
    _completedToken = SceneLoader::LoadingCompleted().Subscribe(*this, [this] { OnLoadingCompleted(); });
}

void UI_LoadingScreen::OnDestroy() {
    // The events outlive this component and the handlers capture this, so the subscriptions are
    // given back here.
    SceneLoader::LoadingBegan().Unsubscribe(_beganToken);
    SceneLoader::LoadingProgressChanged().Unsubscribe(_progressToken);
    SceneLoader::LoadingCompleted().Unsubscribe(_completedToken);
}

bool UI_LoadingScreen::IsShown() const {
    const engine::SceneObject* screen = _loadingScreen.Get();
    return screen && screen->ActiveSelf();
}

void UI_LoadingScreen::SetIsShown(bool shown) {
    if (engine::SceneObject* screen = _loadingScreen.Get()) screen->SetActive(shown);
}

void UI_LoadingScreen::OnLoadingBegan() {
    // A fade left from the previous load would keep lowering the alpha and then hide the screen in
    // the middle of the new load.
    if (_disappearing) StopRoutine(_disappearing);
    _disappearing = {};
    SetIsShown(true);
    _currentProgress = 0.0f;
    SetBackgroundAlpha(1.0f);
}

void UI_LoadingScreen::OnLoadingProgressChanged(float progress) { _currentProgress = progress; }

void UI_LoadingScreen::OnLoadingCompleted() {
    _currentProgress = 1.0f;
    if (_disappearing) StopRoutine(_disappearing);
    _disappearing = StartRoutine(Disappear());
}

void UI_LoadingScreen::OnUpdate() {
    if (!IsShown()) return;
    // A rising target is approached at _progressSpeed per second: at speed 1 and a 0.02 s frame, a
    // fill of 0.30 becomes 0.32. A target at or below the fill is taken at once, which is how the
    // bar drops to 0 when a new load begins.
    if (_currentProgress > _fillAmount) {
        SetFill(_fillAmount + _progressSpeed * engine::Time::DeltaTime());
    } else {
        SetFill(_currentProgress);
    }
}

engine::Routine UI_LoadingScreen::Disappear() {
    co_await engine::WaitSeconds{_disappearDelay};
    // With a duration of 0.3, the alpha is 0.5 at 0.15 s. A duration of 0 skips the loop, so the
    // division never sees it.
    for (float elapsed = 0.0f; elapsed < _fadeDuration; elapsed += engine::Time::DeltaTime()) {
        SetBackgroundAlpha(1.0f - elapsed / _fadeDuration);
        co_await engine::NextFrame{};
    }
    // The loop ends before computing an alpha of 0, so the last step is set explicitly.
    SetBackgroundAlpha(0.0f);
    // Emptied so that the next load does not try to stop a routine that has already ended.
    _disappearing = {};
    SetIsShown(false);
}

struct UI_LoadingScreenFields {
    static void Describe(engine::ClassBuilder<UI_LoadingScreen>& c) {
        c.Field("_loadingScreen", &UI_LoadingScreen::_loadingScreen);
        c.Field("_backgroundImage", &UI_LoadingScreen::_backgroundImage);
        c.Field("_progressFill", &UI_LoadingScreen::_progressFill);
        c.Field("_disappearDelay", &UI_LoadingScreen::_disappearDelay, 0.5f);
        c.Field("_fadeDuration", &UI_LoadingScreen::_fadeDuration, 0.3f);
        c.Field("_progressSpeed", &UI_LoadingScreen::_progressSpeed, 1.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_LoadingScreen, engine::Component>("UI_LoadingScreen", &UI_LoadingScreenFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
