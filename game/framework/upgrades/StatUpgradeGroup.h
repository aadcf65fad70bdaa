#pragma once
// A group of stat upgrades (one tab of an upgrade menu), persisted as one record: a JSON object
// of upgrade id -> level index (0 = level 1) under `_saveSystemKey` in save database
// `_databaseId`. A database subsystem: a subsystem loader downloads it and uploads it before
// every save.
//
// Download: every upgrade drops its agent and subscribers, takes its saved index (0 when its id
// is not saved; clamped into its table) and writes that level's value into its stat, learns the
// group ids, and from then on each of its upgrades raises Updated and then StatUpgraded.
// Upload writes every upgrade's index; saved ids no upgrade has are kept as loaded. A saved
// index that is not a whole number of the int range is logged and read as the nearest one
// (a copy of the stored record is kept aside).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "game/framework/boot/IDatabaseSubsystem.h"
#include "game/framework/upgrades/BaseStatUpgradeData.h"
#include "game/framework/utilities/OrderedMap.h"

namespace barkeep {

class StatUpgradeGroup : public engine::Asset, public IDatabaseSubsystem {
public:
    engine::Event<>& Updated() override { return _updated; }
    engine::Event<BaseStatUpgradeData*>& StatUpgraded() { return _statUpgraded; }
    void Download() override;
    void Upload() override;

    const std::vector<std::shared_ptr<BaseStatUpgradeData>>& Upgrades() const { return _upgrades; }
    // The first upgrade with that id, or nullptr.
    BaseStatUpgradeData* GetUpgradeById(std::string_view id) const;
    // The agent of every upgrade, in list order.
    std::vector<std::shared_ptr<IStatUpgradeAgent>> GetUpgradeAgents() const;

    const std::string& SaveSystemKey() const { return _saveSystemKey; }
    const std::string& EventGroupId() const { return _eventGroupId; }

    // For groups set up in code (tests); content sets these through the registry.
    void Configure(int databaseId, std::string saveSystemKey, std::vector<std::shared_ptr<BaseStatUpgradeData>> upgrades,
                   std::string eventGroupId = {});

private:
    friend struct StatUpgradeGroupFields;
    // A saved number as an index (logged when it is not one).
    int SavedIndex(const std::string& id, double saved) const;

    int _databaseId = -1;
    std::string _eventGroupId;
    std::string _saveSystemKey;
    std::vector<std::shared_ptr<BaseStatUpgradeData>> _upgrades;
    engine::Event<> _updated;
    engine::Event<BaseStatUpgradeData*> _statUpgraded;
    OrderedMap<int> _statUpgradeData;
};

}  // namespace barkeep
