/*
 * Ranks payment zones for a caller that scans them and keeps the preferred one so far, starting
 * from null.
 */
#include "game/bar/autoplay/AutoplayHiring.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/bar/assistants/HiredWorkersCounter.h"
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"

namespace barkeep::AutoplayHiring {

bool IsHiringZone(const BasicResourceObjectCollector& zone) {
    const auto* unlocker = zone.GetObject().GetComponent<ResourceCollectorObjectUnlocker>();
    return unlocker && HiredWorkersCounter::IsHiringId(unlocker->UnlockableId());
}

float ValuePerPrice(const BasicResourceObjectCollector& zone) {
    const float value = IsHiringZone(zone) ? kHireValue : 1.0f;
    // The price is raised to at least 1, which avoids dividing by zero. A hiring zone with 100
    // left scores 0.02, the same as an ordinary one with 50 left.
    return value / static_cast<float>(std::max(1, zone.RemainingValueIncludingPending()));
}

bool Prefers(const BasicResourceObjectCollector& candidate, const BasicResourceObjectCollector* best) {
    if (!best) return true;
    const float a = ValuePerPrice(candidate);
    const float b = ValuePerPrice(*best);
    if (a != b) return a > b;
    // In that tie the zone with 50 left wins; at equal prices too, the earlier best stays.
    return candidate.RemainingValueIncludingPending() < best->RemainingValueIncludingPending();
}

}  // namespace barkeep::AutoplayHiring
