#pragma once
// The device and build as the backend session describes them, gathered once at start.

#include <string>

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {

struct DeviceDescription {
    std::string platform, buildVersion, companyName, productName, identifier, buildGuid, engineVersion;
    std::string deviceUniqueIdentifier, installerName, systemLanguage, deviceModel, deviceName, operatingSystem;
    int systemMemorySize = 0;  // MB
    int processorCount = 0;
    int processorFrequency = 0;  // MHz, 0 when the system does not say
    std::string processorType;
    // The desktop build has no graphics device when it gathers this (the window may not exist):
    // these read "Unknown" and 0.
    std::string graphicsDeviceName, graphicsDeviceType, graphicsDeviceVendor, graphicsDeviceVersion;
    int graphicsMemorySize = 0;
    bool graphicsMultiThreaded = false;
    int graphicsShaderLevel = 0;
};

DeviceDescription GatherDeviceDescription();

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
