/*
 * Routes pattern requests to one library shared by the whole process. The switch lives beside it,
 * so a value set before any library is installed is kept and handed over on installation.
 */
#include "game/framework/audio/HapticsManager.h"

#include <optional>

namespace barkeep {
namespace {

struct HapticsState {
    std::shared_ptr<IHapticsLibrary> library;
    std::optional<bool> hapticsSupported;  // read once per library
    bool enabled = true;
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void HapticsManager::InstallLibrary(std::shared_ptr<IHapticsLibrary> library) {
    HapticsState& s = State();
    s.library = std::move(library);
    // The cached answer describes the previous device; kept, it would decide for the new library
    // without asking it.
    s.hapticsSupported.reset();
    if (s.library) s.library->SetHapticsActive(s.enabled);
}

void HapticsManager::Haptic(HapticType type) {
    HapticsState& s = State();
    if (!s.library || type == HapticType::None) return;
    if (!s.hapticsSupported) s.hapticsSupported = s.library->DeviceSupportsHaptics();
    if (*s.hapticsSupported) s.library->PlayPreset(static_cast<int>(type));
}

void HapticsManager::SetHapticsEnabled(bool enabled) {
    HapticsState& s = State();
    s.enabled = enabled;
    if (s.library) s.library->SetHapticsActive(enabled);
}

bool HapticsManager::HapticsEnabled() { return State().enabled; }

}  // namespace barkeep
