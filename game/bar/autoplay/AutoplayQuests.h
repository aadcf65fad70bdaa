#pragma once
// What the autoplay player does with the quest chain: it claims the current quest as soon as it
// is complete (as a player taps the claim button), prefers the payment zone the quest pointer
// marks and the stat upgrade an upgrade quest asks for, and walks to the pointer's target when
// the bar has nothing else for it. Restricted to the quest target (SetPayOnlyQuestTarget), it
// pays no zone and buys no upgrade but the ones the quest asks for: the way a new player who only
// follows the pointer buys.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace barkeep {

class AutoplayQuests {
public:
    // Claims the current quest when it has begun and is complete.
    static void ClaimCompleted();
    // The pointer's target position, when there is one.
    static bool PointerTarget(glm::vec3& position);
    // The pointer marks this zone object.
    static bool IsQuestTarget(const engine::SceneObject& zone);
    // Whether the player may pay the zone on this object (always, unless restricted).
    static bool MayPay(const engine::SceneObject& zone);
    // The stat upgrade the current quest asks for (begun, not yet complete), or empty.
    static std::string QuestUpgradeId();
    // Whether the player may buy this upgrade (always, unless restricted).
    static bool MayUpgrade(const std::string& upgradeId);

    static void SetPayOnlyQuestTarget(bool restricted);
    static bool PayOnlyQuestTarget();
};

}  // namespace barkeep
