// The audio system on OpenAL Soft's loopback output: what is played is heard in the rendered
// samples, groups switch levels at once, voices are reused, and a missing device is one warning.

#include <gtest/gtest.h>

#include <algorithm>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace {

using audio_test::RenderPeak;
using audio_test::Tone;
using engine::audio::AudioSystem;
using engine::audio::OutputKind;
using engine::audio::VoiceParams;

class AudioSystemTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<AudioSystem> system = AudioSystem::Install(world, audio_test::Loopback());
};

TEST_F(AudioSystemTest, APlayedClipIsHeardWhileItLastsAndItsVoiceComesBack) {
    ASSERT_EQ(system->Output(), OutputKind::Loopback);
    EXPECT_EQ(AudioSystem::Of(world), system.get());
    EXPECT_FLOAT_EQ(RenderPeak(*system, 0.05), 0.0f);

    const auto clip = Tone(0.2);
    const engine::audio::VoiceId voice = system->Play(clip, "SFX", VoiceParams{});
    ASSERT_TRUE(voice);
    EXPECT_GT(RenderPeak(*system, 0.1), 0.2f);
    EXPECT_TRUE(system->IsPlaying(voice));
    EXPECT_GT(RenderPeak(*system, 0.05), 0.2f);
    RenderPeak(*system, 0.1);  // past the end
    EXPECT_FALSE(system->IsPlaying(voice));
    EXPECT_FLOAT_EQ(RenderPeak(*system, 0.05), 0.0f);
    Frames(1);  // the end of frame gives the voice back
    EXPECT_EQ(system->PlayingVoices(), 0);
}

// Level changes glide over a few milliseconds; the peak is measured once they have settled.
float SettledPeak(AudioSystem& system) {
    RenderPeak(system, 0.03);
    return RenderPeak(system, 0.05);
}

TEST_F(AudioSystemTest, VolumeAndGroupLevelScaleTheOutputAndMinus80DecibelsIsSilence) {
    VoiceParams half;
    half.volume = 0.5f;
    const auto clip = Tone(1.0);
    system->Play(clip, "SFX", VoiceParams{});
    const float full = SettledPeak(*system);
    system->Play(clip, "Quiet", half);
    system->SetGroupLevelDb("SFX", engine::audio::kSilentDb);  // only the half-volume voice is left
    EXPECT_NEAR(SettledPeak(*system), full * 0.5f, full * 0.05f);
    system->SetGroupLevelDb("Quiet", -6.0206f);  // a further half
    EXPECT_NEAR(SettledPeak(*system), full * 0.25f, full * 0.05f);
    system->SetGroupLevelDb("Quiet", engine::audio::kSilentDb);
    EXPECT_FLOAT_EQ(SettledPeak(*system), 0.0f);
    system->SetGroupLevelDb("SFX", 0.0f);
    EXPECT_NEAR(SettledPeak(*system), full, full * 0.05f);
    EXPECT_FLOAT_EQ(engine::audio::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::audio::DecibelsToGain(0.0f), 1.0f);
}

TEST_F(AudioSystemTest, HigherPitchPlaysTheClipFaster) {
    VoiceParams fast;
    fast.pitch = 2.0f;
    const engine::audio::VoiceId voice = system->Play(Tone(0.4), "SFX", fast);
    RenderPeak(*system, 0.15);
    EXPECT_TRUE(system->IsPlaying(voice));
    RenderPeak(*system, 0.1);  // 0.25 s of output: more than half the clip at double speed
    EXPECT_FALSE(system->IsPlaying(voice));
}

TEST_F(AudioSystemTest, WhenEveryVoiceIsBusyTheOldestOneShotIsCut) {
    system = AudioSystem::Install(world, audio_test::Loopback(2));
    const auto clip = Tone(1.0);
    const auto first = system->Play(clip, "SFX", VoiceParams{});
    const auto second = system->Play(clip, "SFX", VoiceParams{});
    const auto third = system->Play(clip, "SFX", VoiceParams{});
    RenderPeak(*system, 0.01);
    EXPECT_FALSE(system->IsPlaying(first));
    EXPECT_TRUE(system->IsPlaying(second));
    EXPECT_TRUE(system->IsPlaying(third));
    EXPECT_EQ(system->PlayCount(), 3u);
}

TEST_F(AudioSystemTest, ASourceOverlapsItsOneShotsAndLoopsItsOwnClip) {
    engine::SceneObject& o = world.CreateObject("Source");
    auto& source = o.AddComponent<engine::audio::AudioSource>();
    source.PlayOneShot(Tone(0.5, 440.0, 0.25));
    const float one = SettledPeak(*system);
    source.PlayOneShot(Tone(0.5, 440.0, 0.25));
    EXPECT_EQ(system->PlayingVoices(), 2);
    EXPECT_GT(SettledPeak(*system), one * 1.2f);  // the second adds to the first

    // Play() of a clip that cannot be read sounds nothing and logs once per path.
    source.SetClipPath("no/such/clip.wav");
    source.Play();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    const auto records = log.Sink().Records();
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                            [](const engine::LogRecord& r) { return r.text.find("cannot be used") != std::string::npos; }),
              1);
    source.SetClipPath("../outside.wav");
    source.Play();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a path inside the content folder"));

    // A looping clip of 0.12 s still sounds half a second later; disabling the source stops it.
    engine::audio::AudioOptions options = audio_test::Loopback();
    options.contentRoot = std::string(BARKEEP_SOURCE_DIR) + "/content";
    system = AudioSystem::Install(world, options);
    source.SetClipPath("audio/clips/pickup.wav");
    source.SetLoop(true);
    source.Play();
    RenderPeak(*system, 0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(RenderPeak(*system, 0.12), 0.1f);
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(SettledPeak(*system), 0.0f);
}

TEST(AudioOutputTest, NoDeviceIsOneWarningAndEveryPlayIsAcceptedSilently) {
    engine::ScopedLogCapture log;
    engine::World world;
    engine::audio::AudioOptions options;
    options.deviceName = "no such sound card";
    auto system = AudioSystem::Install(world, options);
    EXPECT_EQ(system->Output(), OutputKind::None);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no sound device"));
    EXPECT_FALSE(system->Play(Tone(0.1), "SFX", VoiceParams{}));
    EXPECT_EQ(system->PlayCount(), 1u);
    std::vector<float> out(2);
    EXPECT_FALSE(system->Render(out));
    world.StepFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    // No output asked for: nothing is opened and nothing is logged.
    engine::ScopedLogCapture quiet;
    engine::audio::AudioOptions none;
    none.output = OutputKind::None;
    EXPECT_FALSE(AudioSystem::Install(world, none)->HasOutput());
    EXPECT_EQ(quiet.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
