/*
 * Answers questions about the machine and the user's setup. Language and processor count are
 * worked out afresh on each call; only the device id is kept on disk, under PersistentDataPath, so
 * a data folder override must be in place before the id is first asked for. A stored id is read
 * and checked, and when that fails a new one is generated and written.
 */
#include "engine/platform/DeviceInfo.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"

namespace engine::platform::Device {

namespace {

constexpr std::string_view kIdFileName = "device_id";
constexpr size_t kIdLength = 32;

struct LanguageName {
    std::string_view code;
    std::string_view name;
};

constexpr std::array<LanguageName, 26> kLanguages{{
    {"ar", "Arabic"},    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},   {"el", "Greek"},
    {"en", "English"},   {"es", "Spanish"},    {"fi", "Finnish"},   {"fr", "French"},   {"he", "Hebrew"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sv", "Swedish"},   {"th", "Thai"},     {"tr", "Turkish"},
    {"zh", "Chinese"},
}};

bool IsValidId(std::string_view id) {
    // Accepts just the form NewId produces, so a stored id with an upper-case digit counts as
    // damaged and is replaced.
    if (id.size() != kIdLength) return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    id.reserve(kIdLength);
    while (id.size() < kIdLength) {
        unsigned int bits = source();
        // Each 32-bit draw gives eight digits, lowest four bits first: 0x1234ABCD adds "dcba4321",
        // and four draws fill the id.
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id.push_back(kHex[bits & 0xF]);
    }
    return id;
}

}  // namespace

std::string PlatformName() {
    return "Linux";
}

std::string LanguageFromLocale(std::string_view locale) {
    // "de_DE.UTF-8" is cut to "de" and "C.UTF-8" to "C". Without a separator `end` is npos and the
    // whole text is kept.
    const size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    if (code.empty() || code == "C" || code == "POSIX") return "English";
    std::string lower(code);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const LanguageName& entry : kLanguages) {
        if (entry.code == lower) return std::string(entry.name);
    }
    return "Unknown";
}

std::string SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string is skipped like an unset one. The first non-empty one
        // decides, even if its language comes out as "Unknown".
        if (value && *value) return LanguageFromLocale(value);
    }
    return "English";
}

int ProcessorCount() {
    const unsigned int n = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the count cannot be determined.
    return n == 0 ? 1 : static_cast<int>(n);
}

std::string UniqueDeviceId() {
    // One caller at a time, so two threads asking first cannot store two different ids.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::string path = Path::Combine(PersistentDataPath(), kIdFileName);
    // Tested first to keep a first run quiet, since ReadAllText logs a missing file as an error.
    if (File::Exists(path)) {
        std::string stored;
        if (File::ReadAllText(path, stored)) {
            // The id is stored with a newline after it, which would fail the length test in
            // IsValidId.
            while (!stored.empty() &&
                   (stored.back() == '\n' || stored.back() == '\r' || stored.back() == ' ')) {
                stored.pop_back();
            }
            if (IsValidId(stored)) return stored;
        }
        Log::Warning("Device::UniqueDeviceId: '" + path + "' does not hold a valid id; making a new one");
    }
    std::string id = NewId();
    File::AtomicWrite(path, id + "\n");  // logs its own failure; the id still serves this run
    return id;
}

bool OpenUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    }
    bool printable = true;
    for (const char c : url) {
        // The cast matters where char is signed: UTF-8 bytes above 0x7F would be negative and
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) printable = false;
    }
    if (rest.empty() || !printable) {
        Log::Error("Device::OpenUrl: refusing the URL: only printable http(s) URLs are opened");
        return false;
    }
    Log::Message("Device::OpenUrl: " + std::string(url) + " (no browser hand-off on desktop)");
    return true;
}

}  // namespace engine::platform::Device
