#pragma once
// The attention camera's shot of the first fight of the game. The first customer that reaches a
// fighting spot raises ShotRequested once (the fight-tutorial flag keeps it from ever being
// raised again, also after a restart). FightCameraShot, placed in the level, answers it: it moves
// its own object to the fight and queues its shot of that object on the attention camera.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/framework/attention/AttentionCameraSettings.h"

namespace barkeep {

struct AttentionShotSettings {
    float HoldSeconds = 2.0f;      // how long the camera stays on the target
    float TransitionSeconds = 0.6f;  // the move there and back (the camera brain's blend)
};

class FightCamera {
public:
    static engine::Event<const glm::vec3&, const AttentionShotSettings&>& ShotRequested();
};

// Shows a requested fight: the shot keeps `_attentionCameraSettings` (the offsets), targets this
// object placed at the fight and holds for the request's HoldSeconds.
class FightCameraShot : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    AttentionCameraSettings& Settings() { return _attentionCameraSettings; }

private:
    friend struct FightCameraShotFields;
    void OnShotRequested(const glm::vec3& target, const AttentionShotSettings& settings);

    AttentionCameraSettings _attentionCameraSettings;
    engine::EventToken _token;
};

}  // namespace barkeep
