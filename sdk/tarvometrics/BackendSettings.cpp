/*
 * Works out the backend's hosts and certificate file from a JSON settings file, then lays the
 * run's overrides on top. Problems with the file are logged, not thrown, and leave the affected
 * values as BackendSettings starts them.
 */
#include "sdk/tarvometrics/BackendSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Path.h"
#include "sdk/tarvo/TarvoRunSettings.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {
namespace {

constexpr std::uint64_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxText = 2048;

// A trailing '/' would double the routes' own.
std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    // Strips every trailing slash, so "host//" becomes "host"; a text of slashes alone ends up
    // empty.
    return url;
}

}  // namespace

BackendSettings LoadBackendSettings(const std::string& filePath, const std::string& urlOverride, const std::string& caOverride) {
    BackendSettings s;
    std::string text;
    const auto status = engine::platform::File::ReadTextFile(filePath, text, kMaxFileBytes);
    if (status == engine::platform::File::ReadStatus::Ok) {
        nlohmann::ordered_json j;
        const auto parsed = engine::platform::ParseJsonObject(text, j, 4);
        if (!parsed.ok) {
            engine::Log::Error("Tarvometrics: the backend settings " + filePath + " cannot be read (" + parsed.error +
                               "); no backend is used");
        } else {
            // Each key stands alone: a missing one is skipped silently and a bad one is logged,
            // while the others are still read.
            auto read = [&](const char* key, std::string& out) {
                auto it = j.find(key);
                if (it == j.end()) return;
                // The type is tested first because get_ref throws on a value that is not a string.
                // The limit counts bytes: 2048 pass, 2049 do not.
                if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxText) {
                    engine::Log::Error(std::string("Tarvometrics: \"") + key + "\" in " + filePath +
                                       " is not a text of at most 2048 bytes; it is left empty");
                    return;
                }
                out = it->get<std::string>();
            };
            read("apiHost", s.apiHost);
            read("eventHost", s.eventHost);
            read("caFile", s.caFile);
        }
    } else if (status != engine::platform::File::ReadStatus::Missing) {
        // A missing file is an ordinary case and is not logged; other read failures are.
        engine::Log::Error("Tarvometrics: the backend settings " + filePath + " cannot be read (" +
                           engine::platform::File::Describe(status) + "); no backend is used");
    }
    // Applied whatever became of the file, so an override works without one. The single URL
    // replaces both hosts, even if the file names two different ones.
    if (!urlOverride.empty()) s.apiHost = s.eventHost = urlOverride;
    if (!caOverride.empty()) s.caFile = caOverride;
    // Trimmed last, so overrides are covered as well as the file's values.
    s.apiHost = WithoutTrailingSlash(s.apiHost);
    s.eventHost = WithoutTrailingSlash(s.eventHost);
    return s;
}

// The run settings are read at each call, so they must be set before this for their overrides to
// count.
BackendSettings LoadBackendSettings() {
    const auto& run = Tarvo_::GetTarvoRunSettings();
    return LoadBackendSettings(engine::platform::Path::Combine(engine::platform::PersistentDataPath(), BackendSettings::kFileName),
                               run.backendUrl, run.backendCaFile);
}

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
