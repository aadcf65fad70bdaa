// The audio manager over the loopback output: clips by id with their volume, pitch and haptic
// pattern, the rising pitch of quick repeats, and the settings switching the mixer and haptics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/HapticsManager.h"

namespace {

using barkeep::AudioClipData;
using barkeep::AudioManager;
using barkeep::HapticsManager;
using barkeep::SettingsDatabase;
using HapticType = barkeep::HapticsManager::HapticType;

// Stands in for the device's haptics and keeps requests apart from effects, so a test can tell a
// vibration that was asked for while switched off from one that was never requested.
class RecordingHaptics final : public barkeep::IHapticsLibrary {
public:
    bool supported = true;
    bool active = true;
    int supportQueries = 0;
    std::vector<int> asked;  // every preset played
    std::vector<int> felt;   // those played while the switch was on
    bool DeviceSupportsHaptics() override {
        ++supportQueries;
        return supported;
    }
    void SetHapticsActive(bool on) override { active = on; }
    void PlayPreset(int preset) override {
        asked.push_back(preset);
        if (active) felt.push_back(preset);
    }
};

// Sets up sound in two stages. SetUp installs the audio system, the haptics library and the clip
// list; MakeAudio then creates the managers and sources, and tests call it themselves so that they
// can write saved settings or call Play before a manager exists. Sound is observed by rendering
// samples with Peak, while game time moves through AdvanceTo and stepped frames.
class AudioManagerTest : public settings_test::SettingsTestBase {
protected:
    std::shared_ptr<engine::audio::AudioSystem> system;
    // The manager gets bare pointers to the clips and the mixer, so the fixture owns both and must
    // keep them while the manager is in use.
    std::unique_ptr<barkeep::AudioClipDatabase> clips = std::make_unique<barkeep::AudioClipDatabase>();
    std::unique_ptr<engine::audio::AudioMixer> mixer = std::make_unique<engine::audio::AudioMixer>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    engine::audio::AudioSource* source2D = nullptr;
    engine::audio::AudioSource* source3D = nullptr;
    AudioManager* manager = nullptr;

    void SetUp() override {
        SettingsTestBase::SetUp();
        engine::audio::AudioOptions options;
        options.output = engine::audio::OutputKind::Loopback;
        options.contentRoot = std::string(BARKEEP_SOURCE_DIR) + "/content";
        system = engine::audio::AudioSystem::Install(*world, options);
        mixer->SetGroups({{"SFX", "SFX", 0.0f}, {"BGM", "BGM", 0.0f}});
        HapticsManager::InstallLibrary(haptics);
        HapticsManager::SetHapticsEnabled(true);
        // The coin entry leaves its pitch step and cap at the defaults, while climb sets a step of
        // 0.1 and a cap of 1.25 that its third quick play runs into. The repeated coin gives the
        // one logged error that the first test counts.
        clips->SetEntries({
            {.Key = "coin", .Clip = "audio/clips/money_pick.wav", .DefaultVolume = 0.8f, .DefaultPitch = 1.0f,
             .HapticType = HapticType::LightImpact, .ModifyPitchOnPlay = true},
            {.Key = "clink", .Clip = "audio/clips/glass_take.wav", .DefaultVolume = 0.5f, .DefaultPitch = 1.2f,
             .HapticType = HapticType::None},
            {.Key = "door", .Clip = "audio/clips/door.wav", .DefaultVolume = 1.0f, .DefaultPitch = 1.0f,
             .IsSpatial = true, .HapticType = HapticType::HeavyImpact},
            {.Key = "coin", .Clip = "audio/clips/pickup.wav"},  // a repeated id: the first entry stays
            {.Key = "climb", .Clip = "audio/clips/pickup.wav", .DefaultPitch = 1.0f, .ModifyPitchOnPlay = true,
             .PitchStep = 0.1f, .MaxPitchValue = 1.25f},
        });
    }
    // The haptics library and its switch are set through static calls and are not tied to one
    // test's world, so a test that turned vibration off could carry over to the next one.
    void TearDown() override {
        HapticsManager::InstallLibrary(nullptr);
        HapticsManager::SetHapticsEnabled(true);
        SettingsTestBase::TearDown();
    }

    void MakeAudio() {
        MakeManagers();
        source2D = &Make<engine::audio::AudioSource>("Source 2D");
        source3D = &Make<engine::audio::AudioSource>("Source 3D", [](engine::audio::AudioSource& s) { s.SetSpatial(true); });
        manager = &Make<AudioManager>("Audio", [this](AudioManager& m) {
            m.Setup(clips.get(), source2D, source3D, mixer.get());
            m.SetSettingKeys("sound", "music", "vibration");
        });
        world->StepFrames(1);  // the manager starts
    }
    // Renders the given time as two channels and returns the loudest absolute sample. At 48000
    // samples a second, 0.1 s would be 4800 frames or 9600 floats. Each call also moves playback
    // on, so calls whose result is dropped still matter.
    float Peak(double seconds) {
        std::vector<float> out(static_cast<std::size_t>(seconds * system->SampleRate()) * 2);
        system->Render(out);
        float peak = 0.0f;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    }
    // Steps the game clock to `t` seconds in quarter seconds, which binary floats hold exactly.
    void AdvanceTo(double t) {
        while (world->Clock().time < t) world->StepFrames(1, 0.25f);
    }
};

TEST_F(AudioManagerTest, APlayIsHeardWithTheEntrysVolumeAndPitchAndItsHapticPattern) {
    MakeAudio();
    EXPECT_EQ(Peak(0.05), 0.0f);
    AudioManager::Play("clink");
    EXPECT_FLOAT_EQ(source2D->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source2D->Pitch(), 1.2f);
    EXPECT_GT(Peak(0.1), 0.05f);
    EXPECT_TRUE(haptics->asked.empty());  // None plays no pattern

    AudioManager::Play("clink", 0.25f, 0.9f);  // given values replace the defaults
    EXPECT_FLOAT_EQ(source2D->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source2D->Pitch(), 0.9f);

    AudioManager::PlayAtPosition("door", {3.0f, 0.0f, -2.0f});
    EXPECT_EQ(source3D->GetTransform().Position(), glm::vec3(3.0f, 0.0f, -2.0f));
    AudioManager::Play("coin");
    // Door asks for 6 and coin for 4, in the order played; both clink plays add nothing.
    EXPECT_EQ(haptics->asked, (std::vector<int>{6, 4}));  // the pattern numbers as they are
    EXPECT_EQ(haptics->supportQueries, 1);                // read once
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);    // the repeated id
    EXPECT_TRUE(log.Contains("Audio clip id coin is listed twice"));
}

TEST_F(AudioManagerTest, QuickRepeatsRaiseThePitchUntilAPauseOfTheResetTime) {
    MakeAudio();
    // Times must rise down the list, as AdvanceTo cannot go back.
    struct Step {
        double at;
        const char* id;
        float pitch;
    };
    // A quarter second apart, then 1.5 s later; then exactly the reset time (1 s) later: "at
    // least" restarts.
    const std::vector<Step> steps = {{1.0, "coin", 1.1f},   {1.25, "coin", 1.2f},  {1.5, "coin", 1.3f},
                                     {3.0, "coin", 1.1f},   {3.25, "coin", 1.2f},  {4.25, "coin", 1.1f},
                                     {4.5, "climb", 1.1f},  {4.75, "climb", 1.2f}, {5.0, "climb", 1.25f}};
    // A play adds the step before it sounds, so coin starts at 1.0 + 0.1 = 1.1. The gap from 1.5
    // to 3.0 is over the reset time and starts at 1.1 again. Climb starts at 1.1 just 0.25 s after
    // a coin, so ids keep separate pitches, and its third play would be 1.3 but stops at 1.25.
    for (const Step& s : steps) {
        AdvanceTo(s.at);
        AudioManager::Play(s.id);
        EXPECT_NEAR(source2D->Pitch(), s.pitch, 1e-5f) << s.id << " at " << s.at;
    }
    EXPECT_NEAR(manager->PlayerOf("climb")->CurrentPitch(), 1.25f, 1e-5f);  // clamped
}

TEST_F(AudioManagerTest, TheSoundSettingSilencesEveryEffectAtOnceWhileTheGameKeepsPlaying) {
    MakeAudio();
    std::vector<std::string> played;
    manager->Played().Subscribe([&](const std::string& id) { played.push_back(id); });
    AudioManager::Play("door");
    EXPECT_GT(Peak(0.1), 0.05f);

    SettingsDatabase::SetBool("sound", false);  // mid-sound: silent at once
    EXPECT_FALSE(manager->SFXEnabled());
    float level = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("SFX", level));
    EXPECT_FLOAT_EQ(level, -80.0f);
    Peak(0.02);  // the level glides down within a few milliseconds
    // A gain of -80 dB alone would still leave a ten-thousandth of the amplitude; exact zero means
    // the muted group adds nothing.
    EXPECT_EQ(Peak(0.1), 0.0f);
    AudioManager::Play("coin");
    AudioManager::Play("clink");
    EXPECT_EQ(Peak(0.2), 0.0f);
    // The Played event still reports the muted ids: the switch acts on the mixer level, not on
    // Play.
    EXPECT_EQ(played, (std::vector<std::string>{"door", "coin", "clink"}));

    // Music plays through its own group, untouched by the sound switch.
    engine::audio::AudioSource& music = Make<engine::audio::AudioSource>("Music", [](engine::audio::AudioSource& s) {
        s.SetGroup("BGM");
        s.SetClipPath("audio/clips/music_loop.wav");
        s.SetLoop(true);
        s.SetPlayOnAwake(true);
    });
    EXPECT_TRUE(music.IsPlaying());
    Peak(0.1);
    EXPECT_GT(Peak(0.5), 0.02f);
    SettingsDatabase::SetBool("music", false);
    EXPECT_FALSE(manager->MusicEnabled());
    Peak(0.02);
    EXPECT_EQ(Peak(0.2), 0.0f);
    SettingsDatabase::SetBool("sound", true);
    AudioManager::Play("coin");
    // Music is off by now, so this sound can come from the coin alone.
    EXPECT_GT(Peak(0.1), 0.05f);
}

TEST_F(AudioManagerTest, VibrationOffStopsWhatIsFeltButNotTheRequests) {
    MakeAudio();
    AudioManager::Play("coin");
    SettingsDatabase::SetBool("vibration", false);
    EXPECT_FALSE(manager->VibrationEnabled());
    AudioManager::Play("coin");
    HapticsManager::SuccessHaptic();
    // 4 is the coin's light impact and 1 the success pattern; the felt list holds just the coin
    // played before the switch went off.
    EXPECT_EQ(haptics->asked, (std::vector<int>{4, 4, 1}));
    EXPECT_EQ(haptics->felt, (std::vector<int>{4}));

    // A device without haptics support is never asked to play.
    auto unsupported = std::make_shared<RecordingHaptics>();
    // Set before installing, because the support answer is read once.
    unsupported->supported = false;
    HapticsManager::InstallLibrary(unsupported);
    AudioManager::Play("coin");
    HapticsManager::Haptic(HapticType::Failure);
    EXPECT_TRUE(unsupported->asked.empty());
    EXPECT_FALSE(unsupported->active);  // the switch reached the new library
}

TEST_F(AudioManagerTest, TheSwitchesStartFromTheSavedSettings) {
    // Written before MakeAudio, so the managers find it as they start. Music is left out of the
    // file and has to come up enabled.
    WriteSharedFile(R"({"settings": {"sound": false, "vibration": false}})");
    MakeAudio();
    EXPECT_FALSE(manager->SFXEnabled());
    EXPECT_TRUE(manager->MusicEnabled());
    EXPECT_FALSE(manager->VibrationEnabled());
    EXPECT_FLOAT_EQ(system->GroupLevelDb("SFX"), -80.0f);
    EXPECT_FLOAT_EQ(system->GroupLevelDb("BGM"), 0.0f);
    AudioManager::Play("coin");
    EXPECT_EQ(Peak(0.2), 0.0f);
}

TEST_F(AudioManagerTest, UnknownIdsAndAMissingManagerAreWarningsThatPlayNothing) {
    // Runs before MakeAudio, so there is no manager to take the call.
    AudioManager::Play("coin");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AudioManager has not yet been initialized"));
    MakeAudio();
    AudioManager::PlayAtPosition("nothing", {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio clip with id: nothing was not found!"));
    AudioManager::Play("");  // an object without a sound
    // The missing manager and the unknown id; the call above adds no third.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(Peak(0.1), 0.0f);
    EXPECT_TRUE(haptics->asked.empty());
}

}  // namespace
