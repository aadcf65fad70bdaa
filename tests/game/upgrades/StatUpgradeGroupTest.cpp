// Upgrade groups: one saved record per group, levels restored into the stats, bad saved values.

#include <gtest/gtest.h>

#include "game/upgrades/UpgradesFixture.h"

namespace upgrades_tests {
namespace {

// Each test drives one StatUpgradeGroup, holding the fixture's "tray" upgrade, through save files
// on disk. Boot makes the save handler and manager, configures the group and calls Download, which
// turns the saved record into an upgrade index and writes that level's value to the stat. A record
// must therefore be in shared.json before Boot. SaveAndRestart goes the other way: it forces the
// save out, destroys the world's objects and boots again from the files.
class StatUpgradeGroupTest : public UpgradesTest {
protected:
    std::unique_ptr<barkeep::StatUpgradeGroup> group = std::make_unique<barkeep::StatUpgradeGroup>();
    void Boot() {
        MakeHandler();
        MakeManager();
        group->Configure(0, "playerUpgrades", {upgrade}, "Player");
        group->Download();
    }
    void SaveAndRestart() {
        barkeep::SaveManager::ForceSave();
        engine::platform::FlushAsyncWrites();
        world.DestroyAllObjects();
        // The stat belongs to the fixture and outlives the world's objects. The level table has no
        // value 1, so a later 9 must have been written by Download.
        stat->SetValue(1);
        Boot();
    }
};

TEST_F(StatUpgradeGroupTest, LevelsSurviveARestartAndUnknownIdsAreKept) {
    Write("shared.json", R"({"playerUpgrades": {"tray": 1, "retired_upgrade": 2}})");
    Boot();
    EXPECT_EQ(upgrade->CurrentUpgradeIndex(), 1);
    EXPECT_EQ(stat->Value(), 7);

    int updated = 0;
    barkeep::BaseStatUpgradeData* upgradedOne = nullptr;
    group->Updated().Subscribe([&] { ++updated; });
    group->StatUpgraded().Subscribe([&](barkeep::BaseStatUpgradeData* u) { upgradedOne = u; });
    upgrade->UpgradeFree();
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(upgradedOne, upgrade.get());
    EXPECT_EQ(announced.at(0).UpgradeGroup, "playerUpgrades");

    // Upload passes the group's levels on to the save, so it comes before the ForceSave inside
    // SaveAndRestart.
    group->Upload();
    SaveAndRestart();
    EXPECT_EQ(upgrade->CurrentUpgradeIndex(), 2);
    EXPECT_EQ(stat->Value(), 9);
    const std::string saved = Read("shared.json");
    EXPECT_NE(saved.find("\"tray\": 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"retired_upgrade\": 2"), std::string::npos) << saved;
}

TEST_F(StatUpgradeGroupTest, SavedIndexesOutsideTheTableAreClampedAndMissingOnesStartAtLevelOne) {
    struct Case {
        const char* record;
        int index;
        int value;
    };
    // Four levels give indexes 0 to 3: 7 and 1e30 end at 3, -4 at 0, and 2.5 loses its fraction. A
    // missing id, a record that is no object and a text value all start at 0.
    const Case cases[] = {
        {R"({"tray": 7})", 3, 11},     {R"({"tray": -4})", 0, 5},  {R"({"tray": 2.5})", 2, 9},
        {R"({"tray": 1e30})", 3, 11},  {R"({})", 0, 5},           {R"("not an object")", 0, 5},
        {R"({"tray": "two"})", 0, 5},
    };
    for (const Case& c : cases) {
        Write("shared.json", std::string(R"({"playerUpgrades": )") + c.record + "}");
        world.DestroyAllObjects();
        // No case expects index 1, so an index left over from the round before cannot pass for a
        // loaded one.
        upgrade->SetCurrentUpgradeIndex(1);
        Boot();
        EXPECT_EQ(upgrade->CurrentUpgradeIndex(), c.index) << c.record;
        EXPECT_EQ(stat->Value(), c.value) << c.record;
    }
}

TEST_F(StatUpgradeGroupTest, DownloadDropsOldAgentsAndSubscribers) {
    Boot();
    auto before = upgrade->GetUpgradeAgent();
    int stale = 0;
    // Subscribed before the second Download, which must drop this handler: the free upgrade below
    // may not reach it.
    upgrade->OnUpgrade().Subscribe([&] { ++stale; });
    group->Download();
    int updated = 0;
    group->Updated().Subscribe([&] { ++updated; });
    upgrade->UpgradeFree();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(updated, 1);  // the group's own handler is subscribed once, not twice
    EXPECT_NE(upgrade->GetUpgradeAgent(), before);
    ASSERT_EQ(group->GetUpgradeAgents().size(), 1u);
    EXPECT_EQ(group->GetUpgradeById("tray"), upgrade.get());
    EXPECT_EQ(group->GetUpgradeById("speed"), nullptr);
}

}  // namespace
}  // namespace upgrades_tests
