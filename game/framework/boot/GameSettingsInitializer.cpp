/*
 * Passes two numbers from a settings asset to the current tween system at creation, and registers
 * both classes so that content can supply the numbers. A settings handle that gives nothing is
 * reported before the tween system is looked up, so when both are absent only the first error
 * appears.
 */
#include "game/framework/boot/GameSettingsInitializer.h"

#include <algorithm>

#include "engine/serialize/ClassRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void GameSettingsInitializer::OnCreate() {
    const GameSettings* settings = _settings.Get();
    if (!settings) {
        VaskelLogger::LogError("GameSettingsInitializer has no GameSettings; tween capacities are left as they are", this);
        return;
    }
    engine::tween::TweenSystem* tweens = engine::tween::TweenSystem::Current();
    if (!tweens) {
        VaskelLogger::LogError("GameSettingsInitializer: no tween system is installed; tween capacities are not set", this);
        return;
    }
    // Clamping comes before the cast because a negative int turned into size_t would become a huge
    // capacity: -1 becomes 0 here, while 512 stays 512.
    tweens->SetCapacity(static_cast<size_t>(std::max(settings->TweensCapacity, 0)),
                        static_cast<size_t>(std::max(settings->SequencesCapacity, 0)));
}

// The header names this struct as a friend, which lets it take the address of the private
// _settings.
struct GameSettingsInitializerFields {
    static void Describe(engine::ClassBuilder<GameSettingsInitializer>& c) {
        c.Field("_settings", &GameSettingsInitializer::_settings);
    }
};

namespace {
void DescribeGameSettings(engine::ClassBuilder<GameSettings>& c) {
    // The defaults repeat the member initialisers in GameSettings, so change both places together.
    c.Field("TweensCapacity", &GameSettings::TweensCapacity, 512);
    c.Field("SequencesCapacity", &GameSettings::SequencesCapacity, 128);
}

[[maybe_unused]] const bool kRegistered =
    (engine::Register<GameSettings, engine::Asset>("GameSettings", &DescribeGameSettings),
     engine::Register<GameSettingsInitializer, engine::Component>("GameSettingsInitializer",
                                                                  &GameSettingsInitializerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
