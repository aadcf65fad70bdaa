// A played session heard through the loopback output: the money pickup and glass sounds are
// audible when they are played, switching sound effects off silences them, and that choice is
// still in force after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/settings/SettingsDatabase.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

// Compared with absolute sample values as a strict lower bound. Silence is not judged by it: the
// muted checks require a peak of exactly 0.
constexpr float kAudible = 0.02f;
// 48000 / 60 = 800 samples for each channel in one frame. Play doubles it to 1600 floats to hold
// two channels.
constexpr int kSamplesPerFrame = 48000 / 60;

// Plays a session frame by frame, rendering each frame's share of sound, and notes every sound
// the manager played with the loudest sample of the 0.1 s that followed it.
struct HeardSession {
    app::GameSession session;
    // One play of a sound and its listening window: 6 frames at 60 per second are the 0.1 s. The
    // peak is that of the whole mix, not of this sound alone, so music has to be off before a peak
    // says anything about an effect.
    struct Heard {
        std::string id;
        float peak = 0.0f;
        int framesLeft = 6;
    };
    std::vector<Heard> heard;
    // Covers every rendered frame since construction, or since a test last set it back to 0.
    float loudestOverall = 0.0f;
    bool subscribed = false;

    explicit HeardSession(const std::string& dir) : session(session_test::HeadlessOptions(dir, true, 5)) {
        session.SetAudioOutput(engine::audio::OutputKind::Loopback);
    }
    bool Start() {
        std::ostringstream err;
        return session.Start(err) == 0;
    }
    // Can be called again to continue the same session; the sounds heard, open windows and loudest
    // peak carry over between calls.
    void Play(double seconds) {
        engine::audio::AudioSystem* system = engine::audio::AudioSystem::Of(session.World());
        std::vector<float> out(kSamplesPerFrame * 2);
        // The cast drops the fraction, and kFrameStep as a float lies slightly above 1/60.
        // Play(0.1) thus gives 5.9999997 and runs 5 frames, and Play(2.0) runs 119.
        const int frames = static_cast<int>(seconds / kFrameStep);
        for (int f = 0; f < frames; ++f) {
            session.World().StepFrames(1, kFrameStep);
            // The manager may not exist until some frames have run, so each frame looks for it
            // until it is found. The flag keeps it to one subscription; a second would list every
            // sound twice. Sounds played earlier are missing from the list but still count in the
            // overall peak.
            if (!subscribed && barkeep::AudioManager::Instance()) {
                // The handler captures this object's address, so a HeardSession must stay where it
                // is once it has subscribed.
                barkeep::AudioManager::Instance()->Played().Subscribe([this](const std::string& id) { heard.push_back({id}); });
                subscribed = true;
            }
            // Rendering follows the step, so a sound noted during this step has this frame's
            // output as the first of its six.
            system->Render(out);
            float peak = 0.0f;
            for (float v : out) peak = std::max(peak, std::abs(v));
            loudestOverall = std::max(loudestOverall, peak);
            // Windows can overlap: one frame's peak goes to every sound whose window is still
            // open.
            for (Heard& h : heard)
                if (h.framesLeft > 0) {
                    h.peak = std::max(h.peak, peak);
                    --h.framesLeft;
                }
        }
    }
    std::vector<Heard> Of(const std::string& id) const {
        std::vector<Heard> out;
        std::copy_if(heard.begin(), heard.end(), std::back_inserter(out), [&](const Heard& h) { return h.id == id; });
        return out;
    }
};

TEST(SessionAudioTest, PickupsAndGlassesAreHeardAndTheSoundSwitchSilencesThemAcrossARestart) {
    testing_support::TempDataFolder folder("barkeep-audio");
    // The block ends the first session before the second opens the same folder, which is what
    // makes this a restart.
    ASSERT_FALSE(folder.Path().empty());
    {
        HeardSession run(folder.Path());
        ASSERT_TRUE(run.Start());
        run.Play(2.0);
        ASSERT_NE(barkeep::SettingsDatabase::Instance(), nullptr);
        barkeep::SettingsDatabase::SetBool("music", false);  // effects alone
        run.Play(60.0);
        for (const char* id : {"money_pick", "glass_take", "glass_give"}) {
            const auto plays = run.Of(id);
            // Without this check the loop below would pass when the sound was never played.
            ASSERT_FALSE(plays.empty()) << id;
            for (const auto& p : plays) EXPECT_GT(p.peak, kAudible) << id;
        }

        barkeep::SettingsDatabase::SetBool("sound", false);
        run.Play(0.1);  // the level glides down
        // Cleared only after the glide, since any sample left over from it would break the exact
        // zero expected below.
        run.heard.clear();
        run.loudestOverall = 0.0f;
        run.Play(40.0);
        EXPECT_FALSE(run.Of("glass_take").empty());  // the game still plays them
        EXPECT_EQ(run.loudestOverall, 0.0f);
        std::ostringstream out;
        run.session.Finish(out);
    }
    {
        HeardSession run(folder.Path());
        ASSERT_TRUE(run.Start());
        run.Play(30.0);
        ASSERT_NE(barkeep::AudioManager::Instance(), nullptr);
        EXPECT_FALSE(barkeep::AudioManager::Instance()->SFXEnabled());
        EXPECT_FALSE(barkeep::AudioManager::Instance()->MusicEnabled());
        // Sounds were played in this session too, so the zero peak comes from the stored switches
        // and not from an idle game.
        EXPECT_FALSE(run.heard.empty());
        EXPECT_EQ(run.loudestOverall, 0.0f);
        barkeep::SettingsDatabase::SetBool("music", true);  // the output itself still works
        run.Play(1.0);
        EXPECT_GT(run.loudestOverall, kAudible);
    }
}

TEST(SessionAudioTest, TheHudButtonOpensTheSettingsPanelWhoseSwitchesWriteTheSettings) {
    testing_support::TempDataFolder folder("barkeep-panel");
    ASSERT_FALSE(folder.Path().empty());
    HeardSession run(folder.Path());
    ASSERT_TRUE(run.Start());
    run.Play(3.0);
    engine::World& world = run.session.World();
    engine::SceneObject* button = world.FindObjectByName("Settings Button");
    engine::SceneObject* panel = world.FindObjectByName("Settings Panel");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    button->GetComponent<engine::ui::Button>()->Click();
    // ActiveInHierarchy also requires every parent to be active, so the panel has to be truly
    // showing, not just switched on itself.
    EXPECT_TRUE(panel->ActiveInHierarchy());

    struct Row {
        const char* toggle;
        const char* key;
    };
    for (const Row& row : {Row{"Sound Toggle", "sound"}, Row{"Music Toggle", "music"}, Row{"Vibration Toggle", "vibration"},
                           Row{"60 FPS Toggle", "fpsCap"}}) {
        engine::SceneObject* object = world.FindObjectByName(row.toggle);
        ASSERT_NE(object, nullptr) << row.toggle;
        auto* toggle = object->GetComponent<engine::ui::Toggle>();
        ASSERT_NE(toggle, nullptr) << row.toggle;
        // The data folder is new, so this also checks that all four settings start switched on.
        EXPECT_TRUE(toggle->IsOn()) << row.toggle;
        toggle->SetIsOn(false);  // the player's flip
        // Read before any further frame runs: the flip has to write the setting at once. Its
        // effect on the frame rate and the audio manager is checked after the frames below.
        EXPECT_FALSE(barkeep::SettingsDatabase::GetBool(row.key)) << row.key;
    }
    run.Play(0.1);
    EXPECT_EQ(world.Clock().targetFrameRate, 30);
    EXPECT_FALSE(barkeep::AudioManager::Instance()->SFXEnabled());
    world.FindObjectByName("Close Button")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

}  // namespace
