/*
 * Switches the alert object on and off; a missing object is logged when switching but simply
 * counts as not shown when asked.
 */
#include "game/bar/customers/CustomerAlertBox.h"

#include "engine/core/Log.h"

namespace barkeep {

void CustomerAlertBox::SetActiveAlertBox(bool active) {
    engine::SceneObject* box = _alertbox.Get();
    if (!box) {
        engine::Log::Error("CustomerAlertBox: no alert box object is set", this);
        return;
    }
    box->SetActive(active);
}

bool CustomerAlertBox::IsShown() const {
    const engine::SceneObject* box = _alertbox.Get();
    return box && box->ActiveSelf();
}

}  // namespace barkeep
