#include "game/framework/save/DbConnection.h"

#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/File.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Path.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/utilities/StringExtensions.h"

namespace barkeep {
namespace File = engine::platform::File;
using Json = nlohmann::ordered_json;

namespace {

// Parses text that must hold one JSON object; `why` says what is wrong otherwise.
bool ParseObject(const std::string& text, Json& out, std::string& why) {
    if (text.empty()) {
        why = "it is empty";
        return false;
    }
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        why = "it is not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        why = "it holds JSON that is not an object";
        return false;
    }
    out = std::move(parsed);
    return true;
}

// Renames the file to a fresh "<path>.corrupt-<date>-<time>[-n]" name; empty on failure.
std::string MoveAside(const std::string& path) {
    char stamp[32] = "unknown";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".corrupt-" + stamp;
    for (int n = 2; File::Exists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        VaskelLogger::LogError("Could not move the damaged save database file " + path + " aside: " + ec.message());
        return {};
    }
    return aside;
}

}  // namespace

DbConnection DbConnection::Create(std::string path) {
    DbConnection connection(std::move(path));
    connection.Load();
    return connection;
}

DbConnection::DbConnection(std::string path) : _saveDataPath(std::move(path)), _root(std::make_unique<Json>(Json::object())) {}
DbConnection::DbConnection(DbConnection&&) noexcept = default;
DbConnection& DbConnection::operator=(DbConnection&&) noexcept = default;
DbConnection::~DbConnection() = default;

void DbConnection::Load() {
    if (!File::Exists(_saveDataPath)) return;
    std::string text;
    if (!File::ReadAllText(_saveDataPath, text)) {
        _writeBlocked = true;
        VaskelLogger::LogError("Save database file " + _saveDataPath +
                               " could not be read; the database starts empty and is not written this run");
        return;
    }
    std::string why;
    if (ParseObject(text, *_root, why)) return;

    const std::string aside = MoveAside(_saveDataPath);
    std::string message = "Save database file " + _saveDataPath + " is damaged (" + why + ")";
    if (aside.empty()) {
        _writeBlocked = true;
        VaskelLogger::LogError(message + "; it could not be moved aside, so the database starts empty and is not written this run");
        return;
    }
    message += "; kept it as " + aside;

    const std::string backup = File::BackupPath(_saveDataPath);
    std::string backupText;
    std::string backupWhy;
    if (File::Exists(backup) && File::ReadAllText(backup, backupText) && ParseObject(backupText, *_root, backupWhy)) {
        // Put a whole file back in place at once, so a kill before the next save loses nothing.
        if (!File::AtomicWrite(_saveDataPath, backupText)) _dirty = true;
        VaskelLogger::LogError(message + " and restored the backup " + backup);
        return;
    }
    *_root = Json::object();
    VaskelLogger::LogError(message + "; no usable backup, the database starts empty");
}

bool DbConnection::CheckKey(std::string_view key) const {
    if (!IsNullOrWhiteSpace(key)) return true;
    VaskelLogger::LogError("You are trying to save object with key that is null or whitespace Key[" + std::string(key) + "]");
    return false;
}

void DbConnection::Store(std::string_view key, PayloadDocument document) {
    if (document.IsNull()) {
        VaskelLogger::LogError("You are trying to save null object for database key " + std::string(key));
        return;
    }
    // ordered_json keeps an existing member's position and appends new ones.
    (*_root)[std::string(key)] = std::move(document.Json());
    _dirty = true;
}

const Json* DbConnection::Find(std::string_view key) const {
    auto it = _root->find(std::string(key));
    return it == _root->end() ? nullptr : &*it;
}

void DbConnection::Delete(std::string_view key) { _root->erase(std::string(key)); }

bool DbConnection::Contains(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::string> DbConnection::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_root->size());
    for (auto it = _root->begin(); it != _root->end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string DbConnection::ToText() const { return engine::platform::PrintSaveLayout(*_root); }

bool DbConnection::BeginWrite(std::string& text) {
    if (!_dirty || _writeBlocked) return false;
    _dirty = false;
    text = ToText();
    const std::string folder = engine::platform::Path::Parent(_saveDataPath);
    if (!folder.empty()) File::CreateDirectory(folder);
    return true;
}

void DbConnection::SaveToStorage() {
    if (_writePending) {
        // Never let this write land before one still queued for the same file.
        _pendingWrite.Wait();
        CollectFinishedWrite();
    }
    std::string text;
    if (!BeginWrite(text)) return;
    if (!File::AtomicWrite(_saveDataPath, text)) {
        _dirty = true;
        VaskelLogger::LogError("Could not write save database file " + _saveDataPath +
                               "; it stays unsaved and is written again by the next save");
    }
}

engine::platform::AsyncWriteTask DbConnection::SaveToStorageAsync() {
    CollectFinishedWrite();
    std::string text;
    if (!BeginWrite(text)) return engine::platform::AsyncWriteTask::WhenAll({});
    _pendingWrite = engine::platform::WriteAllTextAsync(_saveDataPath, std::move(text));
    _writePending = true;
    return _pendingWrite;
}

void DbConnection::CollectFinishedWrite() {
    if (!_writePending || !_pendingWrite.IsDone()) return;
    _writePending = false;
    if (_pendingWrite.Succeeded()) return;
    _dirty = true;
    VaskelLogger::LogError("Could not write save database file " + _saveDataPath + " (" + _pendingWrite.Error() +
                           "); it stays unsaved and is written again by the next save");
}

void DbConnection::ClearSaveData() { DeleteFiles(_saveDataPath); }

void DbConnection::DeleteFiles(const std::string& path) {
    File::DeleteFile(path);
    File::DeleteFile(File::BackupPath(path));
}

}  // namespace barkeep
