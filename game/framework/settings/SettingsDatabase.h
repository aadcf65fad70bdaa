#pragma once
// The player's boolean options (sound, music, vibration, frame-rate cap) by string key, saved as
// one JSON object of true/false members under `_saveDataKey` in database `_saveDatabaseId`.
//
// When created (order -200) it registers, reads the saved map and adds every default of
// `_keyToBooleanMapping` the map lacks; then it writes the map on every save pass. A key is valid
// when it is in the map: every default plus every key found in the save. Asking for another key
// logs "Boolean setting for key [<key>] was not found in database" and does nothing (GetBool
// answers false). A saved key the defaults do not list can be read and written, but has no
// per-key listeners.
//
// SetBool stores the value, then raises the key's listeners with it, then the any-key listeners
// with (key, value), also when the value did not change. Everything runs on the main thread.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/framework/settings/SettingsDefaultValuesAsset.h"
#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class SettingsDatabase : public Singleton<SettingsDatabase> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);

    // Per-key listeners: an empty token (logged) for a key that is not valid.
    static engine::EventToken AddBooleanChangeListener(std::string_view key, std::function<void(bool)> listener);
    template <class C>
    static engine::EventToken AddBooleanChangeListener(std::string_view key, C* object, void (C::*member)(bool)) {
        engine::Event<bool>* event = KeyEvent(key);
        return event ? event->Subscribe(object, member) : engine::EventToken{};
    }
    static bool RemoveBooleanChangeListener(std::string_view key, engine::EventToken token);
    template <class C>
    static bool RemoveBooleanChangeListener(std::string_view key, C* object, void (C::*member)(bool)) {
        engine::Event<bool>* event = KeyEvent(key, true);
        return event && event->Unsubscribe(object, member);
    }

    // Any-key listeners: an empty token (logged) without a registered database.
    static engine::EventToken AddBooleanChangeListener(std::function<void(const std::string&, bool)> listener);
    static bool RemoveBooleanChangeListener(engine::EventToken token);

    void Download();
    void Upload();

    // Designer data, also settable from code before creation.
    void SetDefaults(SettingsDefaultValuesAsset* defaults) { _keyToBooleanMapping = defaults; }
    void SetSaveDatabaseId(int id) { _saveDatabaseId = id; }
    void SetSaveDataKey(std::string key) { _saveDataKey = std::move(key); }

private:
    friend struct SettingsDatabaseFields;
    static SettingsDatabase* Registered(std::string_view operation);
    // The key's listener slot, or nullptr (logged unless `quietWithoutDatabase` and none is
    // registered: removing listeners while everything shuts down is fine).
    static engine::Event<bool>* KeyEvent(std::string_view key, bool quietWithoutDatabase = false);
    static void LogMissingKey(std::string_view key);

    int _saveDatabaseId = 0;
    std::string _saveDataKey = "settings";
    engine::Handle<SettingsDefaultValuesAsset> _keyToBooleanMapping;
    std::map<std::string, bool> _saveData;
    std::map<std::string, engine::Event<bool>> _booleanKeyChangeListeners;
    engine::Event<const std::string&, bool> _booleanChangeListeners;
    engine::EventToken _uploadToken;
};

}  // namespace barkeep
