/*
 * Looks for the controller on the first support query and remembers the outcome, even a failed
 * one; until a query finds one, PlayPreset does nothing.
 */
#include "game/framework/audio/GamepadHaptics.h"

#include "engine/audio/GamepadRumble.h"

namespace barkeep {

GamepadHaptics::GamepadHaptics() = default;
GamepadHaptics::~GamepadHaptics() = default;

bool GamepadHaptics::DeviceSupportsHaptics() {
    if (!searched_) {
        searched_ = true;
        rumble_ = engine::audio::GamepadRumble::Open();
    }
    return rumble_ != nullptr;
}

void GamepadHaptics::PlayPreset(int preset) {
    if (active_ && rumble_) rumble_->Play(preset);
}

}  // namespace barkeep
