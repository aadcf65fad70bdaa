/*
 * Keeps string settings in a sorted map in memory and mirrors them to one JSON file. Construction
 * loads that file, or its backup when the file is missing or unusable, and tries to move an
 * unusable file out of the way before anything is written in its place. Lookups read only the map,
 * while changes edit the map first and then pass through one function that decides whether to
 * write the whole file. If the move fails, a flag makes every later save of that object refuse.
 */
#include "engine/platform/Preferences.h"

#include <cerrno>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Path.h"
#include "engine/platform/internal/FileOps.h"

namespace engine::platform {

namespace {

// Accepts the same byte sequences as the JSON printer, so a stored string is never altered by
// U+FFFD replacement on its way to disk.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t length = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone does not settle the range: F4 90 80 80 passes the tests above but
        // decodes to 0x110000, past the last code point.
        if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
            cp > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

Preferences::Preferences() : Preferences(Path::Combine(PersistentDataPath(), kDefaultFileName)) {}

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {
    Load();
}

namespace {

// Load handles Damaged and Unreadable alike. Missing is kept apart because there is no file to
// move aside.
enum class ReadOutcome { Ok, Missing, Damaged, Unreadable };

// Reads a preferences file: a JSON object of strings. `why` says what is wrong otherwise.
ReadOutcome ReadValues(const std::string& path, std::map<std::string, std::string, std::less<>>& values,
                       std::string& text, std::string& why) {
    values.clear();
    const File::ReadStatus status = File::ReadTextFile(path, text);
    switch (status) {
        case File::ReadStatus::Ok:
            break;
        case File::ReadStatus::Missing:
            return ReadOutcome::Missing;
        case File::ReadStatus::Failed:
            why = "the file could not be read";
            return ReadOutcome::Unreadable;
        case File::ReadStatus::NotRegular:
        case File::ReadStatus::TooLarge:
            why = std::string("the file is ") + File::Describe(status);
            return ReadOutcome::Damaged;
    }
    nlohmann::ordered_json root;
    const JsonParseResult parsed = ParseJsonObject(text, root);
    if (!parsed.ok) {
        // Drops a leading "it " so the parts read as one phrase: "it is empty" becomes "the file
        // is empty".
        why = "the file " + parsed.error.substr(parsed.error.rfind("it ", 0) == 0 ? 3 : 0);
        return ReadOutcome::Damaged;
    }
    for (const auto& [key, value] : root.items()) {
        if (!value.is_string()) {
            // One non-string value refuses the whole file. Entries added before it must go,
            // because Load passes its live map and relies on it being empty when no backup is
            // usable.
            values.clear();
            why = "the value of '" + key + "' is not a string";
            return ReadOutcome::Damaged;
        }
        values.emplace(key, value.get<std::string>());
    }
    return ReadOutcome::Ok;
}

}  // namespace

void Preferences::Load() {
    std::string text;
    std::string why;
    const ReadOutcome outcome = ReadValues(path_, values_, text, why);
    if (outcome == ReadOutcome::Ok) return;

    const std::string backup = File::BackupPath(path_);
    std::string backupText;
    std::string backupWhy;
    std::map<std::string, std::string, std::less<>> backupValues;
    const bool backupUsable = ReadValues(backup, backupValues, backupText, backupWhy) == ReadOutcome::Ok;

    if (outcome == ReadOutcome::Missing) {
        if (!backupUsable) return;  // a first start
        values_ = std::move(backupValues);
        // Writes the text read from the backup rather than a new print of the map, so member order
        // and layout stay as they were.
        File::AtomicReplace(path_, backupText);
        Log::Warning("Preferences: '" + path_ + "' is missing; restored the backup '" + backup + "'");
        return;
    }
    // Must come before the restore below, which would otherwise replace the damaged file and leave
    // nothing to keep aside.
    const std::string kept = MoveAside(why);
    if (!backupUsable) {
        Log::Error("Preferences: '" + path_ + "' is unusable (" + why + ")" + kept + "; no usable backup, starting with empty preferences");
        return;
    }
    values_ = std::move(backupValues);
    // Put a whole file back at once; the damaged one must not become the backup.
    if (!saveBlocked_) File::AtomicReplace(path_, backupText);
    Log::Error("Preferences: '" + path_ + "' is unusable (" + why + ")" + kept + "; restored the backup '" + backup + "'");
}

// The returned text is a piece for the caller's log line, empty when the rename failed.
std::string Preferences::MoveAside(std::string_view reason) {
    const std::string target = File::FreshAsideName(path_, "corrupt");
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        // errno is copied at once, since building and logging the message may change it.
        const int err = errno;
        saveBlocked_ = true;
        Log::Error("Preferences: '" + path_ + "' is unusable (" + std::string(reason) +
                   ") and could not be moved aside: " + internal::OsReason(err) + "; changes will not be saved");
        return "";
    }
    return "; kept as '" + target + "'";
}

std::optional<std::string> Preferences::GetString(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
        Log::Error("Preferences::SetString: key or value is not valid UTF-8; not stored");
        return false;
    }
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // An equal value changes nothing, so the file is not rewritten.
        if (it->second == value) return true;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    // If saving fails, the new value still stays in the map and goes out with the next save that
    // succeeds.
    return Changed();
}

bool Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return true;
    values_.erase(it);
    return Changed();
}

// Unlike DeleteKey on an absent key, this goes on to Changed even when the store was already
// empty.
bool Preferences::DeleteAll() {
    values_.clear();
    return Changed();
}

// With auto-save off, true means only that the map was changed; nothing is on disk until Save is
// called.
bool Preferences::Changed() {
    return autoSave_ ? Save() : true;
}

bool Preferences::Save() {
    if (saveBlocked_) {
        Log::Error("Preferences::Save: '" + path_ +
                   "' holds unreadable data that could not be moved aside; not saved");
        return false;
    }
    // Starts as an explicit object: a default JSON value is null, so an empty store would print
    // "null", which loading refuses, instead of "{}".
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) root[key] = value;
    return File::AtomicWrite(path_, PrintSaveLayout(root));
}

}  // namespace engine::platform
