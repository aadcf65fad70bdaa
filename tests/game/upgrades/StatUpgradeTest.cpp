// Stat upgrades: the level table, paying, the agent's events, the global channel, remote
// overrides and what gameplay reads through a value reference.

#include <gtest/gtest.h>

#include <map>

#include "game/framework/remoteconfig/IRemoteConfigProvider.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"
#include "game/upgrades/UpgradesFixture.h"

namespace upgrades_tests {
namespace {

// These tests put the upgrade at a chosen index with InitializeWithUpgradeIndex, set the wallet,
// then buy through the upgrade data or its agent. They check the index, wallet, stat value and
// events, with the fixture's list collecting what the global channel announced. Indexes count from
// 0 and the agent's levels from 1, so index 3 is level 4, the last. The price asked is that of the
// level being bought, not of the current one. Later tests put a remote configuration provider in
// front of the table's prices and values, and the last one reads the stat through a unit stat.
TEST_F(UpgradesTest, LastLevelHasNoNextPriceAndCannotBeBoughtEvenFree) {
    money->SetAmount(1000);
    upgrade->InitializeWithUpgradeIndex(3);
    auto agent = upgrade->GetUpgradeAgent();
    int upgradedEvents = 0;
    upgrade->OnUpgrade().Subscribe([&] { ++upgradedEvents; });

    EXPECT_EQ(agent->CurrentUpgradeLevel(), 4);
    EXPECT_EQ(agent->MaxUpgradeLevel(), 4);
    EXPECT_TRUE(agent->IsMaxLevel());
    EXPECT_FALSE(agent->CanAffordUpgrade());
    EXPECT_FALSE(agent->NextUpgradePrice().has_value());
    EXPECT_FALSE(agent->NextUpgradeName().has_value());
    EXPECT_EQ(upgrade->NextUpgrade(), nullptr);

    // The wallet's 1000 covers every price in the table, so it is the end of the table that stops
    // both calls, not a lack of money.
    agent->Upgrade();
    agent->UpgradeFree();
    EXPECT_EQ(upgrade->CurrentUpgradeIndex(), 3);
    EXPECT_EQ(money->Amount(), 1000);
    EXPECT_EQ(stat->Value(), 11);
    EXPECT_EQ(upgradedEvents, 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(UpgradesTest, BuyingPaysTheNextPriceWritesTheStatAndAnnouncesTheIndex) {
    upgrade->InitializeWithUpgradeIndex(0);
    // No StatUpgradeGroup takes part here, so the test itself sets the two group names that the
    // announcement must carry.
    upgrade->SetGroups("playerUpgrades", "Player");
    ASSERT_EQ(stat->Value(), 5);
    money->SetAmount(49);
    upgrade->Upgrade(false);  // short by one: nothing happens
    EXPECT_EQ(upgrade->CurrentUpgradeIndex(), 0);
    EXPECT_EQ(money->Amount(), 49);

    // Index 1 costs 50, so 120 leaves 70. The earlier try with 49 must have announced nothing, as
    // the list holds one entry afterwards.
    money->SetAmount(120);
    upgrade->Upgrade(false);
    EXPECT_EQ(upgrade->CurrentUpgradeIndex(), 1);
    EXPECT_EQ(stat->Value(), 7);
    EXPECT_EQ(money->Amount(), 70);
    ASSERT_EQ(announced.size(), 1u);
    const auto [group, eventGroup, id, index] = announced[0].Deconstruct();
    EXPECT_EQ(group, "playerUpgrades");
    EXPECT_EQ(eventGroup, "Player");
    EXPECT_EQ(id, "tray");
    EXPECT_EQ(index, 1);
}

TEST_F(UpgradesTest, FreeUpgradeWithEmptyWalletReachesTheNextLevelAndLeavesTheWallet) {
    upgrade->InitializeWithUpgradeIndex(1);
    money->SetAmount(0);
    auto agent = upgrade->GetUpgradeAgent();
    int upgraded = 0;
    agent->Upgraded().Subscribe([&] { ++upgraded; });
    agent->UpgradeFree();
    EXPECT_EQ(agent->CurrentUpgradeLevel(), 3);
    EXPECT_EQ(stat->Value(), 9);
    EXPECT_EQ(money->Amount(), 0);
    EXPECT_EQ(upgraded, 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].UpgradeIndex, 2);
    // The free step went from index 1 to 2, so the next price is index 3's 150, although the
    // wallet is empty.
    ASSERT_TRUE(agent->NextUpgradePrice().has_value());
    EXPECT_EQ(agent->NextUpgradePrice()->Amount(), 150);
}

TEST_F(UpgradesTest, AffordabilityChangesOnlyWhenTheWalletCrossesTheNextPrice) {
    upgrade->InitializeWithUpgradeIndex(0);
    money->SetAmount(10);
    auto agent = upgrade->GetUpgradeAgent();
    std::vector<bool> changes;
    agent->AffordabilityChanged().Subscribe([&](bool affordable) { changes.push_back(affordable); });
    // The price is 50. 20 and 49 stay below it, 50 reaches it (true), 80 and 120 change nothing,
    // 30 drops below (false), 10 is silent, and 60 crosses again (true).
    for (int amount : {20, 49, 50, 80, 120, 30, 10, 60}) money->SetAmount(amount);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));

    // Paying makes it unaffordable; then the agent follows the new price (100), not the old one.
    changes.clear();
    agent->Upgrade();  // 60 -> 10
    // 60 would have covered the old price of 50. Silence here and at 99 shows that the agent now
    // compares with 100, which the next amount just reaches.
    money->SetAmount(60);
    money->SetAmount(99);
    money->SetAmount(100);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(UpgradesTest, ClearedAgentLetsGoOfTheWalletAndItsHolderKeepsAHarmlessOne) {
    upgrade->InitializeWithUpgradeIndex(0);
    auto agent = upgrade->GetUpgradeAgent();
    EXPECT_EQ(upgrade->GetUpgradeAgent(), agent);  // cached
    upgrade->ClearCache();
    EXPECT_FALSE(money->AmountChanged().HasSubscribers());
    // 500 would pay for index 1 ten times over, so the index staying at 0 shows that the cleared
    // agent no longer acts on the upgrade.
    money->SetAmount(500);
    agent->Upgrade();
    EXPECT_EQ(upgrade->CurrentUpgradeIndex(), 0);
    EXPECT_NE(upgrade->GetUpgradeAgent(), agent);
}

class TestProvider : public barkeep::IRemoteConfigProvider {
public:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> values;
    bool IsRemoteConfigsReady() const override { return true; }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view fallback) const override {
        const auto it = values.find(key);
        return it != values.end() ? it->second : std::string(fallback);
    }
};

TEST_F(UpgradesTest, RemoteConfigurationOverridesPricesAndValues) {
    auto provider = std::make_shared<TestProvider>();
    // The provider is global state, not part of the fixture, so the test sets it back to null at
    // its end. Otherwise later tests would read these overrides.
    barkeep::SetRemoteConfigProvider(provider);
    // The keys run from tray_price_1 to tray_price_4, one above the index, so tray_price_2 is the
    // price of index 1.
    auto levels = Levels({5, 7, 9, 11}, {0, 50, 100, 150}, "tray_price_");
    upgrade->Configure("tray", stat.get(), levels);
    upgrade->InitializeWithUpgradeIndex(0);
    money->SetAmount(40);
    auto agent = upgrade->GetUpgradeAgent();
    EXPECT_FALSE(agent->CanAffordUpgrade());

    // The overrides arrive after the agent was made and had already answered once. The new answers
    // show that the price is looked up when asked for: 40 covers 30 and leaves 10.
    provider->values["tray_price_2"] = "30";
    provider->values["tray_price_3"] = "not a number";  // falls back to the designer price
    EXPECT_EQ(agent->NextUpgradePrice()->Amount(), 30);
    EXPECT_TRUE(agent->CanAffordUpgrade());
    agent->Upgrade();
    EXPECT_EQ(money->Amount(), 10);
    EXPECT_EQ(agent->NextUpgradePrice()->Amount(), 100);
    barkeep::SetRemoteConfigProvider(nullptr);
}

TEST_F(UpgradesTest, RemoteValueOverrideIsWhatTheStatTakes) {
    auto provider = std::make_shared<TestProvider>();
    barkeep::SetRemoteConfigProvider(provider);
    // This key belongs to the second level, index 1, whose own value is 7. The stat must take 8.
    provider->values["tray_value_2"] = "8";
    std::vector<barkeep::IntStatUpgrade> levels{{5, barkeep::Price(money.get(), 0)},
                                                {7, barkeep::Price(money.get(), 0), "7", "tray_value_2"}};
    upgrade->Configure("tray", stat.get(), levels);
    upgrade->InitializeWithUpgradeIndex(0);
    upgrade->Upgrade(false);  // a price of 0 is paid by anyone
    EXPECT_EQ(stat->Value(), 8);
    barkeep::SetRemoteConfigProvider(nullptr);
}

TEST_F(UpgradesTest, UnitStatReadingTheStatAssetChangesAtOnceWithItsChangeEvent) {
    upgrade->InitializeWithUpgradeIndex(0);
    barkeep::UnitStatInt capacity(static_cast<barkeep::IntAsset*>(stat.get()));
    capacity.Initialize();
    std::vector<int> told;
    // Subscribed after Initialize, so the starting 5 is not in the list. Only the step from 5 to 7
    // is.
    capacity.ValueChanged.Subscribe([&](int value) { told.push_back(value); });
    ASSERT_EQ(capacity.Value(), 5);
    upgrade->UpgradeFree();
    EXPECT_EQ(capacity.Value(), 7);
    EXPECT_EQ(told, (std::vector<int>{7}));
    capacity.Dispose();
}

}  // namespace
}  // namespace upgrades_tests
