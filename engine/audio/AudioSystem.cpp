/*
 * Plays clips through OpenAL for one world, with a fixed pool of sources as voices. Install opens
 * the output and registers the system; Play then finds the clip's buffer, picks a voice, sets it
 * up and returns an id of index plus generation. Update, Stop and IsPlaying go through Find, which
 * rejects an id once its voice was released. OpenAL calls act on the current context, so the
 * public methods call MakeCurrent before touching sources, and without a context they return
 * early. OnEndOfFrame must run regularly to give finished one-shots' voices back.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/serialize/ContentLimits.h"

namespace engine::audio {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
constexpr int kMaxVoiceLimit = 256;

// Voice generations continue across systems, so an id kept from a replaced system never names a
// voice of the new one.
std::uint32_t NextGeneration() {
    static std::uint32_t next = 0;
    // Zero marks "no voice" in VoiceId, so the counter skips it when it wraps around.
    if (++next == 0) ++next;
    return next;
}

// Ties a world to its system. The weak pointer leaves ownership with the world, and the world
// pointer is only compared, not followed.
struct Registered {
    const World* world;
    std::weak_ptr<AudioSystem> system;
};
std::vector<Registered>& Registry() {
    static std::vector<Registered> list;
    return list;
}

}  // namespace

float DecibelsToGain(float decibels) {
    // Written as a negated comparison so that NaN also ends as silence.
    if (!(decibels > kSilentDb)) return 0.0f;
    // Boosts stop at 24 dB, about 15.8 times. For example, -20 dB gives 10^(-1) = 0.1, and 0 dB
    // gives 1.
    return std::pow(10.0f, std::min(decibels, 24.0f) / 20.0f);
}

struct AudioSystem::Impl {
    // One OpenAL source and what it plays. `busy` means the voice is claimed, not that it is
    // audible: a finished one-shot stays busy until it is released.
    struct Voice {
        ALuint source = 0;
        // Names the current use of the voice. Release draws a new number, which makes every id
        // handed out earlier invalid.
        std::uint32_t generation = NextGeneration();
        std::string group;
        float volume = 1.0f;
        bool loop = false;
        bool busy = false;
        std::uint64_t startedAt = 0;  // play order, for cutting the oldest
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it sounds
    };
    // An uploaded buffer and the clip it was made from. The weak pointer lets BufferOf tell a
    // living clip from a new one that landed at the same address.
    struct BufferEntry {
        std::weak_ptr<const AudioClip> clip;  // a clip made elsewhere may go; its address may come back
        ALuint buffer = 0;
    };

    AudioOptions options;
    OutputKind output = OutputKind::None;
    ALCdevice* device = nullptr;    // owned: closed in the destructor
    ALCcontext* context = nullptr;  // owned: destroyed in the destructor
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int sampleRate = 0;
    std::vector<Voice> voices;
    std::unordered_map<std::string, float> groupDb;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;  // decoded once per path
    // Paths that failed once. They are not tried again, which spares the disk and the log when a
    // missing sound is played often.
    std::unordered_set<std::string> failedClips;
    std::unordered_map<const AudioClip*, BufferEntry> buffers;
    std::uint64_t plays = 0;

    ~Impl() { Close(); }

    // The current context is shared by the whole process, so with several systems alive each must
    // select its own before any al* call. The switch is skipped when the context is already
    // current.
    bool MakeCurrent() const {
        if (!context) return false;
        return alcGetCurrentContext() == context || alcMakeContextCurrent(context) == ALC_TRUE;
    }

    void Open() {
        // OpenAL Soft writes its own errors to stderr unless told otherwise; the game's log says
        // what matters.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        if (options.output == OutputKind::None) return;
        if (options.output == OutputKind::Loopback) {
            OpenLoopback();
        } else {
            OpenDevice();
        }
        if (!context) return;
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        const int count = std::clamp(options.maxVoices, 1, kMaxVoiceLimit);
        voices.resize(static_cast<std::size_t>(count));
        // A device may grant fewer sources than asked for. The loop ends at the first refusal, and
        // the erase below drops the entries left without a source: 32 wanted and 20 granted leaves
        // a pool of 20.
        for (Voice& v : voices) {
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) {
                v.source = 0;
                break;
            }
        }
        // This has to happen before any voice is handed out, because a VoiceId stores a position
        // in this vector.
        std::erase_if(voices, [](const Voice& v) { return v.source == 0; });
    }

    void OpenLoopback() {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            Log::Warning("Audio: the loopback output is not available; nothing will be heard");
            return;
        }
        auto openLoopback =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !renderSamples) return;
        device = openLoopback(nullptr);
        if (!device) {
            Log::Warning("Audio: the loopback output could not be opened; nothing will be heard");
            return;
        }
        sampleRate = std::clamp(options.loopbackRate, AudioClip::kMinRate, AudioClip::kMaxRate);
        // Pairs of key and value, ended by the 0. Stereo floats are what Render expects to write
        // into the caller's span.
        const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                // Rendered output stays linear (sums and levels can be measured).
                                ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
        context = alcCreateContext(device, attrs);
        // `output` is set only after the context is current, so a failure here leaves the system
        // as None, with Close undoing the device and context.
        if (!context || !MakeCurrent()) {
            Log::Warning("Audio: the loopback output refused its format; nothing will be heard");
            Close();
            return;
        }
        output = OutputKind::Loopback;
    }

    void OpenDevice() {
        const char* name = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
        device = alcOpenDevice(name);
        // OpenAL Soft's last resort is a device that discards everything; that is no sound card.
        const char* opened = device ? alcGetString(device, ALC_DEVICE_SPECIFIER) : nullptr;
        if (device && opened && std::string_view(opened) == "No Output") {
            alcCloseDevice(device);
            device = nullptr;
        }
        if (!device) {
            Log::Warning("Audio: no sound device could be opened" +
                         (name ? " (asked for '" + options.deviceName + "')" : std::string()) +
                         "; the game plays without sound");
            return;
        }
        // No attributes are passed, so the device chooses its own rate, which is read back below.
        context = alcCreateContext(device, nullptr);
        if (!context || !MakeCurrent()) {
            Log::Warning("Audio: the sound device refused a context; the game plays without sound");
            Close();
            return;
        }
        ALCint rate = 0;
        alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
        sampleRate = rate;
        output = OutputKind::Device;
    }

    // The order matters: sources let go of their buffers before the buffers are deleted, since
    // OpenAL refuses to delete one still attached, and the context is destroyed before its device
    // closes. The handles are nulled, so the destructor may run this again after a failed open.
    void Close() {
        if (context && MakeCurrent()) {
            for (Voice& v : voices) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
            }
            for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
        }
        voices.clear();
        buffers.clear();
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
            context = nullptr;
        }
        if (device) {
            alcCloseDevice(device);
            device = nullptr;
        }
        output = OutputKind::None;
    }

    // Returns the clip's buffer, uploading it on first use, or 0 on failure. The cache is keyed by
    // address, so a hit counts only if the stored weak pointer still leads to this very clip.
    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip.get()); it != buffers.end()) {
            if (it->second.clip.lock() == clip) return it->second.buffer;
            // Another clip at a freed clip's address: its buffer is stale, and no voice plays it.
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const auto samples = clip->Samples();
        alBufferData(buffer, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), clip->SampleRate());
        // OpenAL holds an error until it is read, so one check covers both creating the buffer and
        // filling it.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::Error("Audio: the clip " + clip->Name() + " could not be handed to the output");
            return 0;
        }
        buffers.emplace(clip.get(), BufferEntry{clip, buffer});
        return buffer;
    }

    // Volume times group level, with groups that were never set counting as 1. Volume 0.5 in a
    // group at -20 dB gives 0.5 * 0.1 = 0.05.
    float GainOf(const Voice& v) const {
        auto it = groupDb.find(v.group);
        const float level = it == groupDb.end() ? 1.0f : DecibelsToGain(it->second);
        return std::clamp(v.volume, 0.0f, 1.0f) * level;
    }

    void Apply(Voice& v, const VoiceParams& p) {
        // The volume is kept apart from the group level so that SetGroupLevelDb can work out the
        // gain again later without the caller's parameters.
        v.volume = std::isfinite(p.volume) ? p.volume : 0.0f;
        alSourcef(v.source, AL_GAIN, GainOf(v));
        // The finite check comes first because clamping NaN would yield NaN. A pitch of 0 becomes
        // 0.01, and a non-finite one becomes 1.
        alSourcef(v.source, AL_PITCH, std::isfinite(p.pitch) ? std::clamp(p.pitch, kMinPitch, kMaxPitch) : 1.0f);
        // A non-spatial sound is placed at the origin relative to the listener, so distance never
        // weakens it wherever the listener goes.
        alSourcei(v.source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        const glm::vec3 at = p.spatial ? p.position : glm::vec3(0.0f);
        alSource3f(v.source, AL_POSITION, at.x, at.y, at.z);
        // With the inverse clamped model and the default distances of 10 and 60, the level is full
        // up to 10, 10/20 = 0.5 at 20, and 10/60, about 0.17, from 60 on. The limits keep the
        // reference above zero and the maximum no lower than the minimum.
        alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
        alSourcef(v.source, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
    }

    // Asks OpenAL itself, since nothing reports the end of a clip back to `busy`. The caller must
    // have made the context current.
    bool Sounding(const Voice& v) const {
        if (!v.busy) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // Null for an empty id, an index outside the pool, or a voice that was released or reused
    // since the id was given out.
    Voice* Find(VoiceId id) {
        if (!id || id.index >= voices.size()) return nullptr;
        Voice& v = voices[id.index];
        return v.busy && v.generation == id.generation ? &v : nullptr;
    }

    // Stops first, because OpenAL does not let a playing source change its buffer. Dropping the
    // clip may free it if no one else holds it; its buffer stays in the cache until the address is
    // reused or the system closes.
    void Release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.busy = false;
        v.clip.reset();
        v.generation = NextGeneration();
    }
};

AudioSystem::AudioSystem(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioSystem::~AudioSystem() = default;

std::shared_ptr<AudioSystem> AudioSystem::Install(World& world, const AudioOptions& options) {
    auto& registry = Registry();
    // One pass removes this world's former system from both the world and the list, and clears
    // entries of systems that have died. It runs before the new output is opened.
    std::erase_if(registry, [&](const Registered& r) {
        if (r.world != &world) return r.system.expired();
        if (auto old = r.system.lock()) world.RemoveSystem(old);
        return true;
    });
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->Open();
    // The constructor is private, so make_shared cannot be used here.
    auto system = std::shared_ptr<AudioSystem>(new AudioSystem(std::move(impl)));
    registry.push_back({&world, system});
    world.AddSystem(system);
    return system;
}

AudioSystem* AudioSystem::Of(const World& world) {
    for (const Registered& r : Registry())
        if (r.world == &world)
            if (auto live = r.system.lock()) return live.get();  // the world holds it
    return nullptr;
}

AudioSystem* AudioSystem::Current() { return World::HasCurrent() ? Of(World::Current()) : nullptr; }

OutputKind AudioSystem::Output() const { return impl_->output; }
int AudioSystem::SampleRate() const { return impl_->sampleRate; }

// Both results are remembered: a loaded clip is held for the life of the system, a failed path is
// refused at once next time. No output is needed, so clips load under None as well.
std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view contentPath) {
    const std::string key(contentPath);
    if (auto it = impl_->clips.find(key); it != impl_->clips.end()) return it->second;
    if (impl_->failedClips.contains(key)) return nullptr;
    std::shared_ptr<const AudioClip> clip;
    // The path is checked before it is joined to the content root, so one that would leave the
    // folder is never opened.
    if (key.empty() || !StaysInsideFolder(key))
        Log::Error("Audio clip '" + key + "' is not a path inside the content folder");
    else
        clip = AudioClip::LoadFile(impl_->options.contentRoot + "/" + key);
    if (!clip) {
        impl_->failedClips.insert(key);
        return nullptr;
    }
    impl_->clips.emplace(key, clip);
    return clip;
}

void AudioSystem::SetGroupLevelDb(std::string_view group, float decibels) {
    // Stored before the output check, so the level can be read back without output and also
    // applies to voices started later.
    impl_->groupDb[std::string(group)] = std::isfinite(decibels) ? decibels : kSilentDb;
    if (!impl_->MakeCurrent()) return;
    for (Impl::Voice& v : impl_->voices)
        if (v.busy && v.group == group) alSourcef(v.source, AL_GAIN, impl_->GainOf(v));
}

float AudioSystem::GroupLevelDb(std::string_view group) const {
    auto it = impl_->groupDb.find(std::string(group));
    return it == impl_->groupDb.end() ? 0.0f : it->second;
}

VoiceId AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, std::string_view group,
                          const VoiceParams& params, bool loop) {
    if (!clip) return {};
    // Counted ahead of the exits below, so a play that gets no voice still counts. The number also
    // serves as `startedAt`, which makes play order unique.
    ++impl_->plays;
    if (!impl_->MakeCurrent() || impl_->voices.empty()) return {};
    const ALuint buffer = impl_->BufferOf(clip);
    if (!buffer) return {};
    // A free voice; else one that has finished since the end of the last frame; else the oldest
    // one-shot (a looping voice is never cut for a one-shot).
    Impl::Voice* chosen = nullptr;
    for (Impl::Voice& v : impl_->voices)
        if (!v.busy) {
            chosen = &v;
            break;
        }
    // Looping voices are passed over here. With one-shots started as plays 3 and 5, a finished one
    // is taken first; if both still sound, number 3 is cut. When all voices loop, nothing is
    // chosen and the caller gets an empty id.
    if (!chosen) {
        Impl::Voice* oldest = nullptr;
        for (Impl::Voice& v : impl_->voices) {
            if (v.loop) continue;
            if (!impl_->Sounding(v)) {
                chosen = &v;
                break;
            }
            if (!oldest || v.startedAt < oldest->startedAt) oldest = &v;
        }
        if (!chosen) chosen = oldest;
    }
    if (!chosen) return {};
    // Releasing renews the generation, so whoever held the cut sound's id cannot stop or change
    // the new one.
    if (chosen->busy) impl_->Release(*chosen);
    Impl::Voice& v = *chosen;
    v.busy = true;
    v.loop = loop;
    v.group = std::string(group);
    v.clip = clip;
    v.startedAt = impl_->plays;
    // Buffer, looping and parameters are all set before the source starts, so no sample is heard
    // with the previous sound's gain, pitch or position.
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    impl_->Apply(v, params);
    alSourcePlay(v.source);
    // The index is the distance from the start of the pool, which stays valid because the pool is
    // not resized after Open.
    return VoiceId{static_cast<std::uint32_t>(&v - impl_->voices.data()), v.generation};
}

void AudioSystem::Update(VoiceId voice, const VoiceParams& params) {
    if (!impl_->MakeCurrent()) return;
    if (Impl::Voice* v = impl_->Find(voice)) impl_->Apply(*v, params);
}

void AudioSystem::Stop(VoiceId voice) {
    if (!impl_->MakeCurrent()) return;
    if (Impl::Voice* v = impl_->Find(voice)) impl_->Release(*v);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    if (!impl_->MakeCurrent()) return false;
    const Impl::Voice* v = impl_->Find(voice);
    return v && impl_->Sounding(*v);
}

// Counts what OpenAL reports as playing, so a one-shot that has ended but is not yet released is
// left out.
int AudioSystem::PlayingVoices() const {
    if (!impl_->MakeCurrent()) return 0;
    return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                                          [&](const Impl::Voice& v) { return impl_->Sounding(v); }));
}

std::uint64_t AudioSystem::PlayCount() const { return impl_->plays; }

void AudioSystem::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    if (!impl_->MakeCurrent()) return;
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL takes the orientation as six floats, the forward vector followed by the up vector.
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

bool AudioSystem::Render(std::span<float> interleavedStereo) {
    if (impl_->output != OutputKind::Loopback || !impl_->MakeCurrent()) return false;
    // Two floats make a frame, so a span of 5 yields 2 frames and the fifth float is left as it
    // was.
    const std::size_t frames = interleavedStereo.size() / 2;
    if (frames > 0) impl_->renderSamples(impl_->device, interleavedStereo.data(), static_cast<ALCsizei>(frames));
    return true;
}

void AudioSystem::OnEndOfFrame() {
    // Finished one-shots give their voice back, so the clip they held can go.
    if (!impl_->MakeCurrent()) return;
    // Looping voices are left alone; they keep their voice and id until Stop.
    for (Impl::Voice& v : impl_->voices)
        if (v.busy && !v.loop && !impl_->Sounding(v)) impl_->Release(v);
}

}  // namespace engine::audio
