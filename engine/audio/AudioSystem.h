#pragma once
// The sound output of one world: an OpenAL Soft device (or an in-memory loopback device that
// tests render by hand, or nothing at all), the mixer's groups, a fixed set of voices and the
// clips decoded once per path.
//
// Output kinds:
//  - Device: the machine's sound card. When none can be opened (CI, a server, a headless box),
//    one warning is logged and the system behaves as None.
//  - Loopback: nothing plays by itself; Render() mixes the next samples into memory. Deterministic:
//    output depends only on what was played and how many samples were rendered since.
//  - None: no device is opened; every play is accepted and nothing sounds.
//
// Voices are the sounding instances. A fixed pool (`maxVoices`) is made when the device opens, so
// playing allocates nothing; when every voice is busy the oldest one-shot is cut for the new one.
// A voice's gain is its own volume times its group's level; changing a group's level changes every
// voice of the group at once. A level of -80 dB or lower is silence.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/World.h"

namespace engine::audio {

class AudioClip;

enum class OutputKind { None, Device, Loopback };

struct AudioOptions {
    OutputKind output = OutputKind::Device;
    std::string deviceName;     // Device: empty for the system's default
    int loopbackRate = 48000;   // Loopback: samples per second of Render()
    int maxVoices = 32;
    std::string contentRoot = "content";  // clip paths are relative to it
};

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
};

struct VoiceParams {
    float volume = 1.0f;  // linear, 0 to 1
    float pitch = 1.0f;   // playback speed; clamped to [0.01, 10]
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 10.0f;  // spatial: full level up to here
    float maxDistance = 60.0f;  // spatial: no further fall-off beyond
};

inline constexpr float kSilentDb = -80.0f;

class AudioSystem final : public EngineSystem {
public:
    // Adds the audio system to the world (replacing one added before). Never fails.
    static std::shared_ptr<AudioSystem> Install(World& world, const AudioOptions& options);
    // The world's system, or nullptr.
    static AudioSystem* Of(const World& world);
    // The current world's system, or nullptr.
    static AudioSystem* Current();

    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    OutputKind Output() const;
    bool HasOutput() const { return Output() != OutputKind::None; }
    int SampleRate() const;

    // The clip at a content path, decoded on first use; nullptr (logged once per path) when it
    // cannot be read or the path leaves the content folder.
    std::shared_ptr<const AudioClip> Clip(std::string_view contentPath);

    // Mixer groups, by name; unknown groups are at 0 dB.
    void SetGroupLevelDb(std::string_view group, float decibels);
    float GroupLevelDb(std::string_view group) const;

    // Starts the clip on a free voice in `group`. An empty id when there is no output or no clip.
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, std::string_view group, const VoiceParams& params,
                 bool loop = false);
    // Changes a sounding voice (a gone voice is ignored).
    void Update(VoiceId voice, const VoiceParams& params);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    int PlayingVoices() const;
    // Voices started since the system was made (also counted without output).
    std::uint64_t PlayCount() const;

    void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);

    // Loopback only: mixes the next frames into `interleavedStereo` (two floats per frame).
    // False (and nothing written) for other outputs.
    bool Render(std::span<float> interleavedStereo);

    void OnEndOfFrame() override;

private:
    struct Impl;
    explicit AudioSystem(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// dB to a linear gain; -80 dB and below is 0.
float DecibelsToGain(float decibels);

}  // namespace engine::audio
