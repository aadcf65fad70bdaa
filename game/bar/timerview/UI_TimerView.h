#pragma once
// A radial or bar timer (fights show the progress of the kicks that end them). The fill is held
// in 0..1; a smooth update tweens it over _fillTime. A hide asked for while a fill tween plays
// waits for that tween to end.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace barkeep {

class UI_TimerView : public engine::Component {
public:
    void OnStart() override;

    void SetActiveObject(bool active);
    void UpdateFillAmount(float value, bool smooth);
    void ResetStats();
    void SetDefaults();

    bool Shown() const;
    float Fill() const;
    bool WaitingToDisable() const { return _waitingToDisable; }

    void Configure(bool appearByDefault, engine::SceneObject* holder, engine::ui::Image* filler, float fillTime);

private:
    friend struct UI_TimerViewFields;
    void SetFill(float value);

    bool _appearByDefault = false;
    engine::Handle<engine::SceneObject> _objectHolder;
    engine::Handle<engine::ui::Image> _filler;
    float _fillTime = 0.25f;
    engine::tween::Tween _sequence;
    bool _waitingToDisable = false;
};

}  // namespace barkeep
