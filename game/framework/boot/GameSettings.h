#pragma once
// Up-front room of the tweening library: the numbers of simple tweens and of sequences it
// reserves when the game starts (GameSettingsInitializer).

#include "engine/core/Asset.h"

namespace barkeep {

class GameSettings : public engine::Asset {
public:
    int TweensCapacity = 512;
    int SequencesCapacity = 128;
};

}  // namespace barkeep
