/*
 * Works out what a price costs at this moment and whether the wallet covers it. Affordability
 * rests on the result of Amount(), which asks the remote configuration and passes the stored
 * number along, not on the stored number directly.
 */
#include "game/framework/resources/Price.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/remoteconfig/RemoteConfigManager.h"

namespace barkeep {

int Price::Amount() const { return RemoteConfigManager::GetRomoteConfigValue(_priceRemoteConfigId, _amount); }

bool Price::CanAfford() const {
    // Read once, so both comparisons below use the same number.
    const int amount = Amount();
    const barkeep::Resource* kind = _resource.Get();
    if (!kind) {
        // Without a kind, an amount of 0 is affordable, while 5 is logged and refused.
        if (amount <= 0) return true;
        VaskelLogger::LogError("Price has no resource kind; it cannot be afforded");
        return false;
    }
    return kind->Amount() >= amount;
}

struct PriceFields {
    static void Describe(engine::ClassBuilder<Price>& c) {
        c.Field("_priceRemoteConfigId", &Price::_priceRemoteConfigId);
        c.Field("_resource", &Price::_resource);
        c.Field("_amount", &Price::_amount, 0);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered = (engine::Register<Price>("Price", &PriceFields::Describe), true);
}  // namespace

}  // namespace barkeep
