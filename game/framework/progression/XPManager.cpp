/*
 * Turns the balance of the experience resource into a level index and keeps that index saved.
 * OnCreate restores the index, and OnEnable subscribes to the resource, whose changes lead through
 * OnXpAmountChanged to CheckLevelUp and on to SetCurrentLevelIndex for each step. The index and
 * both events are static, so they can be read without an instance, while the table belongs to the
 * registered manager.
 */
#include "game/framework/progression/XPManager.h"

#include <algorithm>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/quests/QuestRewardPosition.h"
#include "game/framework/rewards/RewardEventsChannel.h"
#include "game/framework/save/SaveManager.h"

namespace barkeep {

namespace {

XPManager* Live(const char* operation) {
    XPManager* manager = XPManager::Instance();
    if (!manager) VaskelLogger::LogError(std::string("XPManager.") + operation + ": there is no experience manager");
    return manager;
}

}  // namespace

void XPManager::OnCreate() {
    if (!RegisterInstance()) return;
    int saved = 0;
    if (!SaveManager::TryDownload(_lastSavedLevelIndexDatabaseKey, saved)) saved = 0;
    // A table of 5 levels accepts 0 to 4. The lower bound of 1 lets index 0 pass with an empty
    // table, so that case logs just the table error below.
    if (saved < 0 || saved >= std::max(LevelCount(), 1)) {
        VaskelLogger::LogError("the saved experience level index " + std::to_string(saved) +
                                   " is outside the level table; level 1 is used",
                               this);
        saved = 0;
    }
    _currentLevelIndex = saved;
    if (LevelCount() == 0) VaskelLogger::LogError("the experience level table is missing or empty", this);
    // The subscription does not exist yet, so steps made here raise LevelChanged but not
    // XpChanged.
    CheckLevelUp();
}

void XPManager::OnEnable() {
    if (!IsRegisteredInstance()) return;
    const XPLevelData* data = _levelData.Get();
    barkeep::Resource* resource = data ? data->XpResource() : nullptr;
    if (!resource) {
        VaskelLogger::LogError("the experience level table names no experience resource", this);
        return;
    }
    // Remembered separately from the table, so OnDisable unsubscribes from this same resource even
    // if SetLevelData has since switched to another table.
    _subscribedResource = resource;
    _amountToken = resource->AmountChanged().Subscribe(*this, [this](int amount) { OnXpAmountChanged(amount); });
}

void XPManager::OnDisable() {
    if (barkeep::Resource* resource = _subscribedResource.Get()) resource->AmountChanged().Unsubscribe(_amountToken);
    _subscribedResource = {};
    _amountToken = {};
}

int XPManager::LevelCount() const {
    const XPLevelData* data = _levelData.Get();
    return data ? static_cast<int>(std::min(data->Levels().size(), XPLevelData::MAX_LEVELS)) : 0;
}

void XPManager::OnXpAmountChanged(int /*amount*/) {
    CheckLevelUp();
    _xpChanged.Raise();
}

void XPManager::CheckLevelUp() {
    const XPLevelData* data = _levelData.Get();
    const barkeep::Resource* resource = data ? data->XpResource() : nullptr;
    if (!resource) return;
    // With thresholds 0, 100 and 250 and a balance of 260, index 0 steps to 1 and then 2, where
    // the bound stops it. The first threshold is never compared. An empty table gives a bound of
    // -1, so no entry is read.
    while (_currentLevelIndex < LevelCount() - 1 &&
           resource->Amount() >= data->Levels()[static_cast<size_t>(_currentLevelIndex) + 1].XpThreshold)
        SetCurrentLevelIndex(_currentLevelIndex + 1);
}

void XPManager::SetCurrentLevelIndex(int index) {
    // Set before the event, because listeners read CurrentLevel while handling it.
    _currentLevelIndex = index;
    _levelChanged.Raise();
    if (const LevelData* entry = GetCurrentLevelData(); entry && entry->IncrementLevel) LevelManager::LevelUp();
    SaveManager::Upload(_lastSavedLevelIndexDatabaseKey, _currentLevelIndex);
}

barkeep::Resource* XPManager::XpResource() {
    XPManager* manager = Live("XpResource");
    const XPLevelData* data = manager ? manager->_levelData.Get() : nullptr;
    return data ? data->XpResource() : nullptr;
}

void XPManager::AddXp(int amount, bool publishOnRewardEventsChannel) {
    barkeep::Resource* resource = XpResource();
    if (!resource) return;
    // Zero passes this check and is still added and, if requested, announced.
    if (amount < 0) {
        VaskelLogger::LogError("XPManager.AddXp: experience only grows; " + std::to_string(amount) + " is ignored");
        return;
    }
    // The level is not touched here; it follows from the AmountChanged subscription, which exists
    // only between OnEnable and OnDisable.
    resource->Add(amount);
    if (publishOnRewardEventsChannel)
        RewardEventsChannel::RaiseResourceRewardReceivedEvent(
            ResourceRewardEventData(resource, amount, QuestRewardPosition::WorldPosition));
}

bool XPManager::IsLastLevel() {
    XPManager* manager = Live("IsLastLevel");
    // With 5 levels this turns true at index 4. An empty table also answers true, since 0 >= -1.
    return !manager || _currentLevelIndex >= manager->LevelCount() - 1;
}

const LevelData* XPManager::GetCurrentLevelData() {
    XPManager* manager = Instance();
    // A missing table counts as 0 levels, so this check also protects the dereference below.
    // Instance is used instead of Live, so a missing manager is not logged here.
    if (!manager || _currentLevelIndex < 0 || _currentLevelIndex >= manager->LevelCount()) return nullptr;
    return &manager->_levelData->Levels()[static_cast<size_t>(_currentLevelIndex)];
}

const LevelData* XPManager::GetNextLevelData() {
    XPManager* manager = Instance();
    // With 5 levels, index 3 yields entry 4, while index 4 yields nullptr.
    if (!manager || _currentLevelIndex + 1 >= manager->LevelCount()) return nullptr;
    return &manager->_levelData->Levels()[static_cast<size_t>(_currentLevelIndex) + 1];
}

struct XPManagerFields {
    static void Describe(engine::ClassBuilder<XPManager>& c) {
        c.Field("_lastSavedLevelIndexDatabaseKey", &XPManager::_lastSavedLevelIndexDatabaseKey,
                std::string("lastSavedXpLevelIndex"));
        c.Field("_levelData", &XPManager::_levelData);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<XPManager, engine::Component>("XPManager", &XPManagerFields::Describe), true);
}  // namespace

}  // namespace barkeep
