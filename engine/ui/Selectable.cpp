/*
 * Derives the target graphic's tint from current state: setters and callbacks store their change
 * first, then end in ApplyTint, which puts the disabled colour ahead of pressed and normal.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Graphic* Selectable::TargetGraphic() const { return target_.Get(); }

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Drops a press in progress, so turning the flag back on does not bring back the pressed
    // colour.
    if (!v) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::EffectOn(GetObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The replaced graphic returns to white, since ApplyTint will no longer reach it.
    if (Graphic* old = target_.Get(); old && old != g) old->SetTint(engine::Color::White());
    target_ = g;
    ApplyTint();
}

void Selectable::SetColors(const SelectableColors& c) {
    colors_ = c;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // A press on a widget that is not interactable is not recorded.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = target_.Get();
    if (!g) return;
    if (!IsInteractable()) {
        g->SetTint(colors_.disabled);
    } else {
        g->SetTint(pressed_ ? colors_.pressed : colors_.normal);
    }
}

}  // namespace engine::ui
