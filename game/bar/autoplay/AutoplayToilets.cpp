/*
 * Finds the nearest toilet job for the autoplay player: a cleaning zone to stand in, or line money
 * to pick up. Both searches walk the bar's toilets complexes, skip what is missing or needs
 * nothing, and keep the candidate nearest on the floor plane. The target is written only when
 * something is found, so a caller must check the result before using it.
 */
#include "game/bar/autoplay/AutoplayToilets.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/Queue.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/bar/toilets/Toilet.h"
#include "game/bar/toilets/ToiletsComplex.h"
#include "game/framework/stacks/ResourceStacks.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep::autoplay_toilets {

namespace {
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

bool DirtyToilet(const BarManager& bar, const engine::SceneObject& player, const glm::vec3& here, glm::vec3& target) {
    if (!player.GetComponent<RepairmanBase>()) return false;
    float nearest = 1e9f;
    for (const auto& complex : bar.ToiletsComplexes()) {
        if (!complex) continue;
        for (const auto& h : complex->Toilets()) {
            const Toilet* toilet = h.Get();
            const SimpleTrigger* zone = toilet ? toilet->CleaningZone() : nullptr;
            // An occupied toilet is passed over even when it is dirty, and so is a disabled one.
            if (!zone || toilet->HasCustomer() || !toilet->IsDirty() || !toilet->IsActiveAndEnabled()) continue;
            const glm::vec3 p = zone->GetTransform().Position();
            if (const float d = FlatDistance(here, p); d < nearest) {
                nearest = d;
                // Only x and z come from the zone; the height stays the player's own.
                target = {p.x, here.y, p.z};
            }
        }
    }
    // The starting distance doubles as the sign that no toilet was accepted.
    return nearest < 1e9f;
}

bool LineMoney(const BarManager& bar, const glm::vec3& here, glm::vec3& target) {
    float nearest = 1e9f;
    for (const auto& complex : bar.ToiletsComplexes()) {
        const Queue* line = complex ? complex->GetQueue() : nullptr;
        const MultiColumnResourceStack* money = line ? line->MoneyStack() : nullptr;
        // A missing complex, line or stack all arrive here as null.
        if (!money || money->ObjectCount() == 0) continue;
        const glm::vec3 p = money->GetTransform().Position();
        if (const float d = FlatDistance(here, p); d < nearest) {
            nearest = d;
            target = {p.x, here.y, p.z};
        }
    }
    return nearest < 1e9f;
}

}  // namespace barkeep::autoplay_toilets
