/*
 * Carries the level indices of a list of upgrades between one save record and the live upgrade
 * objects. Download fills an id-to-index map from the record, then pushes each index into its
 * upgrade and subscribes to it. Upload writes the live indices over that same map and stores the
 * whole of it, so Download has to come first for saved ids without an upgrade to survive.
 */
#include "game/framework/upgrades/StatUpgradeGroup.h"

#include <cmath>
#include <limits>

#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

void StatUpgradeGroup::Configure(int databaseId, std::string saveSystemKey,
                                 std::vector<std::shared_ptr<BaseStatUpgradeData>> upgrades, std::string eventGroupId) {
    _databaseId = databaseId;
    _saveSystemKey = std::move(saveSystemKey);
    _upgrades = std::move(upgrades);
    _eventGroupId = std::move(eventGroupId);
}

int StatUpgradeGroup::SavedIndex(const std::string& id, double saved) const {
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    int index = 0;
    // The range is tested before the cast, because converting an out-of-range double to int is
    // undefined.
    if (saved >= kMax) {
        index = std::numeric_limits<int>::max();
    } else if (saved > 0.0) {
        index = static_cast<int>(saved);  // NaN fails both tests and reads as 0
    }
    // Converting back exposes every correction: 2.7 became 2, -3 became 0, and neither equals its
    // source.
    if (static_cast<double>(index) != saved) {
        VaskelLogger::LogWarning(Name() + ": the saved level index of " + id + " is not a level index; " +
                                     std::to_string(index) + " is used",
                                 this);
    }
    return index;
}

void StatUpgradeGroup::Download() {
    OrderedMap<double> numbers;
    if (!SaveManager::TryDownload(_saveSystemKey, numbers, _databaseId)) numbers.clear();
    _statUpgradeData.clear();
    bool corrected = false;
    for (const auto& [id, number] : numbers) {
        const int index = SavedIndex(id, number);
        corrected = corrected || static_cast<double>(index) != number;
        _statUpgradeData.Set(id, index);
    }
    // Taken now, since the next Upload replaces the record with the corrected numbers.
    if (corrected) SaveManager::KeepUnreadableCopy(_saveSystemKey, _databaseId);

    for (const std::shared_ptr<BaseStatUpgradeData>& upgrade : _upgrades) {
        if (!upgrade) {
            VaskelLogger::LogError(Name() + ": a listed upgrade is missing", this);
            continue;
        }
        // Dropping the old subscribers first keeps a repeated Download from raising the group's
        // events twice per upgrade.
        upgrade->ClearCache();
        const int* saved = _statUpgradeData.Find(upgrade->Id());
        upgrade->InitializeWithUpgradeIndex(saved ? *saved : 0);
        upgrade->SetGroups(_saveSystemKey, _eventGroupId);
        // A raw pointer, because a shared_ptr held by the upgrade's own event would keep the
        // upgrade alive forever.
        BaseStatUpgradeData* raw = upgrade.get();
        upgrade->OnUpgrade().Subscribe([this, raw] {
            _updated.Raise();
            _statUpgraded.Raise(raw);
        });
    }
}

void StatUpgradeGroup::Upload() {
    // When two upgrades share an id, the later one's index is stored.
    for (const std::shared_ptr<BaseStatUpgradeData>& upgrade : _upgrades)
        if (upgrade) _statUpgradeData.Set(upgrade->Id(), upgrade->CurrentUpgradeIndex());
    SaveManager::Upload(_saveSystemKey, _statUpgradeData, _databaseId);
}

BaseStatUpgradeData* StatUpgradeGroup::GetUpgradeById(std::string_view id) const {
    for (const std::shared_ptr<BaseStatUpgradeData>& upgrade : _upgrades)
        if (upgrade && upgrade->Id() == id) return upgrade.get();
    return nullptr;
}

std::vector<std::shared_ptr<IStatUpgradeAgent>> StatUpgradeGroup::GetUpgradeAgents() const {
    std::vector<std::shared_ptr<IStatUpgradeAgent>> agents;
    agents.reserve(_upgrades.size());
    for (const std::shared_ptr<BaseStatUpgradeData>& upgrade : _upgrades)
        if (upgrade) agents.push_back(upgrade->GetUpgradeAgent());
    return agents;
}

}  // namespace barkeep
