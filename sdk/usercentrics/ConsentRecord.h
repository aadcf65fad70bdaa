#pragma once
// The consent layer's records: one per data-processing service.

#include <string>

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

// A service the consent screen asks about (designer data on the consent adapter).
struct ConsentService {
    std::string TemplateId;
    std::string DataProcessor;  // the service's name, shown on the screen
    std::string Version;
    bool IsEssential = false;  // essential services are always on and cannot be switched off
};

// The user's answer for one service.
struct ConsentRecord {
    std::string templateId;
    std::string dataProcessor;
    bool status = false;
    std::string version;
    bool isEssential = false;
};

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
