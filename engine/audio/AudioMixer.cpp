/*
 * Stores each group's level in the asset and passes it on to the audio system of the current
 * world. SetFloat stores first and forwards second, so a level set while no system exists is kept
 * until Apply pushes the whole list. Lookups walk the groups in order, and the first one with a
 * matching parameter wins.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine::audio {

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (AudioMixerGroup& g : _groups) {
        if (g.Parameter != parameter) continue;
        // NaN and infinities are stored as kSilentDb, so a later GetFloat returns -80, not the
        // value passed in.
        g.Level = std::isfinite(decibels) ? decibels : kSilentDb;
        if (AudioSystem* system = AudioSystem::Current()) system->SetGroupLevelDb(g.Name, g.Level);
        return true;
    }
    Log::Error("Audio mixer " + Name() + " exposes no parameter \"" + std::string(parameter) + "\"");
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const AudioMixerGroup& g : _groups)
        if (g.Parameter == parameter) {
            decibels = g.Level;
            return true;
        }
    // On a miss the caller's `decibels` keeps its old value.
    return false;
}

void AudioMixer::Apply() const {
    if (AudioSystem* system = AudioSystem::Current())
        for (const AudioMixerGroup& g : _groups) system->SetGroupLevelDb(g.Name, g.Level);
}

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Register<AudioMixerGroup>("AudioMixerGroup", [](ClassBuilder<AudioMixerGroup>& c) {
        c.Field("Name", &AudioMixerGroup::Name);
        c.Field("Parameter", &AudioMixerGroup::Parameter);
        c.Field("Level", &AudioMixerGroup::Level, 0.0f);
    });
    Register<AudioMixer, Asset>("AudioMixer", [](ClassBuilder<AudioMixer>& c) { c.Field("_groups", &AudioMixer::_groups); });
    return true;
}();
}  // namespace

}  // namespace engine::audio
