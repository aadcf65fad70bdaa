#pragma once
// The boot scene's one component until the publisher SDK starts its services there: when it
// starts, it loads the first game scene (build index 1) in place of the boot scene.

#include "engine/core/Component.h"

namespace barkeep {

class BootLoader : public engine::Component {
public:
    static constexpr int FIRST_GAME_SCENE_INDEX = 1;
    void OnStart() override;
};

}  // namespace barkeep
