/*
 * Decides whether standing on an upgrade pad beats saving for a payment zone. Choose refreshes its
 * list of pads on a timer, scores the affordable ones by gain per money, and compares the winner
 * with the cheapest open zone. A successful Choose stores the pad and its level, which KeepsBuying
 * and Target then read, so those two have meaning only after it returned true.
 */
#include "game/bar/autoplay/AutoplayUpgrades.h"

#include <algorithm>
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/ShapeColliders.h"
#include "game/bar/autoplay/AutoplayQuests.h"
#include "game/bar/upgrades/UpgradeStandPad.h"
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/upgrades/BaseStatUpgradeData.h"
#include "game/framework/upgrades/IStatUpgradeAgent.h"

namespace barkeep {

namespace {
// What a payment zone is worth next to an upgrade's relative gain: a table, machine or room
// adds about a third to what the bar can earn.
constexpr double kZoneValue = 0.3;
constexpr float kScanInterval = 1.0f;

// Accepts null, so a handle whose pad is gone can be passed straight in. The agent is checked
// before its level is asked for, and callers rely on a usable pad having an agent.
bool IsUsable(const UpgradeStandPad* pad) {
    return pad && pad->GetObject().ActiveInHierarchy() && pad->Enabled() && pad->Agent() &&
           !pad->Agent()->IsMaxLevel();
}

// Relative gain per unit of money of the pad's next level; 0 when it cannot be bought.
double Score(const UpgradeStandPad& pad) {
    const BaseStatUpgradeData* upgrade = pad.Upgrade();
    const std::optional<Price> price = pad.Agent()->NextUpgradePrice();
    if (!upgrade || !price) return 0.0;
    const int index = upgrade->CurrentUpgradeIndex();
    const double current = upgrade->ValueAt(index);
    const double next = upgrade->ValueAt(index + 1);
    // Every stat the stand sells is better higher; from a base of 0 any level is a full gain.
    const double gain = current > 0.0 ? next / current - 1.0 : 1.0;
    // A stat going from 2.0 to 2.5 for 50 money scores 0.25 / 50 = 0.005. The floor of 1 keeps a
    // free level from dividing by zero.
    return gain / std::max(1, price->Amount());
}
}  // namespace

bool AutoplayUpgrades::Choose(engine::World& world, float deltaTime,
                              const std::vector<engine::Handle<BasicResourceObjectCollector>>& zones) {
    scanTimer_ -= deltaTime;
    // The timer starts at zero, so the first call with any elapsed time scans at once; later calls
    // reuse the handles for about a second.
    if (scanTimer_ <= 0.0f) {
        scanTimer_ = kScanInterval;
        std::vector<UpgradeStandPad*> found;
        world.FindAll(found);
        pads_.assign(found.begin(), found.end());
    }
    UpgradeStandPad* best = nullptr;
    double bestScore = 0.0;
    const std::string questUpgrade = AutoplayQuests::QuestUpgradeId();
    bool forQuest = false;
    for (const auto& handle : pads_) {
        UpgradeStandPad* pad = handle.Get();
        if (!IsUsable(pad) || !pad->Agent()->CanAffordUpgrade() || !AutoplayQuests::MayUpgrade(pad->Agent()->Id()))
            continue;
        if (!questUpgrade.empty() && pad->Agent()->Id() == questUpgrade) {  // the quest's upgrade comes first
            // Leaving the loop here keeps bestScore from earlier pads, so it does not describe
            // this pad; forQuest makes the zone comparison below skip it.
            best = pad;
            forQuest = true;
            break;
        }
        const double score = Score(*pad);
        // Strictly greater than a start of 0, so a pad without a gain is not chosen, and the first
        // of two equal pads wins.
        if (score > bestScore) {
            bestScore = score;
            best = pad;
        }
    }
    if (!best) return false;
    int cheapestZone = 0;
    for (const auto& handle : zones) {
        const BasicResourceObjectCollector* zone = handle.Get();
        if (!zone || !zone->GetObject().ActiveInHierarchy() || !zone->Enabled() || zone->IsCollectedIncludingPending())
            continue;
        const int asked = zone->RemainingValueIncludingPending();
        // Zero means no zone seen yet. The amount still owed counts, not the full price, so a
        // partly paid zone becomes harder to beat.
        if (cheapestZone == 0 || asked < cheapestZone) cheapestZone = asked;
    }
    // With 100 still owed the bar is 0.3 / 100 = 0.003, which a score of 0.005 passes; with 50
    // owed it is 0.006 and the upgrade waits.
    if (!forQuest && cheapestZone > 0 && bestScore < kZoneValue / cheapestZone) return false;
    chosen_ = engine::Handle<UpgradeStandPad>(best);
    chosenLevel_ = best->Agent()->CurrentUpgradeLevel();
    return true;
}

bool AutoplayUpgrades::KeepsBuying() const {
    const UpgradeStandPad* pad = chosen_.Get();
    // A completed purchase raises the level, which ends the stay and lets the next choice be made
    // afresh.
    return IsUsable(pad) && pad->Agent()->CurrentUpgradeLevel() == chosenLevel_ && pad->Agent()->CanAffordUpgrade();
}

glm::vec3 AutoplayUpgrades::Target() const {
    const UpgradeStandPad* pad = chosen_.Get();
    if (!pad) return glm::vec3(0.0f);
    const engine::Transform& t = pad->GetTransform();
    // The box centre is in the pad's local space, so it is scaled, then rotated, then moved to the
    // pad's position.
    if (const auto* box = pad->GetObject().GetComponent<engine::BoxCollider>())
        return t.Position() + t.Rotation() * (box->Center() * t.LossyScale());
    return t.Position();
}

}  // namespace barkeep
