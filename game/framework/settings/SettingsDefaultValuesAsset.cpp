/*
 * Reports repeated keys in the list of defaults once the asset is loaded, and registers the asset
 * and its entry type with the class registry.
 */
#include "game/framework/settings/SettingsDefaultValuesAsset.h"

#include <unordered_set>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"

namespace barkeep {

void SettingsDefaultValuesAsset::OnLoaded() {
    std::unordered_set<std::string> seen;
    // insert answers false for a key already seen, so the keys a, b, a log one error and a, a, a
    // log two. The list itself is not changed; the first default wins later, in
    // SettingsDatabase::Download.
    for (const StringToBoolMapping& m : _booleans)
        if (!seen.insert(m.Key).second)
            VaskelLogger::LogError("Settings defaults list the key [" + m.Key + "] more than once; the first default is used",
                                   this);
}

struct SettingsDefaultValuesAssetFields {
    static void Mapping(engine::ClassBuilder<StringToBoolMapping>& c) {
        c.Field("Key", &StringToBoolMapping::Key);
        c.Field("Value", &StringToBoolMapping::Value, false);
    }
    static void Asset(engine::ClassBuilder<SettingsDefaultValuesAsset>& c) {
        c.Field("Booleans", &SettingsDefaultValuesAsset::_booleans);
    }
};

namespace {
// The lambda lets one initialiser make both registrations, the entry type before the asset that
// holds a list of it.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<StringToBoolMapping>("StringToBoolMapping", &SettingsDefaultValuesAssetFields::Mapping);
    engine::Register<SettingsDefaultValuesAsset, engine::Asset>("SettingsDefaultValuesAsset",
                                                                &SettingsDefaultValuesAssetFields::Asset);
    return true;
}();
}  // namespace

}  // namespace barkeep
