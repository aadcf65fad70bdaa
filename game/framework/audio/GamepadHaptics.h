#pragma once
// The desktop haptics library: patterns as a game controller's rumble. The controller is looked
// for once, when support is first asked; without one the device has no haptics.

#include <memory>

#include "game/framework/audio/HapticsManager.h"

namespace engine::audio {
class GamepadRumble;
}

namespace barkeep {

class GamepadHaptics final : public IHapticsLibrary {
public:
    GamepadHaptics();
    ~GamepadHaptics() override;
    bool DeviceSupportsHaptics() override;
    void SetHapticsActive(bool active) override { active_ = active; }
    void PlayPreset(int preset) override;

private:
    std::unique_ptr<engine::audio::GamepadRumble> rumble_;
    bool searched_ = false;
    bool active_ = true;
};

}  // namespace barkeep
