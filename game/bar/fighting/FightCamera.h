#pragma once
// The hook for the attention camera's shot of the first fight of the game. The first customer
// that reaches a fighting spot raises ShotRequested once (the fight-tutorial flag keeps it from
// ever being raised again, also after a restart); the attention camera subscribes to it and
// queues its shot of `target` with the settings.

#include <glm/vec3.hpp>

#include "engine/core/Event.h"

namespace barkeep {

struct AttentionShotSettings {
    float HoldSeconds = 2.0f;      // how long the camera stays on the target
    float TransitionSeconds = 0.6f;  // the move there and back
};

class FightCamera {
public:
    static engine::Event<const glm::vec3&, const AttentionShotSettings&>& ShotRequested();
};

}  // namespace barkeep
