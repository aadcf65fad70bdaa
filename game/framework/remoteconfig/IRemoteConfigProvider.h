#pragma once
// The source of remote configuration values: the game-analytics service that the publisher SDK
// starts. Until that SDK is in the game no provider is installed, which reads as "not ready", so
// every remote value falls back to its designer default.

#include <memory>
#include <string>
#include <string_view>

namespace barkeep {

class IRemoteConfigProvider {
public:
    virtual ~IRemoteConfigProvider() = default;

    // True once the remote configuration has been fetched.
    virtual bool IsRemoteConfigsReady() const = 0;
    // The value of `key` as text, or `fallback` when the service has none.
    virtual std::string GetRemoteConfigValue(std::string_view key, std::string_view fallback) const = 0;
};

// The installed provider (shared, so a holder may keep it while another is installed); none
// by default. Installing nullptr removes it.
void SetRemoteConfigProvider(std::shared_ptr<IRemoteConfigProvider> provider);
std::shared_ptr<IRemoteConfigProvider> GetRemoteConfigProvider();

}  // namespace barkeep
