/*
 * Keeps the consent answers as one JSON file and reads them back strictly. Load goes from text to
 * parsed object to checked records, and a failure at any of these steps sends the file through
 * Refuse and yields no answers, so a caller gets either the whole set or nothing. Save builds the
 * same layout and replaces the file in one step. The file path is fixed when the store is
 * constructed.
 */
#include "sdk/usercentrics/ConsentStore.h"

#include <nlohmann/json.hpp>

#include <random>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Path.h"

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {
namespace {

constexpr std::uint64_t kMaxFileBytes = 256 * 1024;
// The layout written by Save nests three deep (object, list, record), well inside this limit.
constexpr int kMaxDepth = 8;

// Takes a record only when all five members are present with the exact JSON type; a status of 1 or
// "true" is refused, not converted. On false, r may be partly filled, so the caller must drop it.
bool ReadRecord(const nlohmann::ordered_json& j, ConsentRecord& r) {
    if (!j.is_object()) return false;
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    return text("templateId", r.templateId) && text("dataProcessor", r.dataProcessor) && flag("status", r.status) &&
           text("version", r.version) && flag("isEssential", r.isEssential);
}

void Refuse(const std::string& path, const std::string& why) {
    const std::string aside = engine::platform::File::FreshAsideName(path, "unreadable");
    const bool kept = engine::platform::File::LinkOrCopy(path, aside);
    // The original goes away after the copy is made, so the next Load finds the file missing and
    // does not report the same damage again.
    engine::platform::File::DeleteFile(path);
    engine::Log::Error("Consent: the stored answers in " + path + " cannot be read (" + why + "); " +
                       (kept ? "kept as " + aside + "; " : std::string()) + "the consent screen asks again");
}

}  // namespace

ConsentStore::ConsentStore() : path_(engine::platform::Path::Combine(engine::platform::PersistentDataPath(), kFileName)) {}

std::optional<StoredConsent> ConsentStore::Load() const {
    std::string text;
    const auto status = engine::platform::File::ReadTextFile(path_, text, kMaxFileBytes);
    // A missing file is the normal state before the first answer, so it is neither logged nor set
    // aside.
    if (status == engine::platform::File::ReadStatus::Missing) return std::nullopt;
    if (status != engine::platform::File::ReadStatus::Ok) {
        Refuse(path_, engine::platform::File::Describe(status));
        return std::nullopt;
    }
    nlohmann::ordered_json j;
    const auto parsed = engine::platform::ParseJsonObject(text, j, kMaxDepth);
    if (!parsed.ok) {
        Refuse(path_, parsed.error);
        return std::nullopt;
    }
    StoredConsent out;
    auto id = j.find("controllerId");
    auto ccpa = j.find("ccpaOptOut");
    auto list = j.find("consents");
    // Each end() test stands before the use of its iterator, and the order matters. A list of 256
    // records passes; one of 257 refuses the whole file and is not cut short.
    if (id == j.end() || !id->is_string() || ccpa == j.end() || !ccpa->is_boolean() || list == j.end() ||
        !list->is_array() || list->size() > kMaxConsents) {
        Refuse(path_, "controllerId, ccpaOptOut or consents missing or of the wrong type");
        return std::nullopt;
    }
    out.controllerId = id->get<std::string>();
    out.ccpaOptOut = ccpa->get<bool>();
    for (const auto& item : *list) {
        ConsentRecord r;
        // One bad record discards those already read, so a service cannot silently lose its answer
        // while others keep theirs.
        if (!ReadRecord(item, r)) {
            Refuse(path_, "a consent record is missing a member or has one of the wrong type");
            return std::nullopt;
        }
        out.consents.push_back(std::move(r));
    }
    return out;
}

bool ConsentStore::Save(const StoredConsent& answers) const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["version"] = 1;
    j["controllerId"] = answers.controllerId;
    j["ccpaOptOut"] = answers.ccpaOptOut;
    j["consents"] = nlohmann::ordered_json::array();
    // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
    // keeps the members in the order written here.
    for (const ConsentRecord& r : answers.consents)
        j["consents"].push_back({{"templateId", r.templateId},
                                 {"dataProcessor", r.dataProcessor},
                                 {"status", r.status},
                                 {"version", r.version},
                                 {"isEssential", r.isEssential}});
    if (!engine::platform::File::AtomicWrite(path_, engine::platform::PrintSaveLayout(j))) {
        engine::Log::Error("Consent: the answers could not be stored in " + path_ + "; the screen asks again next start");
        return false;
    }
    return true;
}

std::string NewControllerId() {
    std::random_device device;
    std::string id;
    static constexpr char kHex[] = "0123456789abcdef";
    // Each digit carries 4 random bits, 128 in all. Since 16 divides the range of random_device
    // evenly, no digit is favoured: a draw of 43 leaves 11, which is 'b'.
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    return id;
}

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
