#pragma once
// While enabled, plays the effect of every upgrade of its group (the upgrade's PlayableId) at
// its own position.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/upgrades/StatUpgradeGroup.h"

namespace barkeep {

class UpgradeSystemParticlePlayerOnUpgrade : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SetStatUpgradeGroup(StatUpgradeGroup* group) { _statUpgradeGroup = group; }

private:
    friend struct UpgradeClassesFields;
    void HandleStatUpgraded(BaseStatUpgradeData* upgrade);

    engine::Handle<StatUpgradeGroup> _statUpgradeGroup;
    engine::Handle<StatUpgradeGroup> subscribedGroup_;
    engine::EventToken token_;
};

}  // namespace barkeep
