// The upgrade quests over a real upgrade group: what they count, when they are complete, the UI
// pointer through the upgrade menu; and saved chain positions resuming in a chain that changed.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/quests/kinds/FrameworkQuests.h"
#include "game/framework/quests/kinds/UpgradeQuests.h"
#include "game/framework/upgrades/StatUpgradeData.h"
#include "game/framework/upgrades/StatUpgradeGroup.h"
#include "game/unlockables/UnlockablesFixture.h"

namespace {

using barkeep::QuestSystem;

// A stand-in for an upgrade menu item: the agent of one upgrade and a button rectangle.
class FakeMenuItem : public engine::Component, public barkeep::IStatUpgradeMenuItem {
public:
    barkeep::IStatUpgradeAgent* UpgradeAgent() const override { return agent.get(); }
    engine::ui::RectTransform* UpgradeButtonTransform() const override { return button.Get(); }
    // Shared ownership keeps the raw pointer that UpgradeAgent hands out valid for as long as the
    // item holds it.
    std::shared_ptr<barkeep::IStatUpgradeAgent> agent;
    engine::Handle<engine::ui::RectTransform> button;
};

// Builds one group of two upgrades for the quests to watch. The wallet starts at 0 while each
// level is priced at 10, so the tests advance with UpgradeFree instead of buying. The tray has
// levels 0 to 3 (values 5, 7, 9, 11) and the speed has levels 0 to 2 (4, 5, 6), which limits how
// many upgrades a test can make.
class UpgradeQuestTest : public unlockables_tests::UnlockablesTest {
protected:
    // The upgrades and their prices are built with raw pointers to money and the stats. Members
    // are destroyed in reverse order, so money and the stats, declared first, outlive the upgrades
    // and the group.
    std::unique_ptr<barkeep::Resource> money = std::make_unique<barkeep::Resource>();
    std::unique_ptr<barkeep::IntStatAsset> trayStat = std::make_unique<barkeep::IntStatAsset>();
    std::unique_ptr<barkeep::IntStatAsset> speedStat = std::make_unique<barkeep::IntStatAsset>();
    std::shared_ptr<barkeep::IntStatUpgradeData> tray = std::make_shared<barkeep::IntStatUpgradeData>();
    std::shared_ptr<barkeep::IntStatUpgradeData> speed = std::make_shared<barkeep::IntStatUpgradeData>();
    std::unique_ptr<barkeep::StatUpgradeGroup> group = std::make_unique<barkeep::StatUpgradeGroup>();
    // Not owned: it points at the component that Start adds to the world, and is null until Start
    // has run.
    QuestSystem* system = nullptr;

    void SetUp() override {
        UnlockablesTest::SetUp();
        money->SetId("money");
        money->InitializeValue(0);
        tray->Configure("tray_capacity", trayStat.get(), Levels({5, 7, 9, 11}), "Tray");
        speed->Configure("walking_speed", speedStat.get(), Levels({4, 5, 6}), "Speed");
        Boot();
        group->Configure(0, "playerUpgrades", {tray, speed}, "Player");
        group->Download();
    }
    void TearDown() override {
        // The upgrade caches are cleared while the base fixture still stands, so this comes before
        // its TearDown.
        tray->ClearCache();
        speed->ClearCache();
        UnlockablesTest::TearDown();
    }
    // A level's place in the list is its upgrade index: in {5, 7, 9, 11} the value 9 is index 2.
    // Each level gets the same price of 10 money and its value as its label.
    std::vector<barkeep::IntStatUpgrade> Levels(const std::vector<int>& values) {
        std::vector<barkeep::IntStatUpgrade> levels;
        for (int value : values) levels.emplace_back(value, barkeep::Price(money.get(), 10), std::to_string(value));
        return levels;
    }
    // The quest completes at whichever comes first, the level or the count. With (2, 5) two
    // upgrades from level 0 are enough, because index 2 is reached at a count of 2 out of 5. With
    // maxUpgradeIndex 0 the level plays no part, so (0, 1) waits for one counted upgrade.
    std::shared_ptr<barkeep::Quest_UpgradeStat> TrayQuest(int maxUpgradeIndex, int maxCount) {
        auto quest = std::make_shared<barkeep::Quest_UpgradeStat>();
        quest->Configure(group.get(), "tray_capacity", maxUpgradeIndex, maxCount);
        quest->QuestText = "Upgrade your tray";
        return quest;
    }
    // Call this after everything the first quest needs is in place, since the chain is set before
    // the level loads and the quest begins within the frames run here. Twelve frames of 0.1 s make
    // 1.2 s. The quests are shared, so a test may keep its own pointer to one and look at it
    // afterwards.
    void Start(std::vector<std::shared_ptr<barkeep::QuestBase>> quests) {
        auto& created = Object("Quests").AddComponent<QuestSystem>();
        created.SetQuests(std::move(quests));
        LoadLevel();
        system = &created;
        Frames(12, 0.1f);  // past the activation delay
    }
};

TEST_F(UpgradeQuestTest, CountsOnlyItsOwnUpgradeAndCompletesAtTheLevelOrTheCount) {
    auto byLevel = TrayQuest(2, 5);
    Start({byLevel, TrayQuest(0, 1)});
    ASSERT_TRUE(system->CurrentQuestBegun());
    // Two near misses: a different id in the same group, then the tray's id raised by hand under
    // another group's id. A quest that compared only one of the two ids would count one of them.
    speed->UpgradeFree();
    barkeep::StatUpgradeEventsChannel::InvokeUpgradeEvent({"staffUpgrades", "Staff", "tray_capacity", 1});
    EXPECT_EQ(byLevel->Count(), 0) << "another upgrade, or the same id in another group, counts nothing";
    tray->UpgradeFree();
    EXPECT_EQ(byLevel->Count(), 1);
    EXPECT_FALSE(byLevel->IsCompleted());
    // The listener holds this local by reference, and is raised inside the next UpgradeFree, while
    // the local is alive.
    int completed = 0;
    byLevel->OnCompleted.AddListener([&completed] { ++completed; });
    tray->UpgradeFree();  // index 2: the level asked for
    EXPECT_TRUE(byLevel->IsCompleted());
    EXPECT_EQ(completed, 1);
    // Claiming moves the index at once, but the next quest has its own activation delay, hence the
    // further frames before it is examined.
    byLevel->Claim();
    EXPECT_EQ(system->CurrentQuestIndex(), 1);
    Frames(12, 0.1f);
    auto* byCount = dynamic_cast<barkeep::Quest_UpgradeStat*>(QuestSystem::CurrentQuest());
    ASSERT_NE(byCount, nullptr);
    EXPECT_FALSE(byCount->IsCompleted()) << "no level asked for: the count decides, and it starts at 0";
    // This takes the tray from index 2 to 3, the last level configured in SetUp. A further upgrade
    // in this test would need a longer level list.
    tray->UpgradeFree();
    EXPECT_TRUE(byCount->IsCompleted());
    EXPECT_EQ(byLevel->Count(), 2) << "a claimed quest no longer counts";
}

TEST_F(UpgradeQuestTest, AnUpgradeAlreadyAtTheLevelIsClaimableAtOnceWithoutPointer) {
    Object("Pointer").AddComponent<barkeep::AttentionPointer>();
    engine::SceneObject& pad = world.CreateObject("Tray Pad");
    // Done before the quest is made, so the quest cannot have counted it; completion at the start
    // has to come from the tray standing at index 1 already.
    tray->UpgradeFree();
    auto quest = TrayQuest(1, 1);
    // The quest gets a real target, so the empty CurrentTarget below means that the pointer was
    // withheld, not that there was nothing to point at.
    quest->AttentionTargetData().PointerSettings.TargetTransform = engine::TransformRef(pad.GetTransform());
    Start({quest});
    EXPECT_TRUE(quest->IsCompleted());
    EXPECT_FALSE(barkeep::AttentionPointer::CurrentTarget());
}

TEST_F(UpgradeQuestTest, AnUnknownUpgradeIsReportedAndNeverCompletes) {
    auto quest = std::make_shared<barkeep::Quest_UpgradeStat>();
    quest->Configure(group.get(), "no_such_upgrade", 1, 1);
    Start({quest});
    // Either upgrade would satisfy level 1 and count 1 if the quest fell back to some other
    // upgrade when its id is not found.
    tray->UpgradeFree();
    speed->UpgradeFree();
    EXPECT_FALSE(quest->IsCompleted());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no upgrade \"no_such_upgrade\""));
}

TEST_F(UpgradeQuestTest, ThePlayerQuestPointsAtTheMenuButtonWhileThePanelIsOpen) {
    engine::SceneObject& worldTarget = world.CreateObject("Stand");
    Object("Pointer").AddComponent<barkeep::AttentionPointer>();
    engine::SceneObject& uiPointerObject = world.CreateObject("UI Pointer");
    // Inactive from the start, so that ActiveSelf shows whether the quest has switched the pointer
    // on.
    uiPointerObject.SetActive(false);
    Object("UI Pointer Owner").AddComponent<barkeep::UI_AttentionPointer>().Configure(&uiPointerObject);
    engine::SceneObject& panel = world.CreateObject("Upgrade Panel");
    auto& panelEvents = panel.AddComponent<barkeep::UpgradePanelEvents>();
    // The panel is closed before the quest starts, so the quest begins with its world target.
    panel.SetActive(false);
    engine::SceneObject& items = world.CreateObject("Items");
    // Each item carries the agent of its own upgrade, and its button sits on a child object. The
    // tray's item is the second child, after the speed's.
    for (const auto& upgrade : {speed, tray}) {
        engine::SceneObject& itemObject = world.CreateObject("Item", &items.GetTransform());
        auto& item = itemObject.AddComponent<FakeMenuItem>();
        item.agent = upgrade->GetUpgradeAgent();
        item.button = &world.CreateObject("Button", &itemObject.GetTransform()).AddComponent<engine::ui::RectTransform>();
    }
    auto quest = std::make_shared<barkeep::Quest_UpgradePlayer>();
    quest->Configure(group.get(), "tray_capacity", 1, 1);
    // The quest now has two places to point at: the button found among the items while the panel
    // is open, and the world target set below while it is closed.
    quest->ConfigureMenu(&items, &panelEvents);
    quest->AttentionTargetData().PointerSettings.TargetTransform = engine::TransformRef(worldTarget.GetTransform());
    Start({quest});
    EXPECT_EQ(barkeep::AttentionPointer::CurrentTarget().Get(), &worldTarget.GetTransform());
    EXPECT_FALSE(uiPointerObject.ActiveSelf());

    // No frame runs between the switch and the check, so the pointer must follow the panel's
    // events immediately.
    panel.SetActive(true);
    EXPECT_TRUE(uiPointerObject.ActiveSelf()) << "the menu open: the pointer shows the tray item's button";
    panel.SetActive(false);
    EXPECT_FALSE(uiPointerObject.ActiveSelf());
    EXPECT_EQ(barkeep::AttentionPointer::CurrentTarget().Get(), &worldTarget.GetTransform()) << "the quest's own pointer again";

    // The panel is open when the quest completes, so the pointer is showing and there is something
    // for completion to clear.
    panel.SetActive(true);
    tray->UpgradeFree();
    EXPECT_TRUE(quest->IsCompleted());
    EXPECT_FALSE(uiPointerObject.ActiveSelf()) << "completion clears the menu pointer";
    // Closing and opening once more would bring the pointer back if the finished quest still
    // listened to the panel.
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_FALSE(uiPointerObject.ActiveSelf()) << "and stops following the panel";
}

// A chain whose quests moved since the save: where each saved position resumes.
TEST_F(UpgradeQuestTest, SavedPositionsResumeAfterTheQuestClaimedLast) {
    struct Case {
        const char* what;
        barkeep::QuestSystemSaveData saved;
        std::vector<std::string> legacy;
        int resumed;
    };
    // The chain is now a, b, c. In the first case index 2 of the old chain means that its entry 1,
    // "a", was claimed last; "a" is now at 0, so play resumes at 1. In the second the last claim
    // was "c", now at 2, which gives 3, past the end. In the third "b" is at 1, giving 2 whatever
    // the saved index 5 says. The last two have no claim to locate, so their index stands.
    const std::vector<Case> cases = {
        {"an index-only save resumes after the quest it had claimed last", {2, ""}, {"gone", "a", "c"}, 1},
        {"an index-only save of the finished old chain stays finished", {2, ""}, {"a", "c"}, 3},
        {"a save naming its last claim follows that quest", {5, "b"}, {}, 2},
        {"a claim the chain no longer has keeps the index", {1, "gone"}, {}, 1},
        {"no old chain given: the index as it stands", {2, ""}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        barkeep::SaveManager::Upload("questSystemSaveData", c.saved);
        // A count of 4 for the current quest, written so that the checks below can tell a kept
        // record from a dropped one.
        barkeep::SaveManager::Upload("currentQuestSaveData", barkeep::CounterSaveData{4});
        std::vector<std::shared_ptr<barkeep::QuestBase>> chain;
        for (const char* id : {"a", "b", "c"}) {
            // A count of 9 is asked for, so a restored count of 4 leaves the quest unfinished and
            // still current.
            auto quest = TrayQuest(0, 9);
            quest->QuestId = id;
            chain.push_back(quest);
        }
        auto& created = Object("Quests").AddComponent<QuestSystem>();
        // The chain and the old ids are both given before LoadLevel, because the saved position is
        // resolved against them when the system starts.
        created.SetQuests(chain);
        created.SetLegacyChainQuestIds(c.legacy);
        LoadLevel();
        Frames(12, 0.1f);
        EXPECT_EQ(created.CurrentQuestIndex(), c.resumed);
        barkeep::CounterSaveData record;
        const bool moved = c.resumed != c.saved.CurrentQuestIndex;
        // The record survives only where the index is unchanged, which is the last two cases (1 to
        // 1 and 2 to 2).
        EXPECT_EQ(barkeep::SaveManager::TryDownload("currentQuestSaveData", record), !moved)
            << "a moved position drops the record written for another quest";
        // In the finished case the index is 3 and the chain has no quest there, so the count is
        // checked only when the cast finds one.
        if (auto* current = dynamic_cast<barkeep::SavedCounterQuestBase*>(QuestSystem::CurrentQuest())) {
            EXPECT_EQ(current->Count(), moved ? 0 : 4);
        }
        // Each case needs a fresh start. Whatever is saved here under the two keys is overwritten
        // by the uploads at the top of the loop.
        SaveAndRestart();
    }
}

}  // namespace
