#include "game/bar/fighting/FightCamera.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

engine::Event<const glm::vec3&, const AttentionShotSettings&>& FightCamera::ShotRequested() {
    static engine::Event<const glm::vec3&, const AttentionShotSettings&> event;
    return event;
}

BARKEEP_REGISTER_RECORD(AttentionShotSettings) {
    AttentionShotSettings d;
    c.Field("HoldSeconds", &AttentionShotSettings::HoldSeconds, d.HoldSeconds);
    c.Field("TransitionSeconds", &AttentionShotSettings::TransitionSeconds, d.TransitionSeconds);
}

}  // namespace barkeep
