#pragma once
// Announces what the picker on this object collects as rewards on RewardEventsChannel, at the
// screen point of the pickup (the anchor's position, or this object's, through the main camera),
// so the collected kinds' icons fly from there into their wallet displays. The wallet itself is
// credited by the picker; this only shows it. Nothing is announced when no main camera sees the
// point.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"

namespace barkeep {

class PickupRewardAnnouncer : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Configure(CollectableResourceObjectPicker* picker, engine::Transform* anchor, const glm::vec3& offset) {
        _picker = picker;
        _anchor = anchor;
        _worldOffset = offset;
    }

private:
    friend struct PickupRewardAnnouncerFields;
    void OnCollected(barkeep::Resource* kind, int value);

    engine::Handle<CollectableResourceObjectPicker> _picker;  // none: the picker on this object
    engine::TransformRef _anchor;                             // none: this object
    glm::vec3 _worldOffset{0.0f, 1.0f, 0.0f};

    engine::Handle<CollectableResourceObjectPicker> _subscribed;
    engine::EventToken _token;
};

}  // namespace barkeep
