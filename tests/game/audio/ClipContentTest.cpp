// The shipped clip database: every sound key the content names has a clip that decodes.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "engine/serialize/AssetDatabase.h"
#include "game/framework/audio/AudioClipDatabase.h"

namespace {

// Gathers the ids in the clip database, then the sound names used in the JSON files under content,
// and demands that each name has an id. Both sides come from the real files, so new content is
// covered without a change here as long as its field names fit the pattern.
TEST(ClipContentTest, EverySoundKeyInTheContentHasADecodableClip) {
    engine::ScopedLogCapture log;
    const std::string root = std::string(BARKEEP_SOURCE_DIR) + "/content";
    engine::AssetDatabase assets(root);
    const auto* clips = assets.Load<barkeep::AudioClipDatabase>("audio/Clips.json");
    ASSERT_NE(clips, nullptr);
    std::set<std::string> keys;
    for (const barkeep::AudioClipData& e : clips->Entries()) {
        EXPECT_TRUE(keys.insert(e.Key).second) << "repeated " << e.Key;
        EXPECT_NE(engine::audio::AudioClip::LoadFile(root + "/" + e.Clip), nullptr) << e.Key;
        EXPECT_GT(e.DefaultVolume, 0.0f) << e.Key;
        EXPECT_GT(e.DefaultPitch, 0.0f) << e.Key;
    }
    // Relies on glass_take being the first entry of Clips.json; reordering that list breaks these
    // two checks.
    const auto& glass = clips->Entries().front();
    EXPECT_EQ(glass.Key, "glass_take");
    EXPECT_EQ(glass.HapticType, barkeep::HapticsManager::HapticType::LightImpact);  // read from its number

    // Sound-key fields as gameplay components name them.
    const std::regex field(R"re("(_audio\w*|_\w*[Ss]oundKey|_\w*AudioClip|_playableAudioId|_\w*AudioId)"\s*:\s*"([^"]+)")re");
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::string text;
        ASSERT_TRUE(engine::platform::File::ReadAllText(entry.path().string(), text));
        // Group 2 is the value: "_soundKey": "money_pick" adds money_pick. The pattern needs at
        // least one character there, so empty fields are not collected.
        for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) named.insert((*it)[2]);
    }
    // Guards the loop below, which would pass without checking anything if the pattern matched
    // nothing.
    EXPECT_TRUE(named.contains("money_pick"));
    for (const std::string& key : named) EXPECT_TRUE(keys.contains(key)) << key << " has no clip";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
