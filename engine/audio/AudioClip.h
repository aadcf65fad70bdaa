#pragma once
// A sound decoded once into 16-bit PCM: mono or stereo, any rate from 8 to 192 kHz, at most ten
// minutes. Clips come from RIFF WAVE files with 8- or 16-bit integer PCM; anything else (another
// encoding, a damaged or truncated header, a size that lies) is refused with a logged error.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 192000;
    static constexpr double kMaxSeconds = 600.0;

    // Interleaved samples; `channels` is 1 or 2. Nullptr (logged) for values outside the limits.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);
    // Decodes a WAVE file's bytes; `name` labels errors. Nullptr (logged) when it is not usable.
    static std::shared_ptr<AudioClip> DecodeWav(std::string name, std::span<const std::uint8_t> bytes);
    // Reads and decodes a file (at most 64 MB). Nullptr (logged) when missing or not usable.
    static std::shared_ptr<AudioClip> LoadFile(std::string_view path);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Duration() const { return static_cast<double>(FrameCount()) / rate_; }
    std::span<const std::int16_t> Samples() const { return samples_; }

private:
    AudioClip(std::string name, int rate, int channels, std::vector<std::int16_t> samples)
        : name_(std::move(name)), rate_(rate), channels_(channels), samples_(std::move(samples)) {}
    std::string name_;
    int rate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

// Writes a 16-bit PCM WAVE file image (for the clip tool and tests).
std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples);

}  // namespace engine::audio
