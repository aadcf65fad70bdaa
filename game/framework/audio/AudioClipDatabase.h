#pragma once
// The designer's sound effects: one entry per clip id with its clip (a content path, decoded once
// when the audio manager is made), volume, pitch, routing and haptic pattern, and the rising pitch
// of quick repeats.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/framework/audio/HapticsManager.h"

namespace barkeep {

struct AudioClipData {
    std::string Key;
    std::string Clip;  // content path of the sound file
    float DefaultVolume = 0.0f;
    float DefaultPitch = 0.0f;
    bool IsSpatial = false;
    HapticsManager::HapticType HapticType = HapticsManager::HapticType::Selection;
    bool ModifyPitchOnPlay = false;
    float PitchStep = 0.1f;
    float PitchResetTime = 1.0f;
    float MinPitchValue = 1.0f;
    float MaxPitchValue = 6.0f;
};

class AudioClipDatabase : public engine::Asset {
public:
    const std::vector<AudioClipData>& Entries() const;
    // For databases set up in code (tests, tools).
    void SetEntries(std::vector<AudioClipData> entries);

private:
    friend struct AudioClipDatabaseFields;
    std::vector<AudioClipData> _entries;
};

}  // namespace barkeep
