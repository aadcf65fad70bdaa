// The quest display's attention animation: a claimable quest's panel slides to the target
// height after the delay, the next quest puts it back, and a claim plays the particles there.

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/quests/kinds/FrameworkQuests.h"
#include "game/framework/ui/progression/UI_QuestDisplay.h"
#include "game/framework/ui/progression/UI_QuestDisplayAttentionAnimation.h"
#include "game/framework/ui/progression/UI_QuestDisplayCompanions.h"
#include "game/unlockables/UnlockablesFixture.h"

namespace {

// Takes one quest display through waiting, sliding, a claim and the start of the next quest,
// reading the panel's position at each stage. The times in the test follow from the 0.5 s delay
// and 0.4 s slide given to the animation, so a change to either means working out the waits again.
// The resting height is read before the money completes the quest, and later checks compare
// against it.
class QuestDisplayAttentionTest : public unlockables_tests::UnlockablesTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    std::unique_ptr<barkeep::Resource> money = std::make_unique<barkeep::Resource>();

    void SetUp() override {
        UnlockablesTest::SetUp();
        money->SetId("money");
        money->InitializeValue(0);
        Boot();
    }
    std::shared_ptr<barkeep::Quest_CollectOrConsumeResource> Collect(int maxCount) {
        auto quest = std::make_shared<barkeep::Quest_CollectOrConsumeResource>();
        quest->Configure(money.get(), barkeep::ResourceQuestType::Collect, maxCount);
        return quest;
    }
    // Rounds to whole 0.05 s frames: 0.45 s gives 9 of them, one short of the 0.5 s delay.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 20.0f + 0.5f), 0.05f); }
};

TEST_F(QuestDisplayAttentionTest, AClaimablePanelSlidesToTheTargetAndTheNextQuestPutsItBack) {
    engine::SceneObject& displayRoot = Object("Display");
    auto& display = displayRoot.AddComponent<barkeep::UI_QuestDisplay>();
    engine::SceneObject& panel = Object("Panel", &displayRoot);
    panel.GetTransform().SetLocalPosition({20.0f, 300.0f, 0.0f});
    engine::SceneObject& target = Object("Claim Point", &displayRoot);
    // Differs from the panel in x as well as in height, so a slide that also moved sideways would
    // be noticed.
    target.GetTransform().SetLocalPosition({0.0f, 180.0f, 0.0f});
    engine::SceneObject& sparkle = Object("Particles", &displayRoot);
    // Placed far to the side at height 0, which lets the checks after the claim show that the
    // height changes and x does not.
    sparkle.GetTransform().SetLocalPosition({500.0f, 0.0f, 0.0f});
    auto& particles = sparkle.AddComponent<barkeep::UI_QuestCompletionParticles>();
    auto& animation = displayRoot.AddComponent<barkeep::UI_QuestDisplayAttentionAnimation>();
    animation.Configure(&display, &panel, &target, 0.5f, 0.4f);
    animation.SetCompletionParticles(&particles);

    auto& quests = Object("Quests").AddComponent<barkeep::QuestSystem>();
    quests.SetQuests({Collect(2), Collect(2)});
    LoadLevel();
    Seconds(1.2f);
    ASSERT_TRUE(quests.CurrentQuestBegun());
    const float y0 = panel.GetTransform().Position().y;
    ASSERT_FLOAT_EQ(y0, 300.0f);

    money->Add(2);  // complete: claimable
    ASSERT_TRUE(display.IsClaimable());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().y, y0) << "still waiting for the delay";
    // Now 0.75 s after completion, about 0.25 s into the slide. The exact height depends on the
    // easing, so the test only asks that the panel has left its resting place.
    Seconds(0.3f);
    const float moving = panel.GetTransform().Position().y;
    EXPECT_LT(moving, y0);
    // 1.25 s in total, well past the 0.9 s at which delay and slide are both over.
    Seconds(0.5f);
    EXPECT_NEAR(panel.GetTransform().Position().y, 180.0f, 1e-3f) << "at the target's height";
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().x, 20.0f) << "the slide is vertical only";

    // Claimed while the panel is at the target, so the particles should take its present height of
    // 180 and not the resting 300.
    display.Claim();
    EXPECT_NEAR(sparkle.GetTransform().Position().y, 180.0f, 1e-3f) << "the particles play at the panel's height";
    EXPECT_FLOAT_EQ(sparkle.GetTransform().Position().x, 500.0f);
    Seconds(1.2f);  // the next quest begins and is shown
    ASSERT_EQ(display.QuestIndex(), 1);
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().y, y0) << "the next quest starts from the rest position";
    // Longer than the 0.9 s a whole delay and slide would take, so a slide left over from the
    // first quest, or started too early for the second, would have moved the panel.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().y, y0) << "and stays there until it is claimable";
}

}  // namespace
