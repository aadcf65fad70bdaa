/*
 * Both setters end in ShowState before anyone is told, so a listener of SetIsOn already finds IsOn
 * and the graphic in the new state; a click goes through SetIsOn and therefore notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

Graphic* Toggle::CheckGraphic() const { return graphic_.Get(); }

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    onValueChanged_.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetCheckGraphic(Graphic* g) {
    graphic_ = g;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine::ui
