#pragma once
// Shows its notification display while the stack holder is at capacity, placed at
// _maxCapacityAlertLocalPositionOffset + (0, top object height, 0), following the top of the
// stack as it changes; hides it below capacity. Without a display the alert is written to the
// log.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/carrying/INotificationDisplay.h"

namespace barkeep {

class ResourceStackHolder;

class UI_ResourceStackHolderCapacityDisplay : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    void Configure(INotificationDisplay* display, ResourceStackHolder* holder, const glm::vec3& offset);
    bool IsShowing() const { return _showing; }

private:
    friend struct CarrierFields;
    void HandleCapacityReachedChanged();
    void HandleObjectCountChanged();
    void PlaceAlert();

    engine::Handle<INotificationDisplay> _notificationDisplay;
    engine::Handle<ResourceStackHolder> _stackHolder;
    glm::vec3 _maxCapacityAlertLocalPositionOffset{0.0f};
    engine::EventToken _reachedToken;
    engine::EventToken _countToken;
    bool _showing = false;
};

}  // namespace barkeep
