/*
 * Turns the pickups reported by a picker into reward events. While enabled it listens to one
 * picker; each report with a kind and a positive value is given a world point, projected to the
 * canvas and raised on RewardEventsChannel. Disabling ends the subscription.
 */
#include "game/framework/rewards/PickupRewardAnnouncer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/ui/CanvasScreenPoint.h"
#include "game/framework/rewards/RewardEventsChannel.h"

namespace barkeep {

void PickupRewardAnnouncer::OnEnable() {
    CollectableResourceObjectPicker* picker = _picker.Get();
    // The picker found here is not written back to _picker, so the lookup is repeated at each
    // enable.
    if (!picker) picker = GetObject().GetComponent<CollectableResourceObjectPicker>();
    if (!picker) {
        engine::Log::Error("PickupRewardAnnouncer: no CollectableResourceObjectPicker is set or on this object", this);
        return;
    }
    // Kept apart from _picker, which Configure can replace while this is enabled; the token has to
    // go back to the picker that issued it.
    _subscribed = picker;
    _token = picker->CollectedHere().Subscribe(*this, [this](barkeep::Resource* kind, int value) {
        OnCollected(kind, value);
    });
}

void PickupRewardAnnouncer::OnDisable() {
    if (CollectableResourceObjectPicker* picker = _subscribed.Get()) picker->CollectedHere().Unsubscribe(_token);
    _subscribed = {};
}

void PickupRewardAnnouncer::OnCollected(barkeep::Resource* kind, int value) {
    if (!kind || value <= 0) return;
    const engine::Transform* anchor = _anchor.Get();
    // The offset is added along the world axes and does not turn with the anchor: an anchor at (2,
    // 0, 3) with the default offset gives (2, 1, 3).
    const glm::vec3 world = (anchor ? anchor->Position() : GetTransform().Position()) + _worldOffset;
    const std::optional<glm::vec3> screen = WorldToCanvasScreenPoint(GetWorld(), world);
    if (!screen) return;
    RewardEventsChannel::RaiseResourceRewardReceivedEvent(ResourceRewardEventData(kind, value, *screen));
}

struct PickupRewardAnnouncerFields {
    static void Describe(engine::ClassBuilder<PickupRewardAnnouncer>& c) {
        c.Field("_picker", &PickupRewardAnnouncer::_picker);
        c.Field("_anchor", &PickupRewardAnnouncer::_anchor);
        c.Field("_worldOffset", &PickupRewardAnnouncer::_worldOffset, glm::vec3(0.0f, 1.0f, 0.0f));
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<PickupRewardAnnouncer, engine::Component>("PickupRewardAnnouncer",
                                                                &PickupRewardAnnouncerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
