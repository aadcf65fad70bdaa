#pragma once
// One stat upgrade as its group sees it, whatever the stat's value type: a level table whose
// index the group saves and restores. The concrete upgrades are IntStatUpgradeData and
// FloatStatUpgradeData (StatUpgradeData.h).
//
// Level = index + 1; the index stays within [0, entries - 1]. OnUpgrade is raised after every
// level gained.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/framework/upgrades/IStatUpgradeAgent.h"

namespace barkeep {

class BaseStatUpgradeData {
public:
    virtual ~BaseStatUpgradeData() = default;

    virtual const std::string& PlayableId() const = 0;
    // The stat asset's id; none without a stat.
    virtual std::optional<std::string> AssetId() const = 0;
    virtual const std::string& Id() const = 0;
    virtual int CurrentUpgradeIndex() const = 0;
    virtual void SetCurrentUpgradeIndex(int index) = 0;
    // Made on first use and kept until ClearCache.
    virtual std::shared_ptr<IStatUpgradeAgent> GetUpgradeAgent() = 0;
    // Drops the agent and every OnUpgrade subscriber.
    virtual void ClearCache() = 0;
    // Clamps the index into the table and writes that level's value into the stat.
    virtual void InitializeWithUpgradeIndex(int index) = 0;
    virtual void SetGroups(std::string groupId, std::string eventGroup) = 0;
    engine::Event<>& OnUpgrade() { return _onUpgrade; }

    // The operations of every concrete upgrade, for code that does not know the value type.
    virtual int MaxUpgradeIndex() const = 0;
    bool IsMaxLevel() const { return CurrentUpgradeIndex() >= MaxUpgradeIndex(); }
    virtual bool CanAffordUpgrade() const = 0;
    virtual void Upgrade(bool isFree) = 0;
    void UpgradeFree() { Upgrade(true); }
    // Entry `index`'s stat value as a number (0 outside the table), for comparing levels.
    virtual double ValueAt(int index) const = 0;

protected:
    BaseStatUpgradeData() = default;
    BaseStatUpgradeData(const BaseStatUpgradeData&) = delete;
    BaseStatUpgradeData& operator=(const BaseStatUpgradeData&) = delete;

    engine::Event<> _onUpgrade;
};

}  // namespace barkeep
