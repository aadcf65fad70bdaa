// Whole game sessions in process: the real boot from an empty data folder, level 1 played by the
// autoplay player on the virtual clock, then a second session on the same folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "GlassWhereabouts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

app::Options GameOptions(const std::string& dataDir, bool autoplay) { return session_test::HeadlessOptions(dataDir, autoplay); }

TEST(PlayedSessionTest, FiveMinutesOfAutoplayServeTheBarAndTheWalletIsReadBack) {
    testing_support::TempDataFolder folder("barkeep-played");
    ASSERT_FALSE(folder.Path().empty());
    int walletAtEnd = 0;
    {
        app::GameSession session(GameOptions(folder.Path(), true));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        engine::World& world = session.World();
        world.StepFrames(static_cast<int>(300.0f / kFrameStep), kFrameStep);

        ASSERT_NE(session.Tally(), nullptr);
        const barkeep::BarCounts& counts = session.Tally()->Counts();
        EXPECT_GE(counts.customersServed, 10);
        EXPECT_GE(counts.drinksDelivered, counts.customersServed);
        EXPECT_GT(counts.glassesWashed, 0);
        // An empty folder starts with an empty wallet: everything in it was picked up.
        EXPECT_GT(counts.moneyEarned, 0);
        EXPECT_EQ(session.WalletMoney(), counts.moneyEarned);

        // Nobody waits for a seat while one is free.
        const barkeep::BarManager* bar = barkeep::BarManager::Instance();
        ASSERT_NE(bar, nullptr);
        bool seatFree = false;
        for (const auto& table : bar->Tables())
            for (const auto& seat : table ? table->Seats() : std::vector<engine::Handle<barkeep::SeatBase>>{})
                seatFree = seatFree || (seat && seat->IsAvailable());
        std::vector<barkeep::CustomerBase*> customers;
        world.FindAll(customers);
        for (const barkeep::CustomerBase* customer : customers) {
            if (!customer->GetObject().ActiveInHierarchy()) continue;
            EXPECT_FALSE(seatFree && customer->IsWaitingAvailableSeat()) << customer->GetObject().Name();
        }

        // No glass is lost.
        std::vector<barkeep::BarResourceObject*> glasses;
        world.FindAll(glasses);
        EXPECT_FALSE(glasses.empty());
        for (barkeep::BarResourceObject* glass : glasses) {
            const glm::vec3 p = glass->GetTransform().Position();
            EXPECT_NE(session_test::Whereabouts(*glass), "") << glass->GetObject().Name() << " at " << p.x << ", " << p.y << ", "
                                               << p.z;
        }

        std::ostringstream out;
        session.Finish(out);
        walletAtEnd = session.WalletMoney();
        EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    }
    {
        app::GameSession session(GameOptions(folder.Path(), false));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        session.World().StepFrames(30, kFrameStep);
        EXPECT_EQ(session.WalletMoney(), walletAtEnd);
    }
}

}  // namespace
