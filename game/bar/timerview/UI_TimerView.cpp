/*
 * Shows a timer as a fill image inside a holder object that can be switched on and off.
 * UpdateFillAmount sets the fill at once or starts a tween kept in _sequence, and SetActiveObject
 * looks at that tween to decide whether a hide can happen now. A delayed hide is remembered in
 * _waitingToDisable and carried out by the tween's completion callback.
 */
#include "game/bar/timerview/UI_TimerView.h"

#include <algorithm>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/tweensettings/ImageFillTweenSettings.h"

namespace barkeep {

void UI_TimerView::OnStart() {
    SetDefaults();
    SetFill(0.0f);
}

void UI_TimerView::SetFill(float value) {
    if (engine::ui::Image* filler = _filler.Get()) filler->SetFillAmount(value);
}

void UI_TimerView::UpdateFillAmount(float value, bool smooth) {
    // The old tween is stopped first, so that two tweens never drive the same fill.
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = {};
    value = std::clamp(value, 0.0f, 1.0f);
    engine::ui::Image* filler = _filler.Get();
    if (!smooth || !filler) {
        SetFill(value);
        return;
    }
    ImageFillTweenSettings settings;
    settings.Duration = _fillTime;
    _sequence = settings.CreateTween(*filler, value);
    if (!_sequence.IsActive()) {  // no tween system: the fill is set at once
        SetFill(value);
        return;
    }
    // The callback holds a handle instead of this, because the view may be destroyed before the
    // tween completes.
    engine::Handle<UI_TimerView> self(this);
    _sequence.OnComplete([self] {
        UI_TimerView* view = self.Get();
        if (!view) return;
        view->_sequence = {};
        if (view->_waitingToDisable) {
            view->_waitingToDisable = false;
            if (engine::SceneObject* holder = view->_objectHolder.Get()) holder->SetActive(false);
        }
    });
}

void UI_TimerView::SetActiveObject(bool active) {
    // Hiding 0.1 s into a 0.25 s tween only sets the flag; the holder goes off in the completion
    // callback.
    if (!active && _sequence.IsPlaying()) {
        _waitingToDisable = true;
        return;
    }
    // Showing the view also cancels a hide that is still waiting.
    _waitingToDisable = false;
    if (engine::SceneObject* holder = _objectHolder.Get(); holder && holder->ActiveSelf() != active)
        holder->SetActive(active);
}

void UI_TimerView::ResetStats() { SetFill(0.0f); }

void UI_TimerView::SetDefaults() {
    if (engine::SceneObject* holder = _objectHolder.Get()) holder->SetActive(_appearByDefault);
}

// Stays true while a hide is waiting for its tween.
bool UI_TimerView::Shown() const {
    const engine::SceneObject* holder = _objectHolder.Get();
    return holder && holder->ActiveSelf();
}

float UI_TimerView::Fill() const {
    const engine::ui::Image* filler = _filler.Get();
    return filler ? filler->FillAmount() : 0.0f;
}

void UI_TimerView::Configure(bool appearByDefault, engine::SceneObject* holder, engine::ui::Image* filler,
                             float fillTime) {
    _appearByDefault = appearByDefault;
    _objectHolder = holder;
    _filler = filler;
    _fillTime = fillTime;
}

struct UI_TimerViewFields {
    static void Describe(engine::ClassBuilder<UI_TimerView>& c) {
        c.Field("_appearByDefault", &UI_TimerView::_appearByDefault, false);
        c.Field("_objectHolder", &UI_TimerView::_objectHolder);
        c.Field("_filler", &UI_TimerView::_filler);
        c.Field("_fillTime", &UI_TimerView::_fillTime, 0.25f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<UI_TimerView, engine::Component>("UI_TimerView", &UI_TimerViewFields::Describe), true);
}  // namespace

}  // namespace barkeep
