/*
 * Holds one save database as a JSON object in memory and carries it to and from its file. Create
 * loads it once, falling back on the backup when the file is missing or damaged. Store changes
 * memory and sets _dirty; a later SaveToStorage or SaveToStorageAsync writes the whole object as
 * text, and a write found to have failed sets _dirty again. _writeBlocked stops both kinds of save
 * when the file holds data that could not be read or kept aside.
 */
#include "game/framework/save/DbConnection.h"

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

// The outcome of one read. `status` tells a missing or unreadable file from one with bad content,
// `why` explains either failure, and `text` is kept so that a backup can be written back as it was
// read.
struct ParsedFile {
    bool ok = false;
    std::string text;
    Json root;
    std::string why;
    std::vector<std::string> duplicates;
    File::ReadStatus status = File::ReadStatus::Missing;
};

ParsedFile ReadDatabaseFile(const std::string& path) {
    ParsedFile file;
    file.status = File::ReadTextFile(path, file.text);
    if (file.status != File::ReadStatus::Ok) {
        file.why = std::string("it is ") + File::Describe(file.status);
        return file;
    }
    engine::platform::JsonParseResult parsed = engine::platform::ParseJsonObject(file.text, file.root);
    file.ok = parsed.ok;
    file.why = std::move(parsed.error);
    file.duplicates = std::move(parsed.duplicateKeys);
    return file;
}

// Keeps the damaged file under a new name. A hard link (or a copy) leaves the file itself in place
// until the backup replaces it in one rename; a file that is not regular is renamed instead.
// Returns the new name (empty on failure) and whether the damaged file is still at `path`.
std::string KeepDamagedAside(const std::string& path, bool& stillThere) {
    const std::string aside = File::FreshAsideName(path, "corrupt");
    stillThere = true;
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    // An error while checking counts as not regular, and a failed link or copy also falls through
    // to the rename below.
    if (regular && File::LinkOrCopy(path, aside)) return aside;
    ec.clear();
    std::filesystem::rename(path, aside, ec);
    if (!ec) {
        stillThere = false;
        return aside;
    }
    VaskelLogger::LogError("Could not move the damaged save database file " + path + " aside: " + ec.message());
    return {};
}

}  // namespace

DbConnection DbConnection::Create(std::string path) {
    DbConnection connection(std::move(path));
    connection.Load();
    return connection;
}

DbConnection::DbConnection(std::string path) : _saveDataPath(std::move(path)), _root(std::make_unique<Json>(Json::object())) {}
// A moved-from connection has no _root, so it can only be assigned to or destroyed.
DbConnection::DbConnection(DbConnection&&) noexcept = default;
DbConnection& DbConnection::operator=(DbConnection&&) noexcept = default;
DbConnection::~DbConnection() = default;

void DbConnection::Load() {
    ParsedFile file = ReadDatabaseFile(_saveDataPath);
    switch (file.status) {
        case File::ReadStatus::Missing:
            RestoreMissing();
            return;
        case File::ReadStatus::Failed:
            // The file may be intact and merely unreadable at the moment, so writing the empty
            // database over it could destroy a good save.
            _writeBlocked = true;
            VaskelLogger::LogError("Save database file " + _saveDataPath +
                                   " could not be read; the database starts empty and is not written this run");
            return;
        default:
            break;
    }
    if (!file.ok) {
        RecoverDamaged(file.why);
        return;
    }
    *_root = std::move(file.root);
    if (file.duplicates.empty()) return;
    std::string keys;
    for (const std::string& key : file.duplicates) keys += (keys.empty() ? "'" : ", '") + key + "'";
    // Keeps the text as read, not ToText(): memory holds one value per key, and the next save
    // would drop the others for good.
    KeepCopy(file.text, "holds " + keys + " more than once (the last value is used)");
}

void DbConnection::RestoreMissing() {
    const std::string backup = File::BackupPath(_saveDataPath);
    ParsedFile file = ReadDatabaseFile(backup);
    if (file.status == File::ReadStatus::Missing) return;  // nothing was ever saved
    if (!file.ok) {
        VaskelLogger::LogError("Save database file " + _saveDataPath + " is missing and its backup " + backup +
                               " is unusable (" + file.why + "); the database starts empty");
        return;
    }
    *_root = std::move(file.root);
    // When the file cannot be put back now, the next save writes it from memory.
    if (!File::AtomicReplace(_saveDataPath, file.text)) _dirty = true;
    VaskelLogger::LogError("Save database file " + _saveDataPath + " was missing; restored the backup " + backup);
}

// The order protects the damaged data: it is copied or moved aside first, and both the deletion
// and the replacement below require that this worked. The message is built up along the way and
// logged as one entry.
void DbConnection::RecoverDamaged(const std::string& why) {
    std::string message = "Save database file " + _saveDataPath + " is damaged (" + why + ")";
    bool stillThere = true;
    const std::string aside = KeepDamagedAside(_saveDataPath, stillThere);
    if (aside.empty()) {
        _writeBlocked = true;
        message += "; it could not be kept aside, so it is not written this run";
    } else {
        message += "; kept it as " + aside;
    }

    const std::string backup = File::BackupPath(_saveDataPath);
    ParsedFile file = ReadDatabaseFile(backup);
    if (!file.ok) {
        *_root = Json::object();
        // The copy aside holds the damaged data; without a backup the file itself goes, so the next
        // start does not repair it again.
        if (!aside.empty() && stillThere) File::DeleteFile(_saveDataPath);
        VaskelLogger::LogError(message + "; no usable backup, the database starts empty");
        return;
    }
    *_root = std::move(file.root);
    // With no copy aside, the restored values live in memory for this run and the damaged file is
    // left untouched.
    if (!aside.empty()) {
        // One rename puts the whole backup over the damaged file; the backup itself stays as it is.
        if (!File::AtomicReplace(_saveDataPath, file.text)) {
            // The copy aside keeps the damaged data; without the file the backup is what loads next.
            if (stillThere) File::DeleteFile(_saveDataPath);
            _dirty = true;
        }
    }
    VaskelLogger::LogError(message + " and restored the backup " + backup);
}

void DbConnection::KeepUnreadableCopy(std::string_view key) const {
    // Tested here as well as in KeepCopy, so a second bad value does not print the whole database
    // for nothing.
    if (_copyKept) return;
    KeepCopy(ToText(), "has a value under '" + std::string(key) + "' that could not be used as stored");
}

void DbConnection::KeepCopy(const std::string& text, const std::string& reason) const {
    if (_copyKept) return;
    // Set before the attempt: each connection tries for one copy, and a failed try is not repeated
    // for every further bad value.
    _copyKept = true;
    const std::string copy = File::FreshAsideName(_saveDataPath, "unreadable");
    if (!File::AtomicReplace(copy, text)) {
        VaskelLogger::LogWarning("Save database file " + _saveDataPath + " " + reason +
                                 "; a copy could not be kept");
        return;
    }
    VaskelLogger::LogWarning("Save database file " + _saveDataPath + " " + reason + "; kept a copy as " + copy);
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

// The pointer is for immediate use: ordered_json keeps its members in a vector, so storing a new
// key or deleting one may move them.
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
    // Cleared before the write, not after, so a Store made while a background write is running
    // marks the database again and is not mistaken for saved.
    _dirty = false;
    text = ToText();
    const std::string folder = engine::platform::Path::Parent(_saveDataPath);
    // Database identifiers may name sub-folders, which may not exist before the first save.
    if (!folder.empty()) File::CreateDirectory(folder);
    return true;
}

void DbConnection::SaveToStorage() {
    if (_writePending) {
        // Never let this write land before one still queued for the same file.
        _pendingWrite.Wait();
        // If the queued write failed, this sets _dirty again and BeginWrite below retries the data
        // at once.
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
    // The text is a snapshot, so later changes in memory do not reach this write.
    _pendingWrite = engine::platform::WriteAllTextAsync(_saveDataPath, std::move(text));
    _writePending = true;
    return _pendingWrite;
}

// Takes in the result of a background write once it is done. Success leaves _dirty alone, because
// a Store may have set it again since the write began.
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
    // The backup has to go as well: with the main file missing, the next Load would bring it back
    // through RestoreMissing.
    File::DeleteFile(File::BackupPath(path));
}

}  // namespace barkeep
