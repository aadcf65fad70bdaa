/*
 * Routes show and hide requests to notification displays, found either by a linear search of
 * _namedDisplays or through the separate resource missing handle. A request for an unknown name
 * does nothing and logs nothing, while showing the missing resource warning logs an error when its
 * display or the resource is absent.
 */
#include "game/framework/ui/blocks/UI_NotificationDisplayHandler.h"

#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/ui/blocks/ReplaceArgument.h"

namespace barkeep {

bool UI_NotificationDisplayHandler::TryFindNotification(std::string_view id, UI_NotificationDisplay*& display) const {
    display = nullptr;
    for (const NamedDisplayEntry& entry : _namedDisplays) {
        if (entry.Name != id) continue;
        display = entry.Display.Get();
        // The search ends at the first matching name even if its handle is empty, so a later entry
        // with the same name is not tried.
        return display != nullptr;
    }
    return false;
}

void UI_NotificationDisplayHandler::ShowNotification(const std::string& id) {
    UI_NotificationDisplay* display = nullptr;
    if (TryFindNotification(id, display)) display->Show();
}

void UI_NotificationDisplayHandler::HideNotification(const std::string& id) {
    UI_NotificationDisplay* display = nullptr;
    if (TryFindNotification(id, display)) display->Hide();
}

void UI_NotificationDisplayHandler::ShowResourceMissingWarning(const Resource* resource) {
    UI_NotificationDisplay* display = _resourceMissingNotification.Get();
    if (!display) {
        VaskelLogger::LogError("UI_NotificationDisplayHandler: no resource missing notification is set", this);
        return;
    }
    if (!resource) {
        VaskelLogger::LogError("UI_NotificationDisplayHandler: no resource given for the missing warning", this);
        return;
    }
    // A display name of "Wood" gives "Not Enough Wood" with the default format. Content is set
    // before Show, whose start callback applies it again.
    display->SetSprite(resource->Icon()).SetText(ReplaceFirstArgument(_resourceMissingFormat, resource->DisplayName()));
    display->Show();
}

void UI_NotificationDisplayHandler::HideResourceMissingWarning() {
    if (UI_NotificationDisplay* display = _resourceMissingNotification.Get()) display->Hide();
}

}  // namespace barkeep
