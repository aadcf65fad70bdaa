/*
 * Pointer and scripted clicks share one path that checks interactability.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (IsInteractable()) onClick_.Raise();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine::ui
