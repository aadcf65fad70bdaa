// Level 1's toilets, doors and dance floor in the real game, in process: bought at once (their
// unlock ids opened), played by the autoplay player standing in as a repairman.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "GlassWhereabouts.h"
#include "SessionOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/PointLight.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/doors/Door.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/staff/RepairmanBase.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/toilets/Toilet.h"
#include "game/bar/toilets/ToiletsComplex.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

// The player as a repairman, as the player's own repairman component makes it.
class PlayerRepairman : public barkeep::RepairmanBase {
public:
    void StartBrooming() override {}
    void CancelBrooming() override {}
};

TEST(LevelOneToiletsTest, CustomersUseTheToiletsTheAutoplayCleansThemAndTheDanceFloorShines) {
    testing_support::TempDataFolder folder{"barkeep-level-one-toilets"};
    ASSERT_FALSE(folder.Path().empty());
    app::GameSession session(session_test::HeadlessOptions(folder.Path(), true));
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    engine::World& world = session.World();
    auto play = [&](float seconds) { world.StepFrames(static_cast<int>(seconds / kFrameStep + 0.5f), kFrameStep); };
    for (int i = 0; i < 600 && !barkeep::BarManager::Instance(); ++i) play(kFrameStep);
    play(1.0f);
    engine::SceneObject* player = world.FindObjectByName("Player");
    ASSERT_NE(player, nullptr);
    player->AddComponent<PlayerRepairman>();
    barkeep::UnlockableManager::UnlockObject("toilets");
    barkeep::UnlockableManager::UnlockObject("dance_floor");
    play(2.0f);

    const barkeep::BarManager* bar = barkeep::BarManager::Instance();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->ToiletsComplexes().size(), 1u);
    const barkeep::ToiletsComplex* complex = bar->ToiletsComplexes().front().Get();
    ASSERT_NE(complex, nullptr);
    ASSERT_EQ(complex->Toilets().size(), 2u);

    std::vector<barkeep::Door*> doors;
    world.FindAll(doors);
    ASSERT_EQ(doors.size(), 2u);
    bool doorOpened = false;
    for (int second = 0; second < 360; ++second) {
        play(1.0f);
        for (const barkeep::Door* door : doors) doorOpened = doorOpened || door->IsOpen();
    }

    const barkeep::BarCounts& counts = session.Tally()->Counts();
    EXPECT_GE(counts.toiletVisits, 4);
    EXPECT_GE(counts.toiletsCleaned, 1) << "visits " << counts.toiletVisits;
    EXPECT_TRUE(doorOpened) << "customers swing the toilet doors open";

    // Nobody is stuck in the toilets: every customer of the line is in it, on a toilet, beside
    // it or on the way out, and every toilet's customer is alive and its own.
    std::vector<barkeep::CustomerBase*> customers;
    world.FindAll(customers);
    for (const barkeep::CustomerBase* c : customers) {
        if (c->TaskType() != barkeep::CustomerBase::CustomerQueueTypes::Toilet) continue;
        bool listed = false;
        for (const auto& h : complex->InComplexCustomersList) listed = listed || h.Get() == c;
        const barkeep::Toilet* toilet = c->SelectedToilet();
        const bool onToilet = toilet && toilet->Customer() == c;
        const barkeep::QueueCustomer* q = c->GetQueueCustomer();
        EXPECT_TRUE(listed || onToilet || c->IsRelieving() || (q && q->IsGoingToExit())) << c->GetObject().Name();
    }
    for (const auto& h : complex->Toilets()) {
        const barkeep::Toilet* toilet = h.Get();
        ASSERT_NE(toilet, nullptr);
        if (toilet->HasCustomer()) {
            ASSERT_NE(toilet->Customer(), nullptr);
            EXPECT_EQ(toilet->Customer()->SelectedToilet(), toilet);
        }
    }

    // The dance floor is on: its show stands, its lamps light the bar.
    engine::SceneObject* show = world.FindObjectByName("Dance Show");
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->ActiveInHierarchy());
    std::vector<engine::render::PointLight*> lights;
    world.FindAll(lights);
    EXPECT_EQ(lights.size(), 4u);

    std::vector<barkeep::BarResourceObject*> glasses;
    world.FindAll(glasses);
    for (barkeep::BarResourceObject* glass : glasses)
        EXPECT_NE(session_test::Whereabouts(*glass), "") << glass->GetObject().Name();
    std::ostringstream out;
    session.Finish(out);
    EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("toilets: visits "), std::string::npos);
}

}  // namespace
