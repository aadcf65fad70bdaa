#pragma once
// An amount of one resource kind to pay. The amount may be overridden by remote configuration
// under `_priceRemoteConfigId` (blank: never), evaluated at every read.

#include <string>

#include "engine/core/Handle.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

class Price {
public:
    Price() = default;
    Price(engine::Handle<barkeep::Resource> resource, int amount, std::string remoteConfigId = {})
        : _priceRemoteConfigId(std::move(remoteConfigId)), _resource(resource), _amount(amount) {}

    barkeep::Resource* Resource() const { return _resource.Get(); }
    int Amount() const;
    // The kind's wallet amount is at least Amount(). False (logged) without a kind, unless free.
    bool CanAfford() const;
    bool IsFree() const { return Amount() <= 0; }

private:
    friend struct PriceFields;
    std::string _priceRemoteConfigId;
    engine::Handle<barkeep::Resource> _resource;
    int _amount = 0;
};

}  // namespace barkeep
