/*
 * Shows an alert above a resource stack while it is full and keeps it level with the top object.
 * The holder's full-state event decides between showing and hiding, while its count event only
 * moves an alert that is already due. Both handlers read the state from the holder afresh, since
 * the events carry no data. Without a display, the full state is written to the log instead.
 */
#include "game/framework/carrying/UI_ResourceStackHolderCapacityDisplay.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/carrying/ResourceStackHolder.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void UI_ResourceStackHolderCapacityDisplay::Configure(INotificationDisplay* display, ResourceStackHolder* holder,
                                                      const glm::vec3& offset) {
    _notificationDisplay = display;
    _stackHolder = holder;
    _maxCapacityAlertLocalPositionOffset = offset;
}

void UI_ResourceStackHolderCapacityDisplay::OnStart() {
    ResourceStackHolder* holder = _stackHolder.Get();
    if (!holder) {
        engine::Log::Error("UI_ResourceStackHolderCapacityDisplay: no stack holder is set", this);
        return;
    }
    _reachedToken = holder->CapacityReachedChanged.Subscribe([this] { HandleCapacityReachedChanged(); });
    _countToken = holder->ObjectCountChanged.Subscribe([this] { HandleObjectCountChanged(); });
}

void UI_ResourceStackHolderCapacityDisplay::OnDestroy() {
    // The holder may be destroyed first; its events go with it, so there is nothing left to
    // unsubscribe from.
    if (ResourceStackHolder* holder = _stackHolder.Get()) {
        holder->CapacityReachedChanged.Unsubscribe(_reachedToken);
        holder->ObjectCountChanged.Unsubscribe(_countToken);
    }
}

void UI_ResourceStackHolderCapacityDisplay::PlaceAlert() {
    ResourceStackHolder* holder = _stackHolder.Get();
    INotificationDisplay* display = _notificationDisplay.Get();
    if (!holder || !display) return;
    // Only the height follows the stack; x and z come from the offset alone. An offset of (0, 0.5,
    // 0) with the top object at height 1.2 places the alert at (0, 1.7, 0).
    display->Place(_maxCapacityAlertLocalPositionOffset + glm::vec3(0.0f, holder->TopObjectPosition().y, 0.0f));
}

void UI_ResourceStackHolderCapacityDisplay::HandleCapacityReachedChanged() {
    ResourceStackHolder* holder = _stackHolder.Get();
    if (!holder) return;
    INotificationDisplay* display = _notificationDisplay.Get();
    _showing = holder->IsMaxCapacity();
    if (_showing) {
        // Placed before it is shown, so the alert does not appear for a moment at its previous
        // height.
        PlaceAlert();
        if (display) display->Show();
        else
            VaskelLogger::LogMessage("stack full: " + std::to_string(holder->ObjectCount()) + " objects", this);
    } else if (display) {
        display->Hide();
    }
}

// Needed because the full-state event is silent while the stack stays full: with a capacity of 4,
// going from 5 to 6 objects changes the height but not the state. When the stack has just become
// full, this repeats the placement made a moment earlier, with the same result.
void UI_ResourceStackHolderCapacityDisplay::HandleObjectCountChanged() {
    ResourceStackHolder* holder = _stackHolder.Get();
    if (holder && holder->IsMaxCapacity()) PlaceAlert();
}

}  // namespace barkeep
