#pragma once
// The advertising identity of the device, read only with consent. A device build asks the
// platform's advertising-id service; the desktop has none, so its stand-in keeps a random id in
// "advertising_id" in the data folder and never limits ad tracking. Tests may install another.

#include <memory>
#include <optional>
#include <string>

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {

class IAdvertisingIdSource {
public:
    virtual ~IAdvertisingIdSource() = default;
    // False when it cannot be read.
    virtual bool IsLimitAdTrackingEnabled() = 0;
    // None when it cannot be read.
    virtual std::optional<std::string> AdvertisingId() = 0;
};

// The installed source (the desktop one by default); installing nullptr puts the default back.
void SetAdvertisingIdSource(std::shared_ptr<IAdvertisingIdSource> source);
IAdvertisingIdSource& GetAdvertisingIdSource();

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
