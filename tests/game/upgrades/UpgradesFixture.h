/*
 * Gives upgrade tests a wallet, a stat and a configured upgrade that pays from the one and writes
 * to the other, and records each announcement on the global upgrade channel. SetUp wires them
 * together after the save fixture's own set-up. TearDown takes the wiring apart in the opposite
 * direction, before the members are destroyed.
 */
#pragma once
// A money kind, a stat asset and a four-level upgrade of it (values 5, 7, 9, 11; prices 0, 50,
// 100, 150), over real save databases.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/SaveFixture.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/upgrades/StatUpgradeData.h"
#include "game/framework/upgrades/StatUpgradeEventsChannel.h"
#include "game/framework/upgrades/StatUpgradeGroup.h"

namespace upgrades_tests {

class UpgradesTest : public framework_tests::SaveTest {
protected:
    std::unique_ptr<barkeep::Resource> money = std::make_unique<barkeep::Resource>();
    std::unique_ptr<barkeep::IntStatAsset> stat = std::make_unique<barkeep::IntStatAsset>();
    std::shared_ptr<barkeep::IntStatUpgradeData> upgrade = std::make_shared<barkeep::IntStatUpgradeData>();
    std::vector<barkeep::StatUpgradeEventArgs> announced;
    engine::EventToken channelToken;

    void SetUp() override {
        SaveTest::SetUp();
        money->SetId("money");
        stat->SetId("tray_capacity");
        // No level has the value 1, so a test can tell an untouched stat from one that an upgrade
        // wrote.
        stat->SetValue(1);
        upgrade->Configure("tray", stat.get(), Levels({5, 7, 9, 11}, {0, 50, 100, 150}), "Tray");
        // The channel is static and the handler captures this, so TearDown must unsubscribe it
        // before the fixture dies.
        channelToken = barkeep::StatUpgradeEventsChannel::UpgradeEvent().Subscribe(
            [this](const barkeep::StatUpgradeEventArgs& args) { announced.push_back(args); });
    }
    void TearDown() override {
        barkeep::StatUpgradeEventsChannel::UpgradeEvent().Unsubscribe(channelToken);
        // Drops the cached agent, which listens to the wallet's amount.
        upgrade->ClearCache();
        SaveTest::TearDown();
    }

    std::vector<barkeep::IntStatUpgrade> Levels(const std::vector<int>& values, const std::vector<int>& prices,
                                                const std::string& priceKeyPrefix = {}) {
        std::vector<barkeep::IntStatUpgrade> levels;
        // One index walks both lists, so prices needs at least as many entries as values.
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = priceKeyPrefix.empty() ? std::string() : priceKeyPrefix + std::to_string(i + 1);
            levels.emplace_back(values[i], barkeep::Price(money.get(), prices[i], key), std::to_string(values[i]));
        }
        return levels;
    }
};

}  // namespace upgrades_tests
