// Upgradable objects: stages bought through payment zones, chained on load.

#include <gtest/gtest.h>

#include "game/framework/collecting/IValueCollector.h"
#include "game/framework/upgrades/BasicUpgradableObject.h"
#include "game/upgrades/UpgradesFixture.h"

namespace upgrades_tests {
namespace {

// A payment zone reduced to what the stages use: paid or not, and its completion.
class FakeZone : public engine::Component, public barkeep::IValueCollector {
public:
    bool collected = false;
    void Complete() {
        // The flag is set before the event is raised, so a handler that asks IsCollected already
        // sees the zone as paid.
        collected = true;
        completed_.Raise();
    }
    engine::Event<>& OnCollectStarted() override { return started_; }
    engine::Event<>& OnCollectEnded() override { return ended_; }
    engine::Event<int>& OnValueReceived() override { return received_; }
    engine::Event<int>& OnCollectAmountChanged() override { return changed_; }
    engine::Event<>& OnCollectCompleted() override { return completed_; }
    // Ignores its arguments: the tests alone decide whether a zone is paid, through the flag.
    void Initialize(int, bool) override {}
    // The whole price is modelled as one unit, so remaining goes from 1 to 0 while current goes
    // from 0 to 1. Nothing is ever pending, which is why the variants that include pending give
    // the same answers.
    int RemainingValue() const override { return collected ? 0 : 1; }
    int PendingValue() const override { return 0; }
    int NeededValue() const override { return 1; }
    int CurrentValue() const override { return collected ? 1 : 0; }
    int RemainingValueIncludingPending() const override { return RemainingValue(); }
    int CurrentValueIncludingPending() const override { return CurrentValue(); }
    bool IsCollectedIncludingPending() const override { return collected; }
    bool IsCollected() const override { return collected; }

private:
    engine::Event<> started_, ended_, completed_;
    engine::Event<int> received_, changed_;
};

// Builds one machine per test and checks which of its parts are active. The save handler, the save
// manager and the default database must be in place before LoadLevel, since the machine's Load
// looks up its saved stage.
class UpgradableObjectTest : public UpgradesTest {
protected:
    FakeZone* zones[2] = {};
    engine::SceneObject* looks[3] = {};
    barkeep::BasicUpgradableObject* machine = nullptr;
    std::vector<std::pair<std::string, int>> bought;

    // A machine with three stages: two zones, then the last look with no zone. `paid` zones were
    // completed in an earlier run.
    void LoadLevel(int paid) {
        std::vector<engine::SceneObject*> roots;
        engine::SceneObject& root = world.CreateObjectDeferred("Machine", nullptr, world.ActiveSceneSlot());
        roots.push_back(&root);
        std::vector<barkeep::UpgradableObjectIndexData> stages(3);
        // Stage i shows look i and, for the first two, waits on zone i. The last stage has no
        // collector, so there is nothing left to buy there.
        for (int i = 0; i < 3; ++i) {
            looks[i] = &world.CreateObjectDeferred("Look " + std::to_string(i), &root.GetTransform(), world.ActiveSceneSlot());
            stages[static_cast<size_t>(i)].ObjectsToActivate.push_back(looks[i]);
            if (i < 2) {
                engine::SceneObject& zone =
                    world.CreateObjectDeferred("Zone " + std::to_string(i), &root.GetTransform(), world.ActiveSceneSlot());
                zones[i] = &zone.AddComponent<FakeZone>();
                // With paid 2 both zones start collected, with paid 0 neither does.
                zones[i]->collected = i < paid;
                stages[static_cast<size_t>(i)].CollectorObject = &zone;
            }
        }
        machine = &root.AddComponent<barkeep::BasicUpgradableObject>();
        // Configured before the creation batch runs, so the component already has its stages when
        // the batch brings it to life. Load follows once the whole machine exists.
        machine->Configure("machine_1", stages);
        world.RunCreationBatch(roots);
        machine->Load();
    }
    // Exactly one look is active at a time, and only the current stage's zone. For stage 2 that
    // means both zones are off.
    void ExpectStage(int current) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->ActiveSelf(), i == current) << "look " << i;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(zones[i]->GetObject().ActiveSelf(), i == current) << "zone " << i;
    }
};

TEST_F(UpgradableObjectTest, ZonesPaidInAnEarlierRunChainUpOnLoad) {
    MakeHandler();
    MakeManager();
    barkeep::InternalSaveHandler::SetDefaultDatabase(1);
    // With no saved stage the machine starts at 0, finds zone 0 collected and moves to 1, finds
    // zone 1 collected and moves to 2, and stops there for want of a zone.
    LoadLevel(2);  // nothing saved for the object itself
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 2);
    ExpectStage(2);
    // Starts at -1, which is no stage, so the 2 read below must come from the save: stages reached
    // by chaining are stored too.
    int saved = -1;
    ASSERT_TRUE(barkeep::SaveManager::TryDownload("machine_1", saved));
    EXPECT_EQ(saved, 2);
}

TEST_F(UpgradableObjectTest, PayingTheCurrentZoneMovesToTheNextStageAndIsSaved) {
    MakeHandler();
    MakeManager();
    barkeep::InternalSaveHandler::SetDefaultDatabase(1);
    // StageBought is static and outlives this test, while the handler refers to the fixture's
    // list. The token is kept so that the handler can be removed before the fixture goes away.
    auto token = barkeep::BasicUpgradableObject::StageBought().Subscribe(
        [&](const std::string& id, int index) { bought.emplace_back(id, index); });
    LoadLevel(0);
    ExpectStage(0);
    zones[1]->Complete();  // not the current stage: ignored
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 0);
    // Makes zone 1 unpaid again. Collected zones are chained past on load, and stage 1 has to stay
    // current here until its own zone completes.
    zones[1]->collected = false;

    zones[0]->Complete();
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 1);
    ExpectStage(1);
    zones[0]->Complete();  // a stage already passed no longer upgrades
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 1);
    zones[1]->Complete();
    ExpectStage(2);
    // Each entry holds the stage just reached, not the one paid for. The two ignored completions
    // added none.
    EXPECT_EQ(bought, (std::vector<std::pair<std::string, int>>{{"machine_1", 1}, {"machine_1", 2}}));
    barkeep::BasicUpgradableObject::StageBought().Unsubscribe(token);

    barkeep::SaveManager::ForceSave();
    engine::platform::FlushAsyncWrites();
    EXPECT_NE(Read("levels/level1.json").find("\"machine_1\": 2"), std::string::npos);
}

TEST_F(UpgradableObjectTest, NegativeSavedStageStartsAtTheFirst) {
    // Written before the handler is made, to the file of database 1, the default here. The stage
    // -3 is raised to 0 and zone 0 waits for payment as in a new game.
    Write("levels/level1.json", R"({"machine_1": -3})");
    MakeHandler();
    MakeManager();
    barkeep::InternalSaveHandler::SetDefaultDatabase(1);
    LoadLevel(0);
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 0);
    ExpectStage(0);
}

}  // namespace
}  // namespace upgrades_tests
