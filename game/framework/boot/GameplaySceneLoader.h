#pragma once
// When it starts (in the first game scene), asks the level manager to load the level played last.

#include "engine/core/Component.h"

namespace barkeep {

class GameplaySceneLoader : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace barkeep
