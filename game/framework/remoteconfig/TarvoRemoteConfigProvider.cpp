/*
 * Forwards the provider interface to the SDK's static facade and holds no state.
 */
#include "game/framework/remoteconfig/TarvoRemoteConfigProvider.h"

#include <string>

#include "sdk/tarvo/Tarvo.h"

namespace barkeep {

using Olvar::TarvoSDK::Runtime::Tarvo_::Tarvo;

bool TarvoRemoteConfigProvider::IsRemoteConfigsReady() const { return Tarvo::RemoteConfigInitialized(); }

std::string TarvoRemoteConfigProvider::GetRemoteConfigValue(std::string_view key, std::string_view fallback) const {
    // Both views are copied because a string_view does not convert implicitly to std::string.
    return Tarvo::REMOTECONFIG_Get<std::string>(std::string(key), std::string(fallback));
}

}  // namespace barkeep
