#pragma once
// One level of a stat upgrade: the stat's value at that level (an absolute value, optionally
// overridden by remote configuration under `_upgradeValueRemoteConfigId`), its display name and
// the price paid to reach it.
//
// UpgradeStat writes the value into the stat asset and, unless free, takes the price from the
// wallet. InitializeStatValue writes the value only (loading a saved level).

#include <string>

#include "game/framework/remoteconfig/RemoteConfigManager.h"
#include "game/framework/resources/Price.h"
#include "game/framework/upgrades/StatAsset.h"

namespace barkeep {

// Takes the price's amount from its kind's wallet balance. False (logged) when the balance is
// short or the price names no kind; a price of 0 or less is paid by doing nothing.
bool PayStatUpgradePrice(const Price& price);
// Logs that an upgrade has no stat asset to write.
void ReportMissingStat(const std::string& upgradeName);

template <class T, class TStat>
class StatUpgrade {
public:
    StatUpgrade() = default;
    StatUpgrade(T value, barkeep::Price price, std::string name = {}, std::string remoteConfigId = {})
        : _upgradeValueRemoteConfigId(std::move(remoteConfigId)),
          _upgradeName(std::move(name)),
          _upgradeValue(value),
          _price(std::move(price)) {}

    T UpgradeValue() const {
        return RemoteConfigManager::GetRomoteConfigValue<T>(_upgradeValueRemoteConfigId, _upgradeValue);
    }
    const std::string& UpgradeName() const { return _upgradeName; }
    const barkeep::Price& Price() const { return _price; }

    void UpgradeStat(TStat* stat, bool isFree) {
        InitializeStatValue(stat);
        if (!isFree) PayStatUpgradePrice(_price);
    }
    void InitializeStatValue(TStat* stat) {
        if (stat) {
            stat->SetValue(UpgradeValue());
        } else {
            ReportMissingStat(_upgradeName);
        }
    }

private:
    template <class E>
    friend struct StatUpgradeFields;
    std::string _upgradeValueRemoteConfigId;
    std::string _upgradeName;
    T _upgradeValue{};
    barkeep::Price _price;
};

class IntStatUpgrade : public StatUpgrade<int, IntStatAsset> {
public:
    using StatUpgrade::StatUpgrade;
};
class FloatStatUpgrade : public StatUpgrade<float, FloatStatAsset> {
public:
    using StatUpgrade::StatUpgrade;
};

}  // namespace barkeep
