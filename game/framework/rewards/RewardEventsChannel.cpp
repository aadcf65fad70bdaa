/*
 * Passes reward announcements from their senders to subscribers through one event shared by the
 * whole program.
 */
#include "game/framework/rewards/RewardEventsChannel.h"

namespace barkeep {

engine::Event<const ResourceRewardEventData&>& RewardEventsChannel::ResourceRewardReceived() {
    // Created at the first call, so it exists whenever someone subscribes or raises.
    static engine::Event<const ResourceRewardEventData&> event;
    return event;
}

void RewardEventsChannel::RaiseResourceRewardReceivedEvent(const ResourceRewardEventData& eventData) {
    ResourceRewardReceived().Raise(eventData);
}

}  // namespace barkeep
