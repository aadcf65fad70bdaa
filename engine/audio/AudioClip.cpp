/*
 * Turns WAVE bytes into clips and writes samples back out as WAVE bytes. Loading a file reads all
 * its bytes and passes them to the decoder, which walks the chunks, widens the samples to 16 bits
 * and hands them to FromSamples. That last step holds the limits on channels, rate and length, so
 * decoded and directly supplied samples meet the same checks. Every refusal logs its reason and
 * gives nullptr. The encoder stands apart and checks none of its arguments.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/File.h"

namespace engine::audio {
namespace {

// Builds the value from single bytes, lowest first, so neither the machine's byte order nor the
// pointer's alignment matters: 44 AC 00 00 in hex gives 44100. The caller must have checked that
// four bytes are there.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::shared_ptr<AudioClip> Refuse(const std::string& name, const std::string& why) {
    Log::Error("Audio clip " + name + " cannot be used: " + why);
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    // This check has to come first, because the channel count is a divisor below.
    if (channels != 1 && channels != 2) return Refuse(name, std::to_string(channels) + " channels (1 or 2 are played)");
    if (sampleRate < kMinRate || sampleRate > kMaxRate)
        return Refuse(name, "sample rate " + std::to_string(sampleRate) + " Hz is outside 8000 to 192000");
    if (samples.size() % static_cast<std::size_t>(channels) != 0) return Refuse(name, "a partial sample frame at the end");
    if (static_cast<double>(samples.size()) / channels / sampleRate > kMaxSeconds)
        return Refuse(name, "longer than ten minutes");
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(std::string name, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    // The length test guards both comparisons, which read up to byte 12.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Refuse(name, "not a RIFF WAVE file");
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> pcm;
    // Chunks: 4-byte id, 4-byte size, payload padded to an even length. Every size is checked
    // against what is left, so a lying header cannot read past the end.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t chunkSize = Read32(data + at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within size, so this subtraction cannot wrap, whereas
        // adding chunkSize to body could where size_t is 32 bits.
        if (chunkSize > size - body) return Refuse(name, "a chunk runs past the end of the file");
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (chunkSize < 16) return Refuse(name, "the format chunk is too short");
            const std::uint16_t format = Read16(data + body);
            if (format != 1) return Refuse(name, "encoding " + std::to_string(format) + " (only integer PCM is read)");
            channels = Read16(data + body + 2);
            // The cap keeps the cast to int in range. A capped rate is still far above kMaxRate,
            // so FromSamples refuses it.
            rate = static_cast<int>(std::min<std::uint32_t>(Read32(data + body + 4), 1u << 30));
            bits = Read16(data + body + 14);
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            // If several data chunks occur, the last one wins. The span only points into the
            // caller's bytes.
            pcm = bytes.subspan(body, chunkSize);
        }
        // A chunk of 5 bytes is followed by one pad byte, so the walk moves on by 6 past its
        // header.
        at = body + chunkSize + (chunkSize & 1u);
    }
    if (!haveFormat) return Refuse(name, "no format chunk");
    // An empty data chunk still has a non-null pointer here, so it passes and ends as a clip with
    // no frames.
    if (pcm.data() == nullptr) return Refuse(name, "no data chunk");
    if (bits != 8 && bits != 16) return Refuse(name, std::to_string(bits) + "-bit samples (8 or 16 are read)");
    std::vector<std::int16_t> samples;
    if (bits == 16) {
        // The division drops an odd last byte.
        samples.resize(pcm.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(Read16(pcm.data() + 2 * i));
    } else {
        samples.resize(pcm.size());
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((pcm[i] - 128) * 256);
    }
    // Cuts an incomplete last frame, so 7 stereo samples become 6 rather than being refused by
    // FromSamples. A channel count of 0 skips the modulo and is refused there.
    if (channels > 0 && samples.size() % static_cast<std::size_t>(channels) != 0)
        samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return FromSamples(std::move(name), rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(std::string_view path) {
    std::vector<std::uint8_t> bytes;
    if (!platform::File::ReadAllBytes(path, bytes)) return Refuse(std::string(path), "the file could not be read");
    return DecodeWav(std::string(path), bytes);
}

std::vector<std::uint8_t> EncodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes for the WAVE tag, 24 for the format chunk and 8 for
    // the data header, then the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine::audio
