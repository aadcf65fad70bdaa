// Decoding WAVE files: what the game ships reads back, and damaged or foreign files are refused
// with a logged error instead of being read past their end.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

using engine::audio::AudioClip;

// The tests below patch bytes at fixed offsets, so they rely on the header this encoder writes:
// format chunk at 12, channels at 22, rate at 24, bits per sample at 34, data chunk at 36 with its
// size at 40, and samples from 44.
std::vector<std::uint8_t> Wav(int rate, int channels, const std::vector<std::int16_t>& samples) {
    return engine::audio::EncodeWav(rate, channels, samples);
}

// Stores the low byte first, as WAVE files do. Both bytes must already exist, since the vector is
// not grown.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

TEST(AudioClipTest, EncodedSamplesDecodeBackAndEightBitIsWidened) {
    engine::ScopedLogCapture log;
    const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768, 7};
    auto clip = AudioClip::DecodeWav("stereo", Wav(44100, 2, samples));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_EQ(clip->Channels(), 2);
    // Six samples in two channels make three frames.
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_EQ(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()), samples);

    // 8-bit: unsigned around 128.
    std::vector<std::uint8_t> bytes = Wav(8000, 1, {});
    // Turns the empty 16-bit file into an 8-bit one by changing its bits per sample.
    Put16(bytes, 34, 8);
    bytes.insert(bytes.end(), {128, 255, 0});
    // The data size must match the three bytes just added. It was 0 before, so setting its lowest
    // byte is enough.
    bytes[40] = 3;
    auto eight = AudioClip::DecodeWav("eight", bytes);
    ASSERT_NE(eight, nullptr);
    // Each byte becomes (value - 128) * 256: 128 gives 0, 255 gives 32512 and 0 gives -32768.
    EXPECT_EQ(std::vector<std::int16_t>(eight->Samples().begin(), eight->Samples().end()),
              (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(AudioClipTest, DamagedOrForeignFilesAreRefused) {
    // Four samples are 8 bytes of data, so a size patched to 65535 reaches far past the end.
    const std::vector<std::uint8_t> good = Wav(22050, 1, {1, 2, 3, 4});
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"not RIFF", [](auto& b) { b[0] = 'X'; }, "not a RIFF WAVE"},
        {"too short", [](auto& b) { b.resize(10); }, "not a RIFF WAVE"},
        {"data chunk past the end", [](auto& b) { b[40] = 0xFF; b[41] = 0xFF; }, "past the end"},
        {"float samples", [](auto& b) { Put16(b, 20, 3); }, "encoding 3"},
        {"24-bit", [](auto& b) { Put16(b, 34, 24); }, "24-bit"},
        {"three channels", [](auto& b) { Put16(b, 22, 3); }, "3 channels"},
        {"rate zero", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }, "sample rate 0"},
        {"no data chunk", [](auto& b) { std::memcpy(b.data() + 36, "junk", 4); }, "no data chunk"},
        {"no format chunk", [](auto& b) { std::memcpy(b.data() + 12, "junk", 4); }, "no format chunk"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        engine::ScopedLogCapture log;
        // Each case damages its own copy, so exactly one thing is wrong at a time.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(AudioClip::DecodeWav(c.name, bytes), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why)) << c.name;
    }
    engine::ScopedLogCapture log;
    // 8000 * 601 samples at 8000 per second last 601 s, one second over the limit.
    EXPECT_EQ(AudioClip::FromSamples("long", 8000, 1, std::vector<std::int16_t>(8000 * 601)), nullptr);
    EXPECT_TRUE(log.Contains("longer than ten minutes"));
}

TEST(AudioClipTest, EveryShippedClipDecodes) {
    engine::ScopedLogCapture log;
    for (const char* name : {"pickup", "glass_take", "glass_give", "money_pick", "pour", "door", "slap", "table_broke",
                             "level_up", "music_loop"}) {
        auto clip = AudioClip::LoadFile(std::string(BARKEEP_SOURCE_DIR) + "/content/audio/clips/" + name + ".wav");
        ASSERT_NE(clip, nullptr) << name;
        // Catches a file that decodes without an error but holds next to no sound.
        EXPECT_GT(clip->Duration(), 0.1) << name;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
