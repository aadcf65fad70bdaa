/*
 * Ties a clamped index into a level table to the stat it writes and to one cached agent that a
 * menu can hold. A level change moves the index first and then lets the new entry write its value;
 * Upgrade also raises OnUpgrade, on which the agent refreshes its cached price and affordability
 * before raising its own event. The two refer to each other: the upgrade shares ownership of the
 * agent, the agent keeps a plain pointer back, so that pointer must be nulled before the upgrade
 * goes away.
 */
#pragma once
// A stat upgrade over one value type: the level table of one stat asset, its current index and
// the menu's agent.
//
// Upgrade(isFree): nothing at the highest level, nor (unless free) when the wallet cannot pay
// the next entry's price. Otherwise the index grows by one, the new entry writes its value into
// the stat and takes its price (unless free), OnUpgrade is raised and then the global
// StatUpgradeEventsChannel event with (group, event group, id, new index). Entry 0's price is
// never paid.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/upgrades/BaseStatUpgradeData.h"
#include "game/framework/upgrades/StatUpgrade.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"

namespace barkeep {

// TStat is the asset written, TEntry one row of the table and T the value type, which only the
// agent's two value getters use.
template <class TStat, class TEntry, class T>
class StatUpgradeData : public BaseStatUpgradeData {
public:
    // The agent of one upgrade. It follows the wallet balance of the next price's kind and the
    // upgrade's own OnUpgrade; it lets go of both when discarded or when its upgrade drops it.
    class UpgradeAgent : public IStatUpgradeAgent {
    public:
        explicit UpgradeAgent(StatUpgradeData* data) : _data(data) {
            if (!_data->IsMaxLevel()) _upgradeToken = _data->OnUpgrade().Subscribe([this] { HandleUpgrade(); });
            UpdateData();
        }
        ~UpgradeAgent() override { Detach(); }
        // Not copyable, because the subscriptions capture this and each token belongs to exactly
        // one agent.
        UpgradeAgent(const UpgradeAgent&) = delete;
        UpgradeAgent& operator=(const UpgradeAgent&) = delete;

        // Called by the upgrade when it drops the agent: a holder keeps a harmless empty agent.
        void Detach() {
            // Both subscriptions must end before _data is nulled, since the upgrade's event is
            // reached through it. A second call, such as the destructor's after the upgrade
            // dropped the agent, finds nothing left to do.
            UnsubscribeResource();
            if (_data && _upgradeToken) _data->OnUpgrade().Unsubscribe(_upgradeToken);
            _upgradeToken = {};
            _data = nullptr;
        }

        // From here on, each getter first checks for a detached agent and then answers with empty
        // text, no value, level 0 or false.
        std::string Id() const override { return _data ? _data->Id() : std::string(); }
        std::string UpgradeIcon() const override { return _data ? _data->Icon() : std::string(); }
        std::string UpgradeLabel() const override { return _data ? _data->Label() : std::string(); }
        std::string CurrentUpgradeName() const override {
            const TEntry* entry = _data ? _data->CurrentUpgrade() : nullptr;
            return entry ? entry->UpgradeName() : std::string();
        }
        std::optional<std::string> NextUpgradeName() const override {
            const TEntry* entry = _data ? _data->NextUpgrade() : nullptr;
            return entry ? std::optional<std::string>(entry->UpgradeName()) : std::nullopt;
        }
        // Turns the index into a level counted from 1: index 2 of a five-entry table reads as
        // level 3 of 5.
        int CurrentUpgradeLevel() const override { return _data ? _data->CurrentUpgradeIndex() + 1 : 0; }
        int MaxUpgradeLevel() const override { return _data ? static_cast<int>(_data->UpgradeList().size()) : 0; }
        std::optional<Price> NextUpgradePrice() const override {
            const TEntry* entry = _data ? _data->NextUpgrade() : nullptr;
            return entry ? std::optional<Price>(entry->Price()) : std::nullopt;
        }
        bool CanAffordUpgrade() const override { return _data && _data->CanAffordUpgrade(); }
        // A detached agent counts as being at the highest level, so its holder sees nothing left
        // to buy.
        bool IsMaxLevel() const override { return !_data || _data->IsMaxLevel(); }
        engine::Event<bool>& AffordabilityChanged() override { return _affordabilityChanged; }
        engine::Event<>& Upgraded() override { return _upgraded; }
        void Upgrade() override {
            if (_data) _data->Upgrade(false);
        }
        void UpgradeFree() override {
            if (_data) _data->UpgradeFree();
        }

        std::optional<T> CurrentUpgradeValue() const {
            const TEntry* entry = _data ? _data->CurrentUpgrade() : nullptr;
            return entry ? std::optional<T>(entry->UpgradeValue()) : std::nullopt;
        }
        std::optional<T> NextUpgradeValue() const {
            const TEntry* entry = _data ? _data->NextUpgrade() : nullptr;
            return entry ? std::optional<T>(entry->UpgradeValue()) : std::nullopt;
        }

    private:
        void UnsubscribeResource() {
            // The resource is held by handle and may no longer resolve; the token is dropped
            // either way.
            if (Resource* kind = _priceResource.Get(); kind && _resourceToken) kind->AmountChanged().Unsubscribe(_resourceToken);
            _resourceToken = {};
            _priceResource = nullptr;
            _priceCached.reset();
        }
        // Moves the wallet subscription to the next price. The old one goes first because the next
        // level may cost a different resource, and at the highest level none replaces it.
        void UpdateData() {
            UnsubscribeResource();
            if (!_data || _data->IsMaxLevel()) return;
            _canAffordCached = _data->CanAffordUpgrade();
            // NextUpgrade cannot be null here, as the highest level has returned above.
            _priceCached = _data->NextUpgrade()->Price();
            if (Resource* kind = _priceCached->Resource()) {
                _priceResource = kind;
                _resourceToken = kind->AmountChanged().Subscribe([this](int) { HandleResourceAmountChange(); });
            }
        }
        // Turns balance changes into changes of affordability. With a price of 50, going from 30
        // to 60 raises true, from 60 to 80 raises nothing, and from 80 to 20 raises false.
        void HandleResourceAmountChange() {
            const bool canAfford = _data && _data->CanAffordUpgrade();
            if (canAfford == _canAffordCached) return;
            _canAffordCached = canAfford;
            _affordabilityChanged.Raise(canAfford);
        }
        // Refreshes first, so listeners of Upgraded already read the new level's price. The
        // refresh sets the cached affordability without raising AffordabilityChanged, so a
        // listener should read CanAffordUpgrade again here.
        void HandleUpgrade() {
            UpdateData();
            _upgraded.Raise();
        }

        StatUpgradeData* _data;  // the upgrade owning this agent; null once detached
        // The affordability last seen, against which each balance change is compared.
        bool _canAffordCached = false;
        std::optional<Price> _priceCached;
        engine::Handle<Resource> _priceResource;
        engine::EventToken _resourceToken;
        engine::EventToken _upgradeToken;
        engine::Event<bool> _affordabilityChanged;
        engine::Event<> _upgraded;
    };

    StatUpgradeData() = default;
    // A menu may still hold the agent, so it is detached rather than left pointing at a destroyed
    // upgrade.
    ~StatUpgradeData() override { DropAgent(); }

    // For upgrades made in code (tests); content sets these through the registry.
    void Configure(std::string id, TStat* stat, std::vector<TEntry> upgrades, std::string label = {}) {
        _id = std::move(id);
        _stat = stat;
        _upgrades = std::move(upgrades);
        _label = std::move(label);
    }

    const std::string& PlayableId() const override { return _playableId; }
    std::optional<std::string> AssetId() const override {
        const TStat* stat = _stat.Get();
        return stat ? std::optional<std::string>(stat->Id()) : std::nullopt;
    }
    const std::string& Id() const override { return _id; }
    int CurrentUpgradeIndex() const override { return _currentUpgradeIndex; }
    // Only moves the index: the stat is not written and no event is raised, unlike
    // InitializeWithUpgradeIndex and Upgrade.
    void SetCurrentUpgradeIndex(int index) override { _currentUpgradeIndex = ClampIndex(index); }
    const std::string& Label() const { return _label; }
    const std::string& Icon() const { return _icon; }
    TStat* Stat() const { return _stat.Get(); }
    const std::vector<TEntry>& UpgradeList() const { return _upgrades; }

    // An empty table gives 0, not -1, which keeps the range in ClampIndex valid and makes
    // IsMaxLevel true, so NextUpgrade returns null.
    int MaxUpgradeIndex() const override { return std::max(0, static_cast<int>(_upgrades.size()) - 1); }
    const TEntry* CurrentUpgrade() const {
        return _upgrades.empty() ? nullptr : &_upgrades[static_cast<size_t>(_currentUpgradeIndex)];
    }
    const TEntry* NextUpgrade() const {
        // Below the highest level the index is at most size - 2, so the entry after it exists.
        return IsMaxLevel() ? nullptr : &_upgrades[static_cast<size_t>(_currentUpgradeIndex + 1)];
    }
    bool CanAffordUpgrade() const override {
        const TEntry* next = NextUpgrade();
        // Also false at the highest level, where there is no price to pay.
        return next && next->Price().CanAfford();
    }
    double ValueAt(int index) const override {
        if (index < 0 || index >= static_cast<int>(_upgrades.size())) return 0.0;
        // Read through UpgradeValue, so a remote override counts in the comparison as well.
        return static_cast<double>(_upgrades[static_cast<size_t>(index)].UpgradeValue());
    }

    void Upgrade(bool isFree) override {
        // A free upgrade skips the wallet check but still stops at the highest level.
        if (IsMaxLevel() || (!isFree && !CanAffordUpgrade())) return;
        // The index moves before the payment, so anything that asks for the next price during it
        // sees the level after the new one. With three entries and index 1, it becomes 2, entry 2
        // is written, and a further call returns at the check above.
        _currentUpgradeIndex = ClampIndex(_currentUpgradeIndex + 1);
        // Copied: a handler may reload the table.
        TEntry entry = _upgrades[static_cast<size_t>(_currentUpgradeIndex)];
        entry.UpgradeStat(_stat.Get(), isFree);
        // Comes before the global event, so the agent has refreshed by the time channel listeners
        // run.
        _onUpgrade.Raise();
        StatUpgradeEventsChannel::InvokeUpgradeEvent({_upgradeGroupId, _eventGroupId, _id, _currentUpgradeIndex});
    }

    std::shared_ptr<IStatUpgradeAgent> GetUpgradeAgent() override {
        // All callers share this agent, and the upgrade keeps it alive even when no menu holds it.
        if (!_upgradeAgent) _upgradeAgent = std::make_shared<UpgradeAgent>(this);
        return _upgradeAgent;
    }
    void ClearCache() override {
        // Detached while its token is still valid; Clear then removes the remaining subscribers.
        // The next GetUpgradeAgent makes a new agent.
        DropAgent();
        _onUpgrade.Clear();
    }
    // Takes no price and raises no upgrade event. With five entries, a saved index of 7 becomes 4
    // and -1 becomes 0; an empty table leaves the stat untouched.
    void InitializeWithUpgradeIndex(int index) override {
        _currentUpgradeIndex = ClampIndex(index);
        if (const TEntry* entry = CurrentUpgrade()) {
            // InitializeStatValue is not const and the entry is, so a copy does the writing.
            TEntry copy = *entry;
            copy.InitializeStatValue(_stat.Get());
        }
    }
    void InitializeStatValue() { InitializeWithUpgradeIndex(_currentUpgradeIndex); }
    void SetGroups(std::string groupId, std::string eventGroup) override {
        // Both ids are only stored here and passed along with the global event in Upgrade.
        _upgradeGroupId = std::move(groupId);
        _eventGroupId = std::move(eventGroup);
    }

private:
    template <class D>
    friend struct StatUpgradeDataFields;

    int ClampIndex(int index) const { return std::clamp(index, 0, MaxUpgradeIndex()); }
    void DropAgent() {
        // Detach comes before the reset, because releasing this reference does not destroy an
        // agent that a menu still holds.
        if (_upgradeAgent) _upgradeAgent->Detach();
        _upgradeAgent.reset();
    }

    std::string _icon;
    std::string _id;
    std::string _label;
    engine::Handle<TStat> _stat;
    std::string _playableId;
    std::vector<TEntry> _upgrades;
    int _currentUpgradeIndex = 0;
    std::string _upgradeGroupId;
    std::string _eventGroupId;
    // Kept as the concrete type, since Detach is not part of IStatUpgradeAgent.
    std::shared_ptr<UpgradeAgent> _upgradeAgent;
};

class IntStatUpgradeData : public StatUpgradeData<IntStatAsset, IntStatUpgrade, int> {};
class FloatStatUpgradeData : public StatUpgradeData<FloatStatAsset, FloatStatUpgrade, float> {};

}  // namespace barkeep
