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
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

// Each test runs two sessions on one folder, the first inside its own block so that it is
// destroyed before the second starts. The first is driven by the autoplay player, and the numbers
// to compare are copied into locals that outlive it. The second runs without autoplay for 30
// frames, so what it shows is what was loaded rather than newly earned or bought. ZoneBeingPaid
// finds the moment at which the second test quits.
app::Options GameOptions(const std::string& dataDir, bool autoplay) { return session_test::HeadlessOptions(dataDir, autoplay); }

TEST(PlayedSessionTest, FiveMinutesOfAutoplayServeTheBarAndTheWalletIsReadBack) {
    testing_support::TempDataFolder folder("barkeep-played");
    ASSERT_FALSE(folder.Path().empty());
    int walletAtEnd = 0;
    size_t tablesAtEnd = 0;
    {
        app::GameSession session(GameOptions(folder.Path(), true));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        engine::World& world = session.World();
        // 300 seconds of game time in fixed steps; the virtual clock makes the length a frame
        // count, not a real wait.
        world.StepFrames(static_cast<int>(300.0f / kFrameStep), kFrameStep);

        ASSERT_NE(session.Tally(), nullptr);
        const barkeep::BarCounts& counts = session.Tally()->Counts();
        EXPECT_GE(counts.customersServed, 10);
        // A served customer accounts for at least one delivered drink, so deliveries may exceed
        // customers but not fall below them.
        EXPECT_GE(counts.drinksDelivered, counts.customersServed);
        EXPECT_GT(counts.glassesWashed, 0);
        // An empty folder starts with an empty wallet: everything in it was picked up and not
        // paid into a zone, and the player paid for something.
        EXPECT_GT(counts.moneyEarned, 0);
        EXPECT_GT(counts.moneyPaid, 0);
        EXPECT_EQ(session.WalletMoney(), counts.moneyEarned - counts.moneyPaid);
        ASSERT_FALSE(session.Tally()->Purchases().empty());
        EXPECT_EQ(session.Tally()->Purchases().front().id, "table_2");

        // Nobody waits for a seat while one is free.
        const barkeep::BarManager* bar = barkeep::BarManager::Instance();
        ASSERT_NE(bar, nullptr);
        bool seatFree = false;
        // A table handle that no longer resolves contributes an empty seat list instead of being
        // dereferenced.
        for (const auto& table : bar->Tables())
            for (const auto& seat : table ? table->Seats() : std::vector<engine::Handle<barkeep::SeatBase>>{})
                seatFree = seatFree || (seat && seat->IsAvailable());
        std::vector<barkeep::CustomerBase*> customers;
        world.FindAll(customers);
        for (const barkeep::CustomerBase* customer : customers) {
            // Inactive customers take no part in the seating, so their waiting state says nothing
            // about it.
            if (!customer->GetObject().ActiveInHierarchy()) continue;
            // Fails just when both hold: waiting in a full bar is fine, and so is a free seat with
            // nobody waiting.
            EXPECT_FALSE(seatFree && customer->IsWaitingAvailableSeat()) << customer->GetObject().Name();
        }

        // No glass is lost.
        std::vector<barkeep::BarResourceObject*> glasses;
        world.FindAll(glasses);
        EXPECT_FALSE(glasses.empty());
        for (barkeep::BarResourceObject* glass : glasses) {
            const glm::vec3 p = glass->GetTransform().Position();
            // An empty answer means the glass is in no place the helper knows; the position in the
            // message helps to find it.
            EXPECT_NE(session_test::Whereabouts(*glass), "") << glass->GetObject().Name() << " at " << p.x << ", " << p.y << ", "
                                               << p.z;
        }

        tablesAtEnd = bar->Tables().size();
        std::ostringstream out;
        session.Finish(out);
        // Read after Finish, so the next session is compared with the balance this one ended on.
        walletAtEnd = session.WalletMoney();
        EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("bought: table_2 at "), std::string::npos) << out.str();
    }
    {
        app::GameSession session(GameOptions(folder.Path(), false));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        session.World().StepFrames(30, kFrameStep);
        EXPECT_EQ(session.WalletMoney(), walletAtEnd);
        const barkeep::BarManager* bar = barkeep::BarManager::Instance();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->Tables().size(), tablesAtEnd) << "bought tables stand again";
    }
}

// The zone the autoplay player is paying, once part of it is paid and coins are still flying.
const barkeep::BasicResourceObjectCollector* ZoneBeingPaid(engine::World& world) {
    std::vector<barkeep::BasicResourceObjectCollector*> zones;
    world.FindAll(zones);
    // A zone qualifies while some coins have landed, others are in flight and the two together do
    // not complete it. At a price of 100, 60 landed with 30 flying qualifies; 60 with 40 flying
    // does not, as that zone is about to be bought.
    for (const barkeep::BasicResourceObjectCollector* zone : zones)
        if (zone->GetObject().ActiveInHierarchy() && zone->CurrentValue() > 0 && zone->PendingValue() > 0 &&
            !zone->IsCollectedIncludingPending())
            return zone;
    return nullptr;
}

TEST(PlayedSessionTest, QuittingInTheMiddleOfAPaymentKeepsThePaidPartTheWalletAndEveryUnlock) {
    testing_support::TempDataFolder folder("barkeep-midpay");
    ASSERT_FALSE(folder.Path().empty());
    std::string zoneName;
    int paidIncludingFlight = 0, walletAtQuit = 0;
    size_t tablesAtQuit = 0;
    {
        app::GameSession session(GameOptions(folder.Path(), true));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        engine::World& world = session.World();
        const barkeep::BasicResourceObjectCollector* zone = nullptr;
        // Past the first purchase, into the second.
        for (int frame = 0; frame < static_cast<int>(240.0f / kFrameStep) && !zone; ++frame) {
            // One frame at a time, because the wanted state lasts only while coins are flying and
            // a longer step could pass over it.
            world.StepFrames(1, kFrameStep);
            // Waiting for the first purchase ensures the quit also has an unlock to preserve,
            // which the table count checks later.
            if (session.Tally()->Purchases().empty()) continue;
            zone = ZoneBeingPaid(world);
        }
        ASSERT_NE(zone, nullptr) << "the autoplay player paid a second zone";
        // Copied as a name because the zone pointer ends with this session's world.
        zoneName = zone->GetObject().Name();
        // Counts the flying coins too: 60 landed and 30 in flight give 90.
        paidIncludingFlight = zone->CurrentValueIncludingPending();
        ASSERT_GT(zone->PendingValue(), 0);
        // Taken before Finish and with no frame played since the zone was found, so the wallet,
        // the zone and the table count describe the same moment.
        walletAtQuit = session.WalletMoney();
        tablesAtQuit = barkeep::BarManager::Instance()->Tables().size();
        std::ostringstream out;
        session.Finish(out);
    }
    {
        app::GameSession session(GameOptions(folder.Path(), false));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        session.World().StepFrames(30, kFrameStep);
        // Coins in flight have already left the wallet, so an equal balance shows that the quit
        // did not refund them.
        EXPECT_EQ(session.WalletMoney(), walletAtQuit);
        engine::SceneObject* zoneObject = session.World().FindObjectByName(zoneName);
        ASSERT_NE(zoneObject, nullptr);
        const auto* zone = zoneObject->GetComponent<barkeep::BasicResourceObjectCollector>();
        ASSERT_NE(zone, nullptr);
        // The zone was not paid in full, so it must still stand there to be paid.
        EXPECT_TRUE(zoneObject->ActiveInHierarchy());
        // Here the whole sum is landed value: with 60 landed and 30 flying at the quit, 90 is
        // expected. Saving just the 60 would lose 30 coins from both the wallet and the zone.
        EXPECT_EQ(zone->CurrentValue(), paidIncludingFlight) << "coins in the air at the quit count as paid";
        EXPECT_EQ(barkeep::BarManager::Instance()->Tables().size(), tablesAtQuit);
    }
}

}  // namespace
