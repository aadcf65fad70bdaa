/*
 * Holds the entries of the sound effect asset and describes their fields to the class registry, so
 * that content can fill them by name.
 */
#include "game/framework/audio/AudioClipDatabase.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

// Defined here so that every user of the asset links this file and with it the registration.
const std::vector<AudioClipData>& AudioClipDatabase::Entries() const { return _entries; }
void AudioClipDatabase::SetEntries(std::vector<AudioClipData> entries) { _entries = std::move(entries); }

struct AudioClipDatabaseFields {
    static void Entry(engine::ClassBuilder<AudioClipData>& c) {
        c.Field("Key", &AudioClipData::Key);
        c.Field("Clip", &AudioClipData::Clip);
        c.Field("DefaultVolume", &AudioClipData::DefaultVolume, 0.0f);
        c.Field("DefaultPitch", &AudioClipData::DefaultPitch, 0.0f);
        c.Field("IsSpatial", &AudioClipData::IsSpatial, false);
        c.Field("HapticType", &AudioClipData::HapticType, HapticsManager::HapticType::Selection);
        c.Field("ModifyPitchOnPlay", &AudioClipData::ModifyPitchOnPlay, false);
        // With these defaults a pitch of 0 plus the step gives 0.1, which AudioManager raises to
        // the minimum of 1.0 on the first play; a repeat within a second gives 1.1.
        c.Field("PitchStep", &AudioClipData::PitchStep, 0.1f);
        c.Field("PitchResetTime", &AudioClipData::PitchResetTime, 1.0f);
        c.Field("MinPitchValue", &AudioClipData::MinPitchValue, 1.0f);
        c.Field("MaxPitchValue", &AudioClipData::MaxPitchValue, 6.0f);
    }
    static void Database(engine::ClassBuilder<AudioClipDatabase>& c) { c.Field("_entries", &AudioClipDatabase::_entries); }
};

namespace {
// Runs during static initialisation. The entry type is registered ahead of the database, whose
// `_entries` field is made of such entries.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<AudioClipData>("AudioClipData", &AudioClipDatabaseFields::Entry);
    engine::Register<AudioClipDatabase, engine::Asset>("AudioClipDatabase", &AudioClipDatabaseFields::Database);
    return true;
}();
}  // namespace

}  // namespace barkeep
