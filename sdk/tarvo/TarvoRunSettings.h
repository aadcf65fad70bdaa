#pragma once
// How this run of the game lets the SDK behave, set by the executable before the boot scene
// loads: whether someone can answer the consent screen, and where the publisher's backend is.

#include <string>

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

struct TarvoRunSettings {
    // A person at a window can answer the consent screen. Headless and autoplay runs cannot:
    // they use the stored answers, or no consent when none are stored (and say so in the log).
    bool canAskUser = false;
    // Overrides of the backend settings file; empty: the file's values.
    std::string backendUrl;     // both hosts, "https://host:port"
    std::string backendCaFile;  // PEM bundle trusted instead of the system's
    // Timeouts of the backend requests, in seconds (the session and remote configuration use
    // the first; events and attribution the second, so no stalled post waits forever).
    double requestTimeoutSeconds = 10.0;
    double eventTimeoutSeconds = 30.0;
};

void SetTarvoRunSettings(TarvoRunSettings settings);
const TarvoRunSettings& GetTarvoRunSettings();

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
