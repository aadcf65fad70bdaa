#pragma once
// Haptic patterns played with sounds. The patterns are the haptics library's presets; a type's
// number is the preset number, passed through unchanged. The library is installed by the host:
// on the desktop a game controller's rumble (GamepadHaptics), in tests a recorder; without one
// nothing is supported and every request is ignored.
//
// Whether the device supports haptics is read once, when a pattern is first asked for after the
// library was installed. The global switch (the vibration setting) goes to the library, which
// decides whether a pattern is felt; Haptic still reaches it while the switch is off.

#include <memory>

namespace barkeep {

class IHapticsLibrary {
public:
    virtual ~IHapticsLibrary() = default;
    virtual bool DeviceSupportsHaptics() = 0;
    virtual void SetHapticsActive(bool active) = 0;
    virtual void PlayPreset(int preset) = 0;
};

class HapticsManager {
public:
    enum class HapticType {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        RigidImpact = 7,
        SoftImpact = 8,
        None = 9,  // plays nothing
    };

    // Replaces the library (nullptr: none); the support flag is read again on next use and the
    // current switch is handed to the new library.
    static void InstallLibrary(std::shared_ptr<IHapticsLibrary> library);

    static void Haptic(HapticType type);
    static void SelectionHaptic() { Haptic(HapticType::Selection); }
    static void SuccessHaptic() { Haptic(HapticType::Success); }
    static void WarningHaptic() { Haptic(HapticType::Warning); }
    static void FailureHaptic() { Haptic(HapticType::Failure); }
    static void LightImpactHaptic() { Haptic(HapticType::LightImpact); }
    static void MediumImpactHaptic() { Haptic(HapticType::MediumImpact); }
    static void HeavyImpactHaptic() { Haptic(HapticType::HeavyImpact); }
    static void RigidImpactHaptic() { Haptic(HapticType::RigidImpact); }
    static void SoftImpactHaptic() { Haptic(HapticType::SoftImpact); }

    static void SetHapticsEnabled(bool enabled);
    static bool HapticsEnabled();
};

}  // namespace barkeep
