#pragma once
// The designer's mixer: named groups, each with an exposed level parameter in decibels (0 is
// full level, -80 silence). Setting a parameter changes its group in the current world's audio
// system at once; the value is also kept here, so it holds for a system installed later once
// Apply() runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine::audio {

struct AudioMixerGroup {
    std::string Name;       // the group sources name in `_group`
    std::string Parameter;  // the exposed level parameter
    float Level = 0.0f;     // decibels
};

class AudioMixer : public Asset {
public:
    // False (logged) for a parameter no group exposes.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Pushes every group's level to the current world's audio system.
    void Apply() const;

    const std::vector<AudioMixerGroup>& Groups() const { return _groups; }
    void SetGroups(std::vector<AudioMixerGroup> groups) { _groups = std::move(groups); }

    std::vector<AudioMixerGroup> _groups;
};

}  // namespace engine::audio
