#pragma once
// The remote configuration the publisher SDK fetched, as RemoteConfigManager reads it: ready once
// the SDK's remote-configuration step has finished, values through the facade's getter (a text
// value as it is, a number or boolean as its JSON text, anything else the fallback).
// StartGame installs it.

#include "game/framework/remoteconfig/IRemoteConfigProvider.h"

namespace barkeep {

class TarvoRemoteConfigProvider final : public IRemoteConfigProvider {
public:
    bool IsRemoteConfigsReady() const override;
    std::string GetRemoteConfigValue(std::string_view key, std::string_view fallback) const override;
};

}  // namespace barkeep
