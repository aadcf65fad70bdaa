/*
 * Turns the component's fields into VoiceParams and drives voices of the world's AudioSystem with
 * them. Only the sound begun by Play() is remembered, as an id in `voice_`; ids of one-shots are
 * dropped, so Stop, IsPlaying and the setters do not reach them. The system is looked up again on
 * every call and never kept, so a replaced system leaves no dangling pointer here.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine::audio {

VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    // The factors are clamped separately: volume 0.5 with scale 2 gives 0.5, not 1.
    p.volume = std::clamp(_volume, 0.0f, 1.0f) * std::clamp(volumeScale, 0.0f, 1.0f);
    p.pitch = _pitch;
    p.spatial = _spatial;
    p.position = GetTransform().Position();
    p.minDistance = _minDistance;
    p.maxDistance = _maxDistance;
    return p;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnLateUpdate() {
    // Only a spatial voice needs a push every frame, because its object may have moved; volume and
    // pitch are pushed by their setters.
    if (!voice_ || !_spatial) return;
    if (AudioSystem* system = AudioSystem::Of(GetWorld())) system->Update(voice_, Params(1.0f));
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    AudioSystem* system = AudioSystem::Of(GetWorld());
    if (!system || !clip) return;
    system->Play(clip, _group, Params(volumeScale));
}

void AudioSource::PlayOneShotPath(const std::string& clipPath) {
    if (AudioSystem* system = AudioSystem::Of(GetWorld())) PlayOneShot(system->Clip(clipPath));
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Of(GetWorld());
    if (!system) return;
    // The old voice is released before the clip is checked, so Play() with an empty `_clip` still
    // silences the source. An id whose voice is already gone is ignored.
    system->Stop(voice_);
    voice_ = {};
    if (_clip.empty()) return;
    // An unreadable clip comes back null, and playing null returns an empty id, so `voice_` then
    // stays empty.
    voice_ = system->Play(system->Clip(_clip), _group, Params(1.0f), _loop);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Of(GetWorld())) system->Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Of(GetWorld());
    return system && system->IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
    // The raw value is kept for Volume(); the clamp to 0..1 happens in Params.
    _volume = volume;
    if (AudioSystem* system = AudioSystem::Of(GetWorld()); system && voice_) system->Update(voice_, Params(1.0f));
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (AudioSystem* system = AudioSystem::Of(GetWorld()); system && voice_) system->Update(voice_, Params(1.0f));
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (Register<AudioSource, Component>("AudioSource",
                                      [](ClassBuilder<AudioSource>& c) {
                                          c.Field("_clip", &AudioSource::_clip);
                                          c.Field("_group", &AudioSource::_group, std::string("SFX"));
                                          c.Field("_volume", &AudioSource::_volume, 1.0f);
                                          c.Field("_pitch", &AudioSource::_pitch, 1.0f);
                                          c.Field("_loop", &AudioSource::_loop, false);
                                          c.Field("_playOnAwake", &AudioSource::_playOnAwake, false);
                                          c.Field("_spatial", &AudioSource::_spatial, false);
                                          c.Field("_minDistance", &AudioSource::_minDistance, 10.0f);
                                          c.Field("_maxDistance", &AudioSource::_maxDistance, 60.0f);
                                          c.Method("Play", &AudioSource::Play);
                                          c.Method("Stop", &AudioSource::Stop);
                                          // Content calls this by the name PlayOneShot but reaches
                                          // the overload that takes a path.
                                          c.Method("PlayOneShot", &AudioSource::PlayOneShotPath);
                                      }),
     true);
}  // namespace

}  // namespace engine::audio
