#pragma once
// The carriers standing in a zone, in order of entry, and the choice among them. Zones follow
// their trigger: a carrier that enters is appended (no duplicate test); one that leaves is told
// ActionOnExitTrigger and one occurrence removed; one that leaves without being listed (it
// entered while the zone was disabled) is ignored. Carriers destroyed while inside are skipped.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/framework/carrying/ResourceCarrierBase.h"

namespace barkeep {

class CarrierZoneMembers {
public:
    // The object's carrier is appended; false when it has none.
    bool Enter(engine::SceneObject* object);
    // The object's listed carrier is told it left and removed; false when it was not listed.
    bool Exit(engine::SceneObject* object);

    bool Empty() const;
    const std::vector<engine::Handle<ResourceCarrierBase>>& List() const { return _carriers; }
    void Clear() { _carriers.clear(); }

    // Walks in order of entry keeping a best (starting as the first); a later carrier replaces it
    // when it meets the condition and the best does not, or its Priority is strictly higher. The
    // best is returned only if it meets the condition. The condition is tested as the walk goes
    // (a condition with a reaction, such as telling a full carrier, may react more than once).
    template <class Condition>
    ResourceCarrierBase* FindHighestPriorityResourceCarrier(Condition condition) const {
        ResourceCarrierBase* best = nullptr;
        for (const auto& h : _carriers) {
            ResourceCarrierBase* carrier = h.Get();
            if (!carrier) continue;
            if (!best) {
                best = carrier;
                continue;
            }
            if (condition(*carrier) && (!condition(*best) || carrier->Priority() > best->Priority())) best = carrier;
        }
        return best && condition(*best) ? best : nullptr;
    }

    // The live carriers ordered by Priority descending, equal priorities in order of entry, into
    // `ordered` (cleared first; its storage is reused).
    void ByPriorityDescending(std::vector<ResourceCarrierBase*>& ordered) const;

private:
    std::vector<engine::Handle<ResourceCarrierBase>> _carriers;
};

}  // namespace barkeep
