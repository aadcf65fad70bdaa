/*
 * Holds the boolean settings in a map that is loaded from the save, completed with the defaults
 * and written back on each upload event. The static calls find the registered instance and work on
 * its map, and without one they log an error or quietly answer false. SetBool drives the
 * notifications: it stores first, then raises the key's own event and the shared one. Download
 * must run before per-key listeners are added, because it creates the events they subscribe to.
 */
#include "game/framework/settings/SettingsDatabase.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

void SettingsDatabase::OnCreate() {
    Singleton<SettingsDatabase>::OnCreate();
    // A duplicate stops here, so it neither loads nor subscribes to uploads and cannot write its
    // own map over the registered one's save entry.
    if (!IsRegisteredInstance()) return;
    Download();
    _uploadToken = SaveManager::OnUpload.Subscribe(this, &SettingsDatabase::Upload);
}

void SettingsDatabase::OnDestroy() {
    if (_uploadToken) SaveManager::OnUpload.Unsubscribe(_uploadToken);
    _uploadToken = {};
}

void SettingsDatabase::Download() {
    // This drops every per-key subscription, so after a later Download those listeners have to be
    // added again. The any-key listeners stay.
    _booleanKeyChangeListeners.clear();
    // After a failed load the map starts empty and is built from the defaults alone.
    if (!SaveManager::TryDownload(_saveDataKey, _saveData, _saveDatabaseId)) _saveData.clear();
    const SettingsDefaultValuesAsset* defaults = _keyToBooleanMapping.Get();
    if (!defaults) {
        VaskelLogger::LogError("SettingsDatabase has no default values asset; only saved settings are known", this);
        return;
    }
    for (const StringToBoolMapping& m : defaults->Booleans()) {
        // try_emplace leaves an existing entry untouched: with a default of true, a saved false
        // stays false, while a key absent from the save becomes true. For a key listed twice, the
        // first default wins for the same reason.
        _saveData.try_emplace(m.Key, m.Value);
        _booleanKeyChangeListeners.try_emplace(m.Key);
    }
}

void SettingsDatabase::Upload() { SaveManager::Upload(_saveDataKey, _saveData, _saveDatabaseId); }

SettingsDatabase* SettingsDatabase::Registered(std::string_view operation) {
    SettingsDatabase* db = Instance();
    if (!db) VaskelLogger::LogError("SettingsDatabase." + std::string(operation) + ": no SettingsDatabase is registered");
    return db;
}

void SettingsDatabase::LogMissingKey(std::string_view key) {
    VaskelLogger::LogError("Boolean setting for key [" + std::string(key) + "] was not found in database");
}

bool SettingsDatabase::GetBool(std::string_view key) {
    const SettingsDatabase* db = Registered("GetBool");
    if (!db) return false;
    // The map compares std::string keys only, so the view has to be copied for the lookup.
    auto it = db->_saveData.find(std::string(key));
    if (it == db->_saveData.end()) {
        LogMissingKey(key);
        return false;
    }
    return it->second;
}

void SettingsDatabase::SetBool(std::string_view key, bool value) {
    SettingsDatabase* db = Registered("SetBool");
    if (!db) return;
    const std::string name(key);
    auto it = db->_saveData.find(name);
    if (it == db->_saveData.end()) {
        LogMissingKey(key);
        return;
    }
    // The value is stored before any event is raised, so a listener that calls GetBool already
    // sees the new one.
    it->second = value;
    // A saved key the defaults do not list has no per-key slot; the any-key listeners still hear it.
    if (auto slot = db->_booleanKeyChangeListeners.find(name); slot != db->_booleanKeyChangeListeners.end())
        slot->second.Raise(value);
    db->_booleanChangeListeners.Raise(name, value);
}

// The flag silences only the absence of a database; an unknown key is logged either way. The
// returned pointer leads into the map, so use it at once and do not keep it across a Download.
engine::Event<bool>* SettingsDatabase::KeyEvent(std::string_view key, bool quietWithoutDatabase) {
    SettingsDatabase* db = quietWithoutDatabase ? Instance() : Registered("AddBooleanChangeListener");
    if (!db) return nullptr;
    auto slot = db->_booleanKeyChangeListeners.find(std::string(key));
    if (slot == db->_booleanKeyChangeListeners.end()) {
        LogMissingKey(key);
        return nullptr;
    }
    return &slot->second;
}

engine::EventToken SettingsDatabase::AddBooleanChangeListener(std::string_view key, std::function<void(bool)> listener) {
    engine::Event<bool>* event = KeyEvent(key);
    return event ? event->Subscribe(std::move(listener)) : engine::EventToken{};
}

// Answers false without a database or a per-key event, which lets listeners clean up after the
// database has gone.
bool SettingsDatabase::RemoveBooleanChangeListener(std::string_view key, engine::EventToken token) {
    engine::Event<bool>* event = KeyEvent(key, true);
    return event && event->Unsubscribe(token);
}

engine::EventToken SettingsDatabase::AddBooleanChangeListener(std::function<void(const std::string&, bool)> listener) {
    SettingsDatabase* db = Registered("AddBooleanChangeListener");
    return db ? db->_booleanChangeListeners.Subscribe(std::move(listener)) : engine::EventToken{};
}

bool SettingsDatabase::RemoveBooleanChangeListener(engine::EventToken token) {
    SettingsDatabase* db = Instance();
    return db && db->_booleanChangeListeners.Unsubscribe(token);
}

// The third arguments repeat the member initialisers in the header; change both together.
struct SettingsDatabaseFields {
    static void Describe(engine::ClassBuilder<SettingsDatabase>& c) {
        c.Field("_saveDatabaseId", &SettingsDatabase::_saveDatabaseId, 0);
        c.Field("_saveDataKey", &SettingsDatabase::_saveDataKey, std::string("settings"));
        c.Field("_keyToBooleanMapping", &SettingsDatabase::_keyToBooleanMapping);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<SettingsDatabase, engine::Component>("SettingsDatabase", &SettingsDatabaseFields::Describe), true);
}  // namespace

}  // namespace barkeep
