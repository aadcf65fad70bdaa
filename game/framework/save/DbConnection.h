#pragma once
// One save database: a JSON object in memory, mapping string keys to payloads in the order keys
// were first added, and the file it is written to.
//
// Every write replaces the file atomically (a temporary file renamed over it, the previous file
// kept as "<file>.bak"). Loading never loses what a player had without keeping a copy:
// - A damaged file (not a JSON object, nested deeper than the JSON limit, not a regular file, or
//   larger than the read limit) is kept as "<file>.corrupt-<date>-<time>" and logged; the backup is
//   loaded and put back in its place when it is usable, otherwise the database starts empty. The
//   backup goes in with one atomic rename over the damaged file, so a kill at any moment leaves a
//   loadable file (or the damaged one, repaired again at the next start).
// - A missing file with a usable backup gets the backup back (logged).
// - A file with a member that appears twice, or with a value a reader cannot use, is copied once
//   per run to "<file>.unreadable-<date>-<time>" before the game overwrites the value (logged).
// - If the damaged file cannot be kept aside, or cannot be read at all, the database is never
//   written this run, so the file is not overwritten; the backup is still loaded when usable.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/AsyncWrite.h"
#include "game/framework/save/Payload.h"

namespace barkeep {

class DbConnection {
public:
    // Opens the database stored at `path` (an absolute file path) and loads it.
    static DbConnection Create(std::string path);

    DbConnection(DbConnection&&) noexcept;
    DbConnection& operator=(DbConnection&&) noexcept;
    ~DbConnection();

    // Stores the payload's JSON form (made now) under the key and marks the database dirty. A key
    // that is empty or white space, or a payload whose form is null, is logged and changes nothing.
    template <class T>
    void Upload(std::string_view key, const T& saveObject) {
        if (!CheckKey(key)) return;
        PayloadDocument document;
        WritePayload(document.Out(), saveObject);
        Store(key, std::move(document));
    }

    // The stored value read as T, or T's zero (ZeroedPayload) when the key is absent (or
    // unreadable: logged).
    template <class T>
    T Download(std::string_view key) const {
        const nlohmann::ordered_json* stored = Find(key);
        if (!stored) return ZeroedPayload<T>();
        // A stored record starts from its C++ initialisers: members missing from the file keep them.
        T value{};
        ReadStored(JsonIn(*stored, key), key, value);
        return value;
    }

    // True with the value when the key is present and readable as T; a stored null reads as
    // false, except for numbers, bools and enumerations, which read it as their zero. Otherwise
    // false and T's zero.
    template <class T>
    bool TryDownload(std::string_view key, T& value) const {
        value = ZeroedPayload<T>();
        const nlohmann::ordered_json* stored = Find(key);
        if (!stored) return false;
        const JsonIn in(*stored, key);
        if (in.IsNull()) return IsPayloadValueType<T>;
        T read{};
        if (!ReadStored(in, key, read)) return false;
        value = std::move(read);
        return true;
    }

    // Copies the database as it is in memory to "<file>.unreadable-<date>-<time>" (once per run),
    // before a value under `key` that the game cannot use as stored is replaced. Reads call it
    // themselves; an owner that corrects a value it read (clamps it, say) calls it too.
    void KeepUnreadableCopy(std::string_view key) const;

    // Removes the key in memory; the dirty flag is left as it is.
    void Delete(std::string_view key);
    bool Contains(std::string_view key) const;
    // Keys in file order.
    std::vector<std::string> Keys() const;

    // Writes the database when dirty, on this thread. A failed write is logged and the database
    // stays dirty.
    void SaveToStorage();
    // When dirty: makes the text now, then writes it in the background and returns the write's
    // task; otherwise returns a task that is already done. A failed write is logged (when noticed
    // by CollectFinishedWrite) and the database becomes dirty again.
    engine::platform::AsyncWriteTask SaveToStorageAsync();
    // Looks at the last background write: a failure is logged and marks the database dirty.
    void CollectFinishedWrite();
    // Deletes this database's file and its backup; memory is left as it is.
    void ClearSaveData();
    // Deletes a database file and its backup (a backup left behind would come back the next time
    // the file is found damaged). A missing file is not an error.
    static void DeleteFiles(const std::string& path);

    void MarkDirty() { _dirty = true; }
    void ClearDirty() { _dirty = false; }
    bool IsDirty() const { return _dirty; }
    // False when loading found a file it could not move aside or read: writes are skipped.
    bool CanWrite() const { return !_writeBlocked; }

    const std::string& SaveDataPath() const { return _saveDataPath; }
    // The database in the save layout.
    std::string ToText() const;
    // The stored JSON under a key, or nullptr.
    const nlohmann::ordered_json* Find(std::string_view key) const;

private:
    // ReadPayload, keeping a copy of the database when any part of the value could not be read.
    template <class T>
    bool ReadStored(const JsonIn& in, std::string_view key, T& out) const {
        const std::uint64_t warnings = JsonIn::WarningCount();
        const bool ok = ReadPayload(in, out);
        if (JsonIn::WarningCount() != warnings) KeepUnreadableCopy(key);
        return ok;
    }

    explicit DbConnection(std::string path);
    void Load();
    void RestoreMissing();
    void RecoverDamaged(const std::string& why);
    void KeepCopy(const std::string& text, const std::string& reason) const;
    bool CheckKey(std::string_view key) const;
    void Store(std::string_view key, PayloadDocument document);
    // Produces the text to write, or false when nothing is to be written.
    bool BeginWrite(std::string& text);

    std::string _saveDataPath;
    std::unique_ptr<nlohmann::ordered_json> _root;
    bool _dirty = false;
    bool _writeBlocked = false;
    bool _writePending = false;
    mutable bool _copyKept = false;
    engine::platform::AsyncWriteTask _pendingWrite;
};

}  // namespace barkeep
