// The quest chain over real save databases: beginning, counting, claiming with rewards, the
// saved position and next quest's record across restarts, waiting quests and the quest display.

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/attention/AttentionCamera.h"
#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/quests/QuestRewardPosition.h"
#include "game/framework/quests/QuestStarters.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/quests/kinds/FrameworkQuests.h"
#include "game/framework/rewards/RewardEventsChannel.h"
#include "game/framework/ui/progression/UI_QuestDisplay.h"
#include "game/unlockables/UnlockablesFixture.h"

namespace {

using barkeep::QuestSystem;

// Runs the quest chain against the save system, with quests that count gains of one money resource
// or wait for an unlockable. Start gives a list of quests to a new QuestSystem and loads the
// level; the current quest begins about a second later, so tests usually advance 1.1 s before
// acting on it. Begin and claim notices are collected in order as text with the quest's index.
// Restart saves and drops the system pointer, so a new Start has to come before that pointer is
// used again.
class QuestChainTest : public unlockables_tests::UnlockablesTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    std::unique_ptr<barkeep::Resource> money = std::make_unique<barkeep::Resource>();
    QuestSystem* system = nullptr;
    std::vector<std::string> events;
    // Kept so that TearDown can unsubscribe. The events are reached through static functions and
    // the handlers capture this fixture, so a subscription left behind could write into a
    // destroyed object.
    engine::EventToken beginToken, claimToken;

    void SetUp() override {
        UnlockablesTest::SetUp();
        money->SetId("money");
        money->InitializeValue(0);
        // table_2 begins locked and is opened during a test, while the second entry begins
        // unlocked and so gives a quest that is complete before it begins.
        database->SetUnlockables({unlockables_tests::Entry("table_2"), unlockables_tests::Entry("open", true)});
        beginToken = QuestSystem::OnQuestBegin().Subscribe(
            [this](const barkeep::QuestStatusEventArgs& e) { events.push_back("begin " + std::to_string(e.QuestIndex)); });
        claimToken = QuestSystem::OnQuestClaim().Subscribe(
            [this](const barkeep::QuestStatusEventArgs& e) { events.push_back("claim " + std::to_string(e.QuestIndex)); });
        Boot();
    }
    void TearDown() override {
        QuestSystem::OnQuestBegin().Unsubscribe(beginToken);
        QuestSystem::OnQuestClaim().Unsubscribe(claimToken);
        UnlockablesTest::TearDown();
    }

    // All these quests count the same resource, so the quest that has begun when money is added is
    // the one whose count grows.
    std::shared_ptr<barkeep::Quest_CollectOrConsumeResource> Collect(int maxCount, std::string text = "Earn") {
        auto quest = std::make_shared<barkeep::Quest_CollectOrConsumeResource>();
        quest->Configure(money.get(), barkeep::ResourceQuestType::Collect, maxCount);
        quest->QuestText = std::move(text);
        return quest;
    }
    // The level with its quest chain; the chain is rebuilt by `chain` for every start.
    void Start(std::vector<std::shared_ptr<barkeep::QuestBase>> quests) {
        auto& created = Object("Quests").AddComponent<QuestSystem>();
        // The quests go in before the level loads. The single frame that follows is shorter than
        // the begin delay, so a test can still check that nothing has begun.
        created.SetQuests(std::move(quests));
        LoadLevel();
        system = &created;
        Frames(1);
    }
    // Turns a time into whole 0.1 s frames. Adding 0.5 before the cast rounds to the nearest, so a
    // product just under 11 still gives 11 frames for 1.1 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
    void Restart() {
        SaveAndRestart();
        // The pointer belongs to the run that has ended, and the events are cleared so that later
        // checks see only the notices of the next run.
        system = nullptr;
        events.clear();
    }
    bool SavedRecordExists() {
        barkeep::CounterSaveData record;
        return barkeep::SaveManager::TryDownload("currentQuestSaveData", record);
    }
};

TEST_F(QuestChainTest, ASavedPositionBeginsItsQuestAfterTheDelayAndAClaimMovesOnAndSaves) {
    // A saved index of 1 makes the chain start at its second quest, with no begin notice for quest
    // 0.
    barkeep::SaveManager::Upload("questSystemSaveData", barkeep::QuestSystemSaveData{1});
    Start({Collect(5), Collect(10), Collect(20)});
    EXPECT_TRUE(events.empty());
    Seconds(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 1"}));

    // Planted so that the later check for 0 means something: the claim has to replace this 3 with
    // the next quest's own count, or that quest would begin with progress it never made.
    barkeep::SaveManager::Upload("currentQuestSaveData", barkeep::CounterSaveData{3});
    money->Add(10);
    ASSERT_TRUE(system->Quests()[1]->IsCompleted());
    system->Quests()[1]->Claim();
    EXPECT_EQ(events, (std::vector<std::string>{"begin 1", "claim 1"}));
    barkeep::QuestSystemSaveData saved;
    ASSERT_TRUE(barkeep::SaveManager::TryDownload("questSystemSaveData", saved));
    EXPECT_EQ(saved.CurrentQuestIndex, 2);
    barkeep::CounterSaveData next;
    ASSERT_TRUE(barkeep::SaveManager::TryDownload("currentQuestSaveData", next)) << "the next quest's record";
    EXPECT_EQ(next.Count, 0);
    // Brackets the delay after a claim: nothing at 0.9 s, and the next quest has begun by 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(events.size(), 2u);
    Seconds(0.2f);
    EXPECT_EQ(events.back(), "begin 2");
}

TEST_F(QuestChainTest, ThePositionAndTheNextQuestsRecordSurviveARestartAtEveryStep) {
    // Builds new quest objects for every start. Reused ones would carry their counts over the
    // restart in memory and hide what the save really holds.
    auto chain = [this] {
        return std::vector<std::shared_ptr<barkeep::QuestBase>>{Collect(5), Collect(5), Collect(5), Collect(5)};
    };
    // Each step restarts twice, first with the quest unclaimed and then after its claim. In step 1
    // the quest begins with 2 from its record, gains 2, falls back to 2 on the restart, gains 5 to
    // reach 7, and its claim moves the position to 2.
    for (int step = 0; step < 4; ++step) {
        Start(chain());
        Seconds(1.1f);
        ASSERT_EQ(system->CurrentQuestIndex(), step);
        auto* current = dynamic_cast<barkeep::SavedCounterQuestBase*>(QuestSystem::CurrentQuest());
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Count(), step == 0 ? 0 : 2) << "the record written when the previous quest was claimed";
        money->Add(2);
        Restart();  // counting progress of an unclaimed quest starts over
        Start(chain());
        Seconds(1.1f);
        current = dynamic_cast<barkeep::SavedCounterQuestBase*>(QuestSystem::CurrentQuest());
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Count(), step == 0 ? 0 : 2);
        money->Add(5);
        // Sets the next quest's count before the claim writes that quest's record, so the 2
        // expected in the following step can only have come from the save. The last step has no
        // next quest, and the condition keeps the index inside the list.
        if (step + 1 < 4) dynamic_cast<barkeep::SavedCounterQuestBase*>(system->Quests()[static_cast<size_t>(step) + 1].get())->SetCount(2);
        QuestSystem::CurrentQuest()->Claim();
        Restart();
    }
    Start(chain());
    // Twice the usual wait, so a begin that was still pending would have shown up in the events by
    // now.
    Seconds(2.0f);
    EXPECT_TRUE(system->IsFinished());
    EXPECT_EQ(QuestSystem::CurrentQuest(), nullptr);
    EXPECT_TRUE(events.empty()) << "a finished chain begins nothing";
}

TEST_F(QuestChainTest, CollectingCountsOnlyGainsAndAnUnsavedClaimIsForgottenOnRestart) {
    auto first = Collect(100);
    first->SaveOnComplete = false;
    Start({first, Collect(5)});
    Seconds(1.1f);
    money->Add(40);
    // Spending lowers the balance to 10 but leaves the count at 40. The next 70 take the count to
    // 110, which is not cut off at the 100 required.
    money->TrySpend(30);
    EXPECT_EQ(first->Count(), 40);
    money->Add(70);
    EXPECT_EQ(first->Count(), 110);
    EXPECT_TRUE(first->IsCompleted());
    first->Claim();
    EXPECT_EQ(system->CurrentQuestIndex(), 1);
    Restart();
    Start({Collect(100), Collect(5)});
    EXPECT_EQ(system->CurrentQuestIndex(), 0) << "SaveOnComplete off: the index moved in memory only";
}

TEST_F(QuestChainTest, AQuestCompleteBeforeItBeginsIsClaimableAtOnceWithoutPointerOrCamera) {
    engine::SceneObject& vc1 = world.CreateObject("Camera 1");
    engine::SceneObject& vc2 = world.CreateObject("Camera 2");
    auto& camera = Object("Attention").AddComponent<barkeep::AttentionCamera>();
    camera.Configure(&vc1.AddComponent<engine::render::VirtualCamera>(), &vc2.AddComponent<engine::render::VirtualCamera>(), 0.0f);
    Object("Pointer").AddComponent<barkeep::AttentionPointer>();
    engine::SceneObject& target = world.CreateObject("Zone");

    auto unlock = std::make_shared<barkeep::Quest_UnlockObject>();
    unlock->SetUnlockableId("open");
    // Pointer and camera are both given a target, so their silence below is due to the quest being
    // complete already and not to having nothing to show.
    unlock->AttentionTargetData().PointerSettings.TargetTransform = engine::TransformRef(target.GetTransform());
    unlock->AttentionTargetData().CameraSettings[0].TargetTransform = engine::TransformRef(target.GetTransform());
    auto& display = Object("Display").AddComponent<barkeep::UI_QuestDisplay>();
    int claimable = 0;
    // Attached before Start, because for a quest that is already complete this event comes as soon
    // as the quest begins.
    display.BecameClaimable.AddListener([&claimable] { ++claimable; });
    Start({unlock});
    Seconds(1.1f);
    EXPECT_EQ(unlock->GetProgressString(), "1/1");
    EXPECT_TRUE(display.IsClaimable());
    EXPECT_EQ(claimable, 1);
    EXPECT_FALSE(barkeep::AttentionPointer::CurrentTarget()) << "no pointer";
    EXPECT_FALSE(barkeep::AttentionCamera::HasAttention()) << "no first-time camera shot";
    EXPECT_EQ(camera.QueuedCount(), 0u);
}

TEST_F(QuestChainTest, AnUnlockQuestPointsAtItsTargetAndCompletesWhenTheObjectOpens) {
    Object("Pointer").AddComponent<barkeep::AttentionPointer>();
    engine::SceneObject& zone = world.CreateObject("Zone Table 2");
    auto unlock = std::make_shared<barkeep::Quest_UnlockObject>();
    unlock->SetUnlockableId("table_2");
    unlock->AttentionTargetData().PointerSettings.TargetTransform = engine::TransformRef(zone.GetTransform());
    Start({unlock, Collect(1)});
    Seconds(1.1f);
    EXPECT_EQ(barkeep::AttentionPointer::CurrentTarget().Get(), &zone.GetTransform());
    EXPECT_EQ(unlock->GetProgressString(), "0/1");
    // The quest itself is not touched: it learns of the unlock from the manager. No frame runs
    // before the checks, so completing and clearing the pointer both happen within this call.
    barkeep::UnlockableManager::UnlockObject("table_2");
    EXPECT_TRUE(unlock->IsCompleted());
    EXPECT_FALSE(barkeep::AttentionPointer::CurrentTarget()) << "completion clears the pointer";
}

TEST_F(QuestChainTest, AutoClaimClaimsOnCompletionAndTheRewardComesAfterTheNextQuestIsScheduled) {
    auto first = Collect(5);
    first->SetAutoClaim(true);
    auto reward = std::make_shared<barkeep::QuestClaimHandler_ResourceReward>();
    std::unique_ptr<barkeep::Resource> xp = std::make_unique<barkeep::Resource>();
    xp->InitializeValue(0);
    reward->Configure(xp.get(), 15);
    first->SetClaimHandler(reward);
    // The reward event reports this point, so it has to be set before the claim. Two different
    // coordinates would also reveal a swap.
    barkeep::QuestRewardPosition::WorldPosition = {120.0f, 340.0f, 0.0f};
    std::vector<std::string> seen;
    engine::EventToken token = barkeep::RewardEventsChannel::ResourceRewardReceived().Subscribe(
        [&](const barkeep::ResourceRewardEventData& e) {
            // Notes the chain's state from inside the reward callback, which is what proves the
            // order: index 1 together with a pending delay means the claim had already moved on
            // and scheduled the next quest.
            seen.push_back("reward " + std::to_string(e.Amount) + " at " + std::to_string(int(e.ScreenPosition.x)) + "," +
                           std::to_string(int(e.ScreenPosition.y)) + (e.Resource.Get() == xp.get() ? " xp" : " other") +
                           " index " + std::to_string(system->CurrentQuestIndex()) +
                           (system->PendingBeginDelay() > 0.0f ? " scheduled" : " unscheduled"));
        });
    Start({first, Collect(5)});
    Seconds(1.1f);
    // Completion, automatic claim and reward all happen inside this call. The handler can
    // therefore be removed right after it, and should be, since it refers to local variables.
    money->Add(5);
    barkeep::RewardEventsChannel::ResourceRewardReceived().Unsubscribe(token);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "claim 0"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"reward 15 at 120,340 xp index 1 scheduled"}));
    EXPECT_EQ(xp->Amount(), 15);
}

TEST_F(QuestChainTest, AWaitingQuestPausesTheChainUntilContinued) {
    auto waiting = Collect(5);
    waiting->PauseQuestSystemBeforeBegin = true;
    int paused = 0;
    waiting->OnPausedQuestSystem.AddListener([&paused] { ++paused; });
    auto first = Collect(1);
    Start({first, waiting});
    Seconds(1.1f);
    money->Add(1);
    first->Claim();
    // Far longer than the begin delay, so the chain is truly held. A count of 1 afterwards also
    // shows that the pause is announced once and not on every frame.
    Seconds(5.0f);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(waiting->IsPaused);
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0", "claim 0"}));
    QuestSystem::ContinueQuests();
    // One frame is enough, so continuing does not start the begin delay over again.
    Frames(1);
    EXPECT_EQ(events.back(), "begin 1");
    EXPECT_FALSE(waiting->IsPaused);
}

TEST_F(QuestChainTest, AStarterAskedByTheWaitingQuestBeginsItOnItsSignalOnce) {
    auto& starter = Object("Starter").AddComponent<barkeep::BeginCurrentQuestOnBuildingUnlock>();
    auto waiting = Collect(5);
    waiting->PauseQuestSystemBeforeBegin = true;
    // The quest's own pause event raises the starter's flag, so the building signal has an effect
    // only once the chain is waiting. The listener has to be in place before Start, as this is the
    // first quest in the chain.
    waiting->OnPausedQuestSystem.AddListener([&starter] { starter.SetShouldBeginCurrentQuest(true); });
    Start({waiting});
    Seconds(3.0f);
    EXPECT_TRUE(events.empty());
    starter.OnBuildingUnlock();
    EXPECT_EQ(events, (std::vector<std::string>{"begin 0"}));
    starter.OnBuildingUnlock();  // the flag was cleared: a second signal begins nothing
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(QuestChainTest, TheDisplayShowsTextProgressAndClaimsThroughItsButton) {
    engine::SceneObject& displayRoot = Object("Display");
    auto& text = Object("Text", &displayRoot).AddComponent<engine::ui::Text>();
    auto& progress = Object("Progress", &displayRoot).AddComponent<engine::ui::Text>();
    auto& fill = Object("Fill", &displayRoot).AddComponent<engine::ui::Image>();
    engine::SceneObject& inProgress = Object("In Progress", &displayRoot);
    engine::SceneObject& claimPanel = Object("Claim", &displayRoot);
    auto& button = claimPanel.AddComponent<engine::ui::Button>();
    auto& display = displayRoot.AddComponent<barkeep::UI_QuestDisplay>();
    display.Configure(&text, &progress, &fill, &inProgress, &claimPanel, &button);
    Start({Collect(4, "Earn 4 coins"), Collect(4)});
    Seconds(1.1f);
    EXPECT_EQ(text.GetText(), "Earn 4 coins");
    EXPECT_EQ(progress.GetText(), "0/4");
    EXPECT_FALSE(claimPanel.ActiveSelf());
    money->Add(1);
    // One of four gives a fill of 0.25, and the half second leaves the bar time to get there.
    Seconds(0.5f);
    EXPECT_EQ(progress.GetText(), "1/4");
    EXPECT_NEAR(fill.FillAmount(), 0.25f, 1e-4f);
    // With 1 of 4 counted, the click must leave the chain where it is.
    button.Click();
    EXPECT_EQ(system->CurrentQuestIndex(), 0) << "an unfinished quest cannot be claimed";
    // This brings the count to 4, and the two panels swap within the call, with no frame in
    // between.
    money->Add(3);
    EXPECT_TRUE(claimPanel.ActiveSelf());
    EXPECT_FALSE(inProgress.ActiveSelf());
    button.Click();
    EXPECT_EQ(system->CurrentQuestIndex(), 1);
    // -1 means that no quest is shown: the chain already stands at index 1, but that quest begins
    // only after the delay.
    EXPECT_EQ(display.QuestIndex(), -1);
}

}  // namespace
