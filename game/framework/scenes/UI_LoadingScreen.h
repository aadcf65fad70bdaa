#pragma once
// The loading screen's state and timings, driven by the scene loader's notifications:
//   LoadingBegan: the screen is shown, the target progress is 0 and the background alpha 1;
//   LoadingProgressChanged(p): the target progress is p;
//   every frame while shown: a fill below the target grows by `_progressSpeed` x frame time,
//     otherwise the fill is set to the target (the fill stays within [0, 1]);
//   LoadingCompleted: the target is 1; after `_disappearDelay` seconds the background fades to
//     alpha 0 over `_fadeDuration` seconds, then the screen is hidden.
// Shown means `_loadingScreen` is active. The fill is the fill amount of `_progressFill` (an image
// with a fill method) and the alpha that of `_backgroundImage` (the screen's alpha group); each is
// also kept here, so the screen works with either widget missing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace barkeep {

class UI_LoadingScreen : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool IsShown() const;
    void SetIsShown(bool shown);

    float CurrentProgress() const { return _currentProgress; }
    float FillAmount() const { return _fillAmount; }
    float BackgroundAlpha() const { return _backgroundAlpha; }

    // Designer data, also settable from code.
    void SetLoadingScreen(engine::Handle<engine::SceneObject> screen) { _loadingScreen = screen; }
    void SetWidgets(engine::ui::CanvasGroup* backgroundImage, engine::ui::Image* progressFill);
    void SetTimings(float disappearDelay, float fadeDuration, float progressSpeed) {
        _disappearDelay = disappearDelay;
        _fadeDuration = fadeDuration;
        _progressSpeed = progressSpeed;
    }

private:
    friend struct UI_LoadingScreenFields;
    void OnLoadingBegan();
    void OnLoadingProgressChanged(float progress);
    void OnLoadingCompleted();
    engine::Routine Disappear();
    void SetFill(float fill);
    void SetBackgroundAlpha(float alpha);

    engine::Handle<engine::SceneObject> _loadingScreen;
    engine::Handle<engine::ui::CanvasGroup> _backgroundImage;
    engine::Handle<engine::ui::Image> _progressFill;
    float _disappearDelay = 0.5f;
    float _fadeDuration = 0.3f;
    float _progressSpeed = 1.0f;
    float _currentProgress = 0.0f;
    float _fillAmount = 0.0f;
    float _backgroundAlpha = 1.0f;
    engine::RoutineHandle _disappearing;
    engine::EventToken _beganToken, _progressToken, _completedToken;
};

}  // namespace barkeep
