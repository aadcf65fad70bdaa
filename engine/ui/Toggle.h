#pragma once
// An on/off switch. Clicking it while interactable flips it. SetIsOn raises onValueChanged when the
// state changes; SetIsOnWithoutNotify changes it silently. The optional graphic (a check mark) is
// enabled exactly while the toggle is on.

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

    Graphic* CheckGraphic() const;
    void SetCheckGraphic(Graphic* g);

    void OnPointerClick(const PointerEvent& e) override;

private:
    void ShowState();

    Event<bool> onValueChanged_;
    Handle<Graphic> graphic_;
    bool isOn_ = true;
};

}  // namespace engine::ui
