#pragma once
// What an upgrade menu sees of one upgrade: names, levels, the next price, affordability, and
// the two events a menu item listens to. Levels count from 1; NextUpgradeName and
// NextUpgradePrice are empty at the highest level.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/framework/resources/Price.h"

namespace barkeep {

class IStatUpgradeAgent {
public:
    virtual ~IStatUpgradeAgent() = default;

    virtual std::string Id() const = 0;
    virtual std::string UpgradeIcon() const = 0;
    virtual std::string UpgradeLabel() const = 0;
    virtual std::string CurrentUpgradeName() const = 0;
    virtual std::optional<std::string> NextUpgradeName() const = 0;
    virtual int CurrentUpgradeLevel() const = 0;
    virtual int MaxUpgradeLevel() const = 0;
    virtual std::optional<Price> NextUpgradePrice() const = 0;
    virtual bool CanAffordUpgrade() const = 0;
    virtual bool IsMaxLevel() const = 0;
    // Raised with the new affordability only when it changes (the wallet crossed the next price).
    virtual engine::Event<bool>& AffordabilityChanged() = 0;
    // Raised after every level gained, once the agent's own data is refreshed.
    virtual engine::Event<>& Upgraded() = 0;
    virtual void Upgrade() = 0;
    virtual void UpgradeFree() = 0;
};

}  // namespace barkeep
