#pragma once
// Where the publisher's analytics backend is: its API host and event host (base addresses such
// as "https://api.example.com:8443") and an optional CA file to trust instead of the system's.
//
// Read from "backend.json" in the data folder ({"apiHost": "", "eventHost": "", "caFile": ""},
// every member optional); the --backend and --backend-ca flags override it. Both hosts are empty
// by default: then nothing is sent. A file that cannot be read is logged and counts as empty.

#include <string>

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {

struct BackendSettings {
    static constexpr const char* kFileName = "backend.json";
    std::string apiHost;
    std::string eventHost;
    std::string caFile;

    bool HasHosts() const { return !apiHost.empty() && !eventHost.empty(); }
};

// The file's settings with the run's overrides applied.
BackendSettings LoadBackendSettings(const std::string& filePath, const std::string& urlOverride, const std::string& caOverride);
// The same for backend.json in the persistent data folder and the run settings' overrides.
BackendSettings LoadBackendSettings();

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
