/*
 * Keeps the settings in a function-local static, built with the defaults on first use, so reading
 * before any set works.
 */
#include "sdk/tarvo/TarvoRunSettings.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {
namespace {
TarvoRunSettings& Current() {
    static TarvoRunSettings settings;
    return settings;
}
}  // namespace

void SetTarvoRunSettings(TarvoRunSettings settings) { Current() = std::move(settings); }
const TarvoRunSettings& GetTarvoRunSettings() { return Current(); }

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
