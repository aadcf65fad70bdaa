#pragma once
// The user's consent answers kept on disk ("consent.json" in the data folder), so the consent
// screen is shown once and its answers hold across restarts.
//
// File: {"version": 1, "controllerId": "<32 hex>", "ccpaOptOut": false,
//        "consents": [{"templateId", "dataProcessor", "status", "version", "isEssential"}, ...]}
// It is written atomically. A file that cannot be read (not an object, too deep or large,
// members of the wrong type) is logged, kept aside as "consent.json.unreadable-<date>" and
// counts as no answers, so the screen asks again; at most kMaxConsents records are read.

#include <optional>
#include <string>
#include <vector>

#include "sdk/usercentrics/ConsentRecord.h"

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

struct StoredConsent {
    std::string controllerId;
    bool ccpaOptOut = false;
    std::vector<ConsentRecord> consents;
};

class ConsentStore {
public:
    static constexpr std::size_t kMaxConsents = 256;
    static constexpr const char* kFileName = "consent.json";

    // In the persistent data folder.
    ConsentStore();
    explicit ConsentStore(std::string path) : path_(std::move(path)) {}

    // The stored answers; none when the file is missing or unreadable.
    std::optional<StoredConsent> Load() const;
    bool Save(const StoredConsent& answers) const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A fresh random id of 32 hex digits (the consent layer's controller id).
std::string NewControllerId();

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
