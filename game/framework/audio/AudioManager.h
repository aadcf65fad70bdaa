#pragma once
// Sound effects by clip id. Every clip of `_database` gets a player when the manager is created;
// a play sets the clip's source (the shared 2D one, or the positional one for spatial clips) to
// the entry's volume and pitch (or the ones given), applies the rising pitch of quick repeats,
// plays the clip once over whatever the source plays, and plays the entry's haptic pattern.
//
// Rising pitch: with `ModifyPitchOnPlay`, each play adds `PitchStep` to the player's pitch
// (clamped to [MinPitchValue, MaxPitchValue]); a play at least `PitchResetTime` game seconds after
// the previous one starts again from `DefaultPitch`.
//
// From its start the manager follows the sound, music and vibration settings: sound and music
// switch the mixer's "SFX" and "BGM" levels between 0 dB and -80 dB (silence), vibration the
// haptics library's switch (a switch without a setting key stays on). Music is played by scene
// sources routed to the "BGM" group.
//
// Without a registered manager a play logs "AudioManager has not yet been initialized"; an unknown
// id logs "Audio clip with id: <id> was not found!". Neither plays anything; an empty id (an
// object the designer gave no sound) plays nothing and logs nothing. Where the audio
// system has no output (headless runs, no sound card) each play is also written as a debug line
// "sound <id>", so a run's log still shows what would have sounded. A clip id listed twice keeps
// its first entry (logged).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/audio/AudioClipDatabase.h"
#include "game/framework/singleton/Singleton.h"

namespace engine::audio {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine::audio

namespace barkeep {

class AudioManager : public Singleton<AudioManager> {
public:
    class AudioClipPlayer {
    public:
        AudioClipPlayer(const AudioClipData& clipData, engine::Handle<engine::audio::AudioSource> source,
                        std::shared_ptr<const engine::audio::AudioClip> clip);

        const std::shared_ptr<const engine::audio::AudioClip>& Clip() const { return clip_; }
        HapticsManager::HapticType HapticType() const { return _clipData.HapticType; }
        float DefaultPitch() const { return _clipData.DefaultPitch; }
        float DefaultVolume() const { return _clipData.DefaultVolume; }
        float PitchResetTime() const { return _clipData.PitchResetTime; }
        bool ModifyPitchOnPlay() const { return _clipData.ModifyPitchOnPlay; }
        float PitchStep() const { return _clipData.PitchStep; }
        float MinPitchValue() const { return _clipData.MinPitchValue; }
        float MaxPitchValue() const { return _clipData.MaxPitchValue; }
        float CurrentPitch() const { return _currentPitch; }

        // Steps 3 to 7 of a play at game time `now`.
        void Play(double now, std::optional<float> volume, std::optional<float> pitch);
        engine::audio::AudioSource* Source() const;

    private:
        AudioClipData _clipData;
        engine::Handle<engine::audio::AudioSource> _source;
        std::shared_ptr<const engine::audio::AudioClip> clip_;
        float _currentPitch;
        double _timeSinceLastPlay;  // the game time of the last play
    };

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    static void Play(std::string_view audioId);
    static void Play(std::string_view audioId, std::optional<float> volume, std::optional<float> pitch = std::nullopt);
    static void PlayAtPosition(std::string_view audioId, glm::vec3 position);
    static void PlayAtPosition(std::string_view audioId, glm::vec3 position, std::optional<float> volume,
                               std::optional<float> pitch = std::nullopt);

    // Play(audioId) for designer calls.
    void PlayById(std::string audioId) { Play(audioId); }

    void SetSFXEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetVibrationEnabled(bool enabled);
    bool SFXEnabled() const { return _sfxEnabled; }
    bool MusicEnabled() const { return _musicEnabled; }
    bool VibrationEnabled() const { return _vibrationEnabled; }

    // The player of a clip id, or nullptr.
    const AudioClipPlayer* PlayerOf(std::string_view audioId) const;
    // Raised after every play that found its clip, with the id (tests and tools listen).
    engine::Event<const std::string&>& Played() { return _played; }

    // Designer data, also settable from code before creation.
    void Setup(AudioClipDatabase* database, engine::audio::AudioSource* source2D, engine::audio::AudioSource* source3D,
               engine::audio::AudioMixer* mixer);
    void SetSettingKeys(std::string sfx, std::string music, std::string vibration);

private:
    friend struct AudioManagerFields;
    static void PlayClip(std::string_view audioId, const glm::vec3* position, std::optional<float> volume,
                         std::optional<float> pitch);
    void SetMixerLevel(const char* parameter, bool on);

    engine::Handle<AudioClipDatabase> _database;
    engine::Handle<engine::audio::AudioSource> _audioSource2D;
    engine::Handle<engine::audio::AudioSource> _audioSource3D;
    engine::Handle<engine::audio::AudioMixer> _audioMixer;
    std::string _sfxDatabaseKey;
    std::string _musicDatabaseKey;
    std::string _vibrationDatabaseKey;
    bool _sfxEnabled = true;
    bool _musicEnabled = true;
    bool _vibrationEnabled = true;
    std::unordered_map<std::string, AudioClipPlayer> _audioPlayers;
    engine::Event<const std::string&> _played;
    engine::EventToken _sfxToken, _musicToken, _vibrationToken;
};

}  // namespace barkeep
