// Level 1 with both assistants hired and nobody else serving: ten game minutes of the real game,
// in process. The assistants keep the bar running: most customers are served, no glass is lost,
// and no assistant stands idle for long while the bar has a job for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "GlassWhereabouts.h"
#include "OpenTheBar.h"
#include "SessionOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bar/assistants/MainAssistantStates.h"
#include "game/bar/assistants/MainAssistant_Behaviour.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/stats/BarTally.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

// Looking for work: the job search or a job state that has not found its target yet.
bool LookingForWork(const barkeep::MainAssistant_Behaviour& assistant) {
    const auto* machine = dynamic_cast<const barkeep::AdvancedStateMachineCore*>(assistant.StateMachine());
    const barkeep::IAdvancedState* state = machine ? machine->ActiveState() : nullptr;
    return dynamic_cast<const barkeep::MainAssistant_FindJobState*>(state) ||
           dynamic_cast<const barkeep::MainAssistant_FillResourceConverter*>(state) ||
           dynamic_cast<const barkeep::MainAssistant_BringResourceToTable*>(state) ||
           dynamic_cast<const barkeep::MainAssistant_CleanTable*>(state);
}

TEST(LevelOneAssistantsTest, TwoAssistantsAloneServeMostCustomersForTenMinutes) {
    testing_support::TempDataFolder folder{"barkeep-assistants"};
    ASSERT_FALSE(folder.Path().empty());
    app::GameSession session(session_test::HeadlessOptions(folder.Path(), false));
    ASSERT_TRUE(session_test::StartAndOpenTheBar(session));
    auto play = [&](int frames) { session.World().StepFrames(frames, kFrameStep); };
    play(30);

    // The bar as the progression has it when both assistants are hired; the player stands still.
    for (const char* id : {"table_2", "dishwasher", "table_3", "machine_2", "table_4", "upgrades", "assistant_1",
                           "assistant_2"})
        barkeep::UnlockableManager::UnlockObject(id);
    play(120);
    std::vector<barkeep::MainAssistant_Behaviour*> assistants;
    session.World().FindAll(assistants);
    ASSERT_EQ(assistants.size(), 2u);
    for (const barkeep::MainAssistant_Behaviour* a : assistants) ASSERT_TRUE(a->GetObject().ActiveInHierarchy());

    const barkeep::BarCounts start = session.Tally()->Counts();
    std::vector<float> idle(assistants.size(), 0.0f), longestIdle(assistants.size(), 0.0f);
    const int frames = static_cast<int>(600.0f / kFrameStep);
    for (int frame = 0; frame < frames; ++frame) {
        play(1);
        barkeep::BarManager* bar = barkeep::BarManager::Instance();
        const bool jobWaiting = bar->GetMostNeededJob() != barkeep::JobType::None;
        for (size_t i = 0; i < assistants.size(); ++i) {
            idle[i] = jobWaiting && LookingForWork(*assistants[i]) ? idle[i] + kFrameStep : 0.0f;
            longestIdle[i] = std::max(longestIdle[i], idle[i]);
        }
    }
    const barkeep::BarCounts& end = session.Tally()->Counts();
    const int served = end.customersServed - start.customersServed;
    const int left = (end.customersAngry - start.customersAngry) + (end.customersUnserved - start.customersUnserved);
    ASSERT_GT(served + left, 50) << "customers kept coming";
    EXPECT_GE(served, (served + left) * 7 / 10) << served << " served, " << left << " left without a drink";
    for (size_t i = 0; i < assistants.size(); ++i)
        EXPECT_LE(longestIdle[i], 3.0f) << assistants[i]->GetObject().Name() << " stood idle with work waiting";

    std::vector<barkeep::BarResourceObject*> glasses;
    session.World().FindAll(glasses);
    for (barkeep::BarResourceObject* glass : glasses)
        EXPECT_NE(session_test::Whereabouts(*glass), "") << glass->GetObject().Name();
    std::ostringstream out;
    session.Finish(out);
    EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    std::cout << out.str();
}

}  // namespace
