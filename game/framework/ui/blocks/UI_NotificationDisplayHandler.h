#pragma once
// Finds notification displays by name and shows the "missing resource" warning of payment
// zones: the resource's icon and _resourceMissingFormat with "{0}" replaced by the resource's
// display name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/ui/blocks/UI_NotificationDisplay.h"

namespace barkeep {

class Resource;

struct NamedDisplayEntry {
    std::string Name;
    engine::Handle<UI_NotificationDisplay> Display;
};

class UI_NotificationDisplayHandler : public engine::Component {
public:
    // The first entry whose name equals id exactly; false (display left null) when none does.
    bool TryFindNotification(std::string_view id, UI_NotificationDisplay*& display) const;
    void ShowNotification(const std::string& id);
    void HideNotification(const std::string& id);
    void ShowResourceMissingWarning(const Resource* resource);
    void HideResourceMissingWarning();

    void SetNamedDisplays(std::vector<NamedDisplayEntry> entries) { _namedDisplays = std::move(entries); }
    void SetResourceMissingNotification(UI_NotificationDisplay* display) { _resourceMissingNotification = display; }
    const std::string& ResourceMissingFormat() const { return _resourceMissingFormat; }

private:
    friend struct UiBlocksFields;
    std::vector<NamedDisplayEntry> _namedDisplays;
    engine::Handle<UI_NotificationDisplay> _resourceMissingNotification;
    std::string _resourceMissingFormat = "Not Enough {0}";
};

}  // namespace barkeep
