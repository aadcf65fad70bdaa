/*
 * Picks the autoplay player's next fight target in two passes, angry customers first and broken
 * tables second, and writes the point to walk to into target; on None, target is left untouched.
 */
#include "game/bar/autoplay/AutoplayFights.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/TableBase.h"

namespace barkeep {

namespace {
// Height is ignored, so distances are measured on the floor plane.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

AutoplayFights::Choice AutoplayFights::Choose(const BarManager& bar, const glm::vec3& here, glm::vec3& target) {
    const CustomerBase* nearest = nullptr;
    // Starting at the reach makes it the limit: a customer exactly 9 away fails the strict
    // comparison.
    float best = kSlapReach;
    for (const auto& handle : bar.AngryCustomers()) {
        const CustomerBase* c = handle.Get();
        if (!c || !c->IsAngry() || c->AllKickReceived() || !c->KickZoneOn() || c->HasBodyguard()) continue;
        const float d = FlatDistance(here, c->GetTransform().Position());
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    if (nearest) {
        target = nearest->GetTransform().Position();
        return Choice::Slap;
    }
    const TableBase* broken = nullptr;
    for (const auto& handle : bar.Tables()) {
        const TableBase* t = handle.Get();
        if (!t || !t->NeedsRepair()) continue;
        const float d = FlatDistance(here, t->TriggerPoint());
        // Repairs have no reach limit: best still holds 9 here, so the first broken table is taken
        // even at 20, and later ones must be nearer.
        if (!broken || d < best) {
            best = d;
            broken = t;
        }
    }
    if (broken) {
        target = broken->TriggerPoint();
        return Choice::Repair;
    }
    return Choice::None;
}

}  // namespace barkeep
