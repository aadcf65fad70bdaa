#pragma once
// The process-wide announcement of granted rewards. Whoever grants a reward adds it to the wallet
// itself and then raises ResourceRewardReceived here; the channel only announces it (the fly-in
// of icons to the wallet display listens).

#include "engine/core/Event.h"
#include "game/framework/rewards/ResourceRewardEventData.h"

namespace barkeep {

class RewardEventsChannel {
public:
    static engine::Event<const ResourceRewardEventData&>& ResourceRewardReceived();
    static void RaiseResourceRewardReceivedEvent(const ResourceRewardEventData& eventData);
};

}  // namespace barkeep
