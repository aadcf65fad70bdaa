#pragma once
// When created, tells the world's tween system to reserve room for the settings' numbers of
// tweens and sequences. Without settings, or without a tween system in the world, it logs an
// error and changes nothing; negative numbers count as 0.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/framework/boot/GameSettings.h"

namespace barkeep {

class GameSettingsInitializer : public engine::Component {
public:
    void OnCreate() override;

    void SetSettings(engine::Handle<GameSettings> settings) { _settings = settings; }

private:
    friend struct GameSettingsInitializerFields;
    engine::Handle<GameSettings> _settings;
};

}  // namespace barkeep
