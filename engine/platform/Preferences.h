#pragma once
// A small persistent store of string keys to string values, kept in one JSON object file
// ("prefs.json" in the persistent data folder by default).
//
// Every change is saved at once with an atomic replace, so a value that was set survives a crash
// right after SetString. Callers changing many keys in a row can turn that off with
// SetAutoSave(false) and call Save() once.
//
// Every save keeps the previous file as "<file>.bak". A file that cannot be read as a JSON object
// of strings (or is not a regular file, or is huge, or nested too deep) is renamed aside to
// "<file>.corrupt-<YYYYMMDD-HHMMSS>" and logged, and the backup is loaded and put back in its
// place; without a usable backup the store starts empty. A missing file with a usable backup gets
// the backup back. If the rename fails, saving stays disabled for this store so the unreadable
// data is never overwritten.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

class Preferences {
public:
    // Opens "prefs.json" in PersistentDataPath().
    Preferences();
    // Opens the given file; a missing file is an empty store.
    explicit Preferences(std::string filePath);

    std::optional<std::string> GetString(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    // Returns false (and logs) when key or value is not valid UTF-8 or saving failed.
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes the file now (atomic replace). Returns false and logs on failure.
    bool Save();
    void SetAutoSave(bool enabled) { autoSave_ = enabled; }

    const std::string& FilePath() const { return path_; }
    size_t Size() const { return values_.size(); }

    static constexpr std::string_view kDefaultFileName = "prefs.json";

private:
    void Load();
    // Renames the unusable file aside; says where it went, or logs and blocks saving.
    std::string MoveAside(std::string_view reason);
    bool Changed();

    std::string path_;
    std::map<std::string, std::string, std::less<>> values_;
    bool autoSave_ = true;
    bool saveBlocked_ = false;
};

}  // namespace engine::platform
