/*
 * While enabled, listens to a group's StatUpgraded event and plays the raised upgrade's effect.
 * The subscribed group is kept apart from the configured one, so OnDisable leaves the right group
 * even if SetStatUpgradeGroup was called in between.
 */
#include "game/framework/upgrades/UpgradeSystemParticlePlayerOnUpgrade.h"

#include "engine/core/Transform.h"
#include "game/framework/effects/PlayableManager.h"

namespace barkeep {

void UpgradeSystemParticlePlayerOnUpgrade::OnEnable() {
    if (StatUpgradeGroup* group = _statUpgradeGroup.Get()) {
        subscribedGroup_ = group;
        token_ = group->StatUpgraded().Subscribe(this, &UpgradeSystemParticlePlayerOnUpgrade::HandleStatUpgraded);
    }
}

void UpgradeSystemParticlePlayerOnUpgrade::OnDisable() {
    // The token is empty when OnEnable found no group.
    if (StatUpgradeGroup* group = subscribedGroup_.Get(); group && token_) group->StatUpgraded().Unsubscribe(token_);
    token_ = {};
    subscribedGroup_ = nullptr;
}

void UpgradeSystemParticlePlayerOnUpgrade::HandleStatUpgraded(BaseStatUpgradeData* upgrade) {
    if (upgrade && !upgrade->PlayableId().empty())
        PlayableManager::PlayAtPosition(upgrade->PlayableId(), GetTransform().Position());
}

}  // namespace barkeep
