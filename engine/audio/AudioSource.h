#pragma once
// A sound emitter on a scene object, played through the world's AudioSystem into one mixer group.
//
// PlayOneShot(clip) starts the clip once with the source's volume and pitch at that moment and
// overlaps whatever the source already plays, so one shared source serves many sounds. Play()
// starts the source's own clip (`_clip`; looping when `_loop`), replacing its previous Play();
// volume, pitch and position changes reach that sound at once. A spatial source sounds from its
// object's world position, fading with distance past `_minDistance`. `_playOnAwake` plays the
// clip each time the source is enabled; disabling stops it.
//
// Without an audio system, or one without output, everything is accepted and nothing sounds.

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioSource : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // By content path, for designer calls.
    void PlayOneShotPath(const std::string& clipPath);
    void Play();
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Spatial() const { return _spatial; }
    void SetSpatial(bool spatial) { _spatial = spatial; }
    const std::string& Group() const { return _group; }
    void SetGroup(std::string group) { _group = std::move(group); }
    const std::string& ClipPath() const { return _clip; }
    void SetClipPath(std::string path) { _clip = std::move(path); }
    void SetLoop(bool loop) { _loop = loop; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Serialized fields (the class registry names them).
    std::string _clip;
    std::string _group = "SFX";
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _playOnAwake = false;
    bool _spatial = false;
    float _minDistance = 10.0f;
    float _maxDistance = 60.0f;

private:
    VoiceParams Params(float volumeScale) const;
    VoiceId voice_;
};

}  // namespace engine::audio
