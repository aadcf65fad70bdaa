/*
 * Plays sound effects by id, with haptics, and applies the player's sound, music and vibration
 * settings. OnCreate turns the clip database into one player per id; OnStart subscribes to the
 * settings and applies their current values. The static Play calls all go through PlayClip, which
 * finds the instance and the player, moves the source if a position is given, plays, and raises
 * the played event. Players share two audio sources, one flat and one spatial, so volume and pitch
 * are set afresh on each play.
 */
#include "game/framework/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/settings/SettingsDatabase.h"

namespace barkeep {

using engine::audio::AudioSource;

AudioManager::AudioClipPlayer::AudioClipPlayer(const AudioClipData& clipData, engine::Handle<AudioSource> source,
                                               std::shared_ptr<const engine::audio::AudioClip> clip)
    : _clipData(clipData),
      _source(source),
      clip_(std::move(clip)),
      _currentPitch(clipData.DefaultPitch),
      _timeSinceLastPlay(0.0) {}

AudioSource* AudioManager::AudioClipPlayer::Source() const { return _source.Get(); }

// Sets the shared source up for this clip, works out the rising pitch of quick repeats, then fires
// the sound and its haptic pattern. A missing source silences the clip, but the pitch state still
// advances and the haptic still plays.
void AudioManager::AudioClipPlayer::Play(double now, std::optional<float> volume, std::optional<float> pitch) {
    AudioSource* source = _source.Get();
    if (source) {
        source->SetVolume(volume.value_or(_clipData.DefaultVolume));
        source->SetPitch(pitch.value_or(_clipData.DefaultPitch));
    }
    // Despite its name, `_timeSinceLastPlay` holds the game time of the last play, so the
    // difference is the pause since then. A pause of exactly PitchResetTime already resets.
    if (now - _timeSinceLastPlay >= _clipData.PitchResetTime) {
        _currentPitch = _clipData.DefaultPitch;
        if (source) source->SetPitch(_clipData.DefaultPitch);
    }
    _timeSinceLastPlay = now;
    if (_clipData.ModifyPitchOnPlay) {
        // Clamped without std::clamp: a designer's inverted bounds must not be undefined behaviour.
        _currentPitch = std::min(std::max(_currentPitch + _clipData.PitchStep, _clipData.MinPitchValue),
                                 _clipData.MaxPitchValue);
        if (source) source->SetPitch(_currentPitch);
    }
    if (source) source->PlayOneShot(clip_);
    HapticsManager::Haptic(_clipData.HapticType);
}

// For managers set up in code. It has to come before OnCreate, which reads the database and copies
// the source handles into the players once.
void AudioManager::Setup(AudioClipDatabase* database, AudioSource* source2D, AudioSource* source3D,
                         engine::audio::AudioMixer* mixer) {
    _database = engine::Handle<AudioClipDatabase>(database);
    _audioSource2D = engine::Handle<AudioSource>(source2D);
    _audioSource3D = engine::Handle<AudioSource>(source3D);
    _audioMixer = engine::Handle<engine::audio::AudioMixer>(mixer);
}

void AudioManager::SetSettingKeys(std::string sfx, std::string music, std::string vibration) {
    _sfxDatabaseKey = std::move(sfx);
    _musicDatabaseKey = std::move(music);
    _vibrationDatabaseKey = std::move(vibration);
}

void AudioManager::OnCreate() {
    Singleton<AudioManager>::OnCreate();
    // Asked after the base call, which handles the singleton's registration. An instance that is
    // not the registered one builds no players.
    if (!IsRegisteredInstance()) return;
    const AudioClipDatabase* database = _database.Get();
    if (!database) {
        VaskelLogger::LogError("AudioManager has no clip database; no sound will play", this);
        return;
    }
    engine::audio::AudioSystem* system = engine::audio::AudioSystem::Of(GetWorld());
    for (const AudioClipData& entry : database->Entries()) {
        if (_audioPlayers.contains(entry.Key)) {
            VaskelLogger::LogError("Audio clip id " + entry.Key + " is listed twice; the first entry is used", this);
            continue;
        }
        AudioClipData data = entry;
        const int haptic = static_cast<int>(entry.HapticType);
        // The value comes from content as a plain number and may match no enumerator. Only the
        // local copy is corrected; the asset keeps what was authored.
        if (haptic < 0 || haptic > static_cast<int>(HapticsManager::HapticType::None)) {
            VaskelLogger::LogError("Audio clip " + entry.Key + ": HapticType " + std::to_string(haptic) +
                                       " is not a haptic pattern; it plays none",
                                   this);
            data.HapticType = HapticsManager::HapticType::None;
        }
        // Without an audio system the clip is null, but the entry still gets its player, so
        // PlayClip knows the id and does not report it as unknown.
        std::shared_ptr<const engine::audio::AudioClip> clip = system ? system->Clip(entry.Clip) : nullptr;
        _audioPlayers.emplace(entry.Key, AudioClipPlayer(data, entry.IsSpatial ? _audioSource3D : _audioSource2D, clip));
    }
}

void AudioManager::OnStart() {
    if (!IsRegisteredInstance()) return;
    // A switch without a setting key stays on: the designer gave the player no choice there.
    if (!_sfxDatabaseKey.empty())
        _sfxToken = SettingsDatabase::AddBooleanChangeListener(_sfxDatabaseKey, this, &AudioManager::SetSFXEnabled);
    if (!_musicDatabaseKey.empty())
        _musicToken = SettingsDatabase::AddBooleanChangeListener(_musicDatabaseKey, this, &AudioManager::SetMusicEnabled);
    if (!_vibrationDatabaseKey.empty())
        _vibrationToken =
            SettingsDatabase::AddBooleanChangeListener(_vibrationDatabaseKey, this, &AudioManager::SetVibrationEnabled);
    // Applies the present values once, so mixer and haptics match the settings from the start and
    // not just after the first change. An empty key short-circuits to true without asking the
    // settings database.
    SetSFXEnabled(_sfxDatabaseKey.empty() || SettingsDatabase::GetBool(_sfxDatabaseKey));
    SetMusicEnabled(_musicDatabaseKey.empty() || SettingsDatabase::GetBool(_musicDatabaseKey));
    SetVibrationEnabled(_vibrationDatabaseKey.empty() || SettingsDatabase::GetBool(_vibrationDatabaseKey));
}

void AudioManager::OnDestroy() {
    // A token is set only where OnStart subscribed, so switches without a key, and instances that
    // are not registered, have nothing to remove. The keys must be unchanged since then, because
    // removal needs both key and token.
    if (_sfxToken) SettingsDatabase::RemoveBooleanChangeListener(_sfxDatabaseKey, _sfxToken);
    if (_musicToken) SettingsDatabase::RemoveBooleanChangeListener(_musicDatabaseKey, _musicToken);
    if (_vibrationToken) SettingsDatabase::RemoveBooleanChangeListener(_vibrationDatabaseKey, _vibrationToken);
    _sfxToken = _musicToken = _vibrationToken = {};
}

void AudioManager::OnLateUpdate() {
    // The listener hears from the main camera, so positional clips pan and fade as seen.
    engine::audio::AudioSystem* system = engine::audio::AudioSystem::Of(GetWorld());
    if (!system || !system->HasOutput()) return;
    if (const engine::render::Camera* camera = engine::render::Camera::Main(GetWorld())) {
        const engine::Transform& t = camera->GetTransform();
        system->SetListener(t.Position(), t.Forward(), t.Up());
    }
}

// Switches a group between full and silent level. On means 0 dB, which is unchanged gain; a level
// set by other means is not remembered. The mixer asset takes precedence, and the audio system's
// groups are used only without one.
void AudioManager::SetMixerLevel(const char* parameter, bool on) {
    const float level = on ? 0.0f : engine::audio::kSilentDb;
    if (engine::audio::AudioMixer* mixer = _audioMixer.Get()) {
        mixer->SetFloat(parameter, level);
    } else if (engine::audio::AudioSystem* system = engine::audio::AudioSystem::Of(GetWorld())) {
        system->SetGroupLevelDb(parameter, level);  // without a mixer, groups are named as the parameters
    }
}

void AudioManager::SetSFXEnabled(bool enabled) {
    _sfxEnabled = enabled;
    SetMixerLevel("SFX", enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    SetMixerLevel("BGM", enabled);
}

void AudioManager::SetVibrationEnabled(bool enabled) {
    _vibrationEnabled = enabled;
    // Vibration has no mixer group; the switch goes to HapticsManager, through which the clip
    // players send their patterns.
    HapticsManager::SetHapticsEnabled(enabled);
}

const AudioManager::AudioClipPlayer* AudioManager::PlayerOf(std::string_view audioId) const {
    auto it = _audioPlayers.find(std::string(audioId));
    return it == _audioPlayers.end() ? nullptr : &it->second;
}

// The common path of all public play calls. A null position leaves the source where it is, and
// empty optionals select the clip's defaults. An empty id returns silently, while a missing
// manager or unknown id is logged and raises no event.
void AudioManager::PlayClip(std::string_view audioId, const glm::vec3* position, std::optional<float> volume,
                            std::optional<float> pitch) {
    if (audioId.empty()) return;  // the designer gave this object no sound
    AudioManager* manager = Instance();
    if (!manager) {
        VaskelLogger::LogWarning("AudioManager has not yet been initialized");
        return;
    }
    const std::string id(audioId);
    auto it = manager->_audioPlayers.find(id);
    if (it == manager->_audioPlayers.end()) {
        VaskelLogger::LogWarning("Audio clip with id: " + id + " was not found!", manager);
        return;
    }
    AudioClipPlayer& player = it->second;
    // The source is moved before playing, so the sound starts at the right place. The move stays
    // in effect for later clips on that source that give no position.
    if (position)
        if (AudioSource* source = player.Source()) source->GetTransform().SetPosition(*position);
    player.Play(engine::Time::GameTime(), volume, pitch);
    const engine::audio::AudioSystem* system = engine::audio::AudioSystem::Of(manager->GetWorld());
    // With no audible output, the log shows which sound would have been heard.
    if (!system || !system->HasOutput()) VaskelLogger::LogDebug("sound " + id, manager);
    // Raised whenever a player was found, even with sound effects switched off or no output.
    manager->_played.Raise(id);
}

void AudioManager::Play(std::string_view audioId) { PlayClip(audioId, nullptr, std::nullopt, std::nullopt); }
void AudioManager::Play(std::string_view audioId, std::optional<float> volume, std::optional<float> pitch) {
    PlayClip(audioId, nullptr, volume, pitch);
}
void AudioManager::PlayAtPosition(std::string_view audioId, glm::vec3 position) {
    PlayClip(audioId, &position, std::nullopt, std::nullopt);
}
void AudioManager::PlayAtPosition(std::string_view audioId, glm::vec3 position, std::optional<float> volume,
                                  std::optional<float> pitch) {
    PlayClip(audioId, &position, volume, pitch);
}

struct AudioManagerFields {
    static void Describe(engine::ClassBuilder<AudioManager>& c) {
        c.Field("_database", &AudioManager::_database);
        c.Field("_audioSource2D", &AudioManager::_audioSource2D);
        c.Field("_audioSource3D", &AudioManager::_audioSource3D);
        c.Field("_audioMixer", &AudioManager::_audioMixer);
        c.Field("_sfxDatabaseKey", &AudioManager::_sfxDatabaseKey);
        c.Field("_musicDatabaseKey", &AudioManager::_musicDatabaseKey);
        c.Field("_vibrationDatabaseKey", &AudioManager::_vibrationDatabaseKey);
        // Exposes a method taking just the id under the name "Play", so content can refer to it.
        c.Method("Play", &AudioManager::PlayById);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<AudioManager, engine::Component>("AudioManager", &AudioManagerFields::Describe), true);
}  // namespace

}  // namespace barkeep
