// The shipped level 1 in the real game, in process: its tables' notifications over a played
// session, and the bar left to itself with nobody serving.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "EffectsWatch.h"
#include "GlassWhereabouts.h"
#include "SessionOptions.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bar/autoplay/AutoplayPlayer.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/bar/tables/TablePresentation.h"
#include "game/framework/resourceobjects/BarResourceObject.h"
#include "support/TempDataFolder.h"

namespace {

using States = barkeep::SeatBase::SeatStates;

using session_test::kFrameStep;

class LevelOneTablesTest : public testing::Test {
protected:
    testing_support::TempDataFolder folder{"barkeep-level-one"};
    std::unique_ptr<app::GameSession> session;

    // Boots the real game and plays until level 1's bar stands (its first table has registered).
    void Boot(bool autoplay) {
        ASSERT_FALSE(folder.Path().empty());
        session = std::make_unique<app::GameSession>(session_test::HeadlessOptions(folder.Path(), autoplay));
        std::ostringstream err;
        ASSERT_EQ(session->Start(err), 0) << err.str();
        for (int i = 0; i < 600 && Tables().empty(); ++i) Play(kFrameStep);
        ASSERT_EQ(Tables().size(), 1u) << "level 1 opens with one table; the others are bought";
    }
    void Play(float seconds) {
        session->World().StepFrames(std::max(1, static_cast<int>(seconds / kFrameStep + 0.5f)), kFrameStep);
    }
    // Plays frame by frame, looking at the effects after each frame.
    void Play(float seconds, session_test::EffectsWatch& watch) {
        for (int i = std::max(1, static_cast<int>(seconds / kFrameStep + 0.5f)); i > 0; --i) {
            session->World().StepFrames(1, kFrameStep);
            watch.Frame();
        }
    }
    static std::vector<barkeep::TableBase*> Tables() {
        std::vector<barkeep::TableBase*> tables;
        if (const barkeep::BarManager* bar = barkeep::BarManager::Instance())
            for (const auto& t : bar->Tables())
                if (barkeep::TableBase* table = t.Get()) tables.push_back(table);
        return tables;
    }
    static std::vector<barkeep::SeatBase*> Seats() {
        std::vector<barkeep::SeatBase*> seats;
        for (barkeep::TableBase* table : Tables())
            for (const auto& s : table->Seats())
                if (barkeep::SeatBase* seat = s.Get()) seats.push_back(seat);
        return seats;
    }
    void ExpectNoGlassLost() {
        std::vector<barkeep::BarResourceObject*> glasses;
        session->World().FindAll(glasses);
        EXPECT_FALSE(glasses.empty());
        for (barkeep::BarResourceObject* glass : glasses)
            EXPECT_NE(session_test::Whereabouts(*glass), "") << glass->GetObject().Name();
    }
    void ExpectCleanLog() {
        std::ostringstream out;
        session->Finish(out);
        EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    }
};

TEST_F(LevelOneTablesTest, EveryUsedGlassTakenOverAPlayedSessionWasReportedOnce) {
    Boot(true);
    int received = 0, taken = 0;
    std::vector<barkeep::TableBase*> followed;
    // Tables bought during the session are followed from their first second: no glass reaches a
    // new table that soon.
    auto follow = [&] {
        for (barkeep::TableBase* table : Tables()) {
            if (std::find(followed.begin(), followed.end(), table) != followed.end()) continue;
            followed.push_back(table);
            table->DirtyResourceReceived.Subscribe(*table, [&received] { ++received; });
            table->DirtyResourceGave.Subscribe(*table, [&taken] { ++taken; });
        }
    };
    follow();
    int cleaned = 0;
    const engine::EventToken cleanedToken = barkeep::TableBase::TableCleaned().Subscribe([&cleaned] { ++cleaned; });

    // The player stands at a table whenever it serves, so most used glasses are taken while
    // they are still moving into place.
    session_test::EffectsWatch effects;
    for (int second = 0; second < 300; ++second) {
        Play(1.0f, effects);
        follow();
    }
    barkeep::TableBase::TableCleaned().Unsubscribe(cleanedToken);
    // Anger during the session showed (the watch fails on every event without its effect).
    const barkeep::BarCounts& counts = session->Tally()->Counts();
    EXPECT_EQ(effects.Counts().slapImpacts, counts.slaps);
    EXPECT_EQ(effects.Counts().splinters, counts.tablesBroken);
    if (counts.fights > 0) {
        EXPECT_GE(effects.Counts().starsShown, 2) << "both fighters under the stars";
    }
    EXPECT_GE(followed.size(), 2u) << "the autoplay player bought a table";

    ASSERT_GE(taken, 20) << "the session washed glasses: " << session->Tally()->Counts().glassesWashed;
    EXPECT_EQ(cleaned, taken);
    // Glasses left and not taken yet: reported once they have settled, not while still moving.
    int settledAtSeats = 0;
    for (barkeep::SeatBase* seat : Seats())
        if (seat->IsDirty() && !seat->ResourceObject()->AnimationHandler().IsAnimating()) ++settledAtSeats;
    EXPECT_EQ(received, taken + settledAtSeats);
    ExpectNoGlassLost();
    ExpectCleanLog();
}

// A seat is consistent when what it says matches the table and the customer: taken seats have a
// live customer, blocked seats belong to a broken table or one with a fight on, and free seats
// belong to a table that works.
void ExpectSeatsConsistent(const std::vector<barkeep::TableBase*>& tables, const char* when) {
    for (barkeep::TableBase* table : tables) {
        const barkeep::FightingPoint* point = table->GetFightingPoint();
        const bool failed = table->NeedsRepair() || table->IsBreaking() || (point && point->InFighting);
        for (const auto& s : table->Seats()) {
            const barkeep::SeatBase* seat = s.Get();
            ASSERT_NE(seat, nullptr);
            switch (seat->SeatState()) {
                case States::ReceivingCustomer:
                case States::HasCustomer: EXPECT_NE(seat->Customer(), nullptr) << when; break;
                case States::Blocked:
                    EXPECT_TRUE(failed) << when << ": a blocked seat at a table that neither is broken nor has a fight";
                    EXPECT_EQ(seat->Customer(), nullptr) << when;
                    break;
                case States::Available:
                    if (!seat->Customer()) {
                        EXPECT_FALSE(table->NeedsRepair()) << when;
                    }
                    break;
                default: break;
            }
        }
    }
    for (const auto& h : barkeep::BarManager::Instance()->AngryCustomers()) {
        const barkeep::CustomerBase* c = h.Get();
        ASSERT_NE(c, nullptr) << when << ": a gone customer is still listed as angry";
        EXPECT_TRUE(c->IsAngry() && !c->AllKickReceived()) << when;
    }
}

TEST_F(LevelOneTablesTest, WithNobodyAroundAngerBreaksTheBarAndThePlayerPutsItRight) {
    Boot(false);
    engine::SceneObject* player = session->World().FindObjectByName("Player");
    ASSERT_NE(player, nullptr);
    player->SetActive(false);  // nobody serves, slaps or repairs
    int angry = 0;
    const engine::EventToken leaving = barkeep::CustomerBase::CustomerLeaving().Subscribe(
        [&angry](barkeep::CustomerBase*, barkeep::CustomerBase::LeaveReason reason) {
            if (reason == barkeep::CustomerBase::LeaveReason::Angry) ++angry;
        });
    session_test::EffectsWatch effects;
    // Patience: a 4 s calm, 5 s of grace, then 32 to 43 s.
    for (int second = 0; second < 160; ++second) {
        Play(1.0f, effects);
        ExpectSeatsConsistent(Tables(), "unattended");
    }
    const barkeep::BarCounts& counts = session->Tally()->Counts();
    EXPECT_EQ(counts.drinksDelivered, 0);
    EXPECT_GE(counts.fights + counts.tablesBroken, 1) << "anger happened";
    EXPECT_EQ(counts.customersAngry, angry);
    EXPECT_EQ(counts.slaps, 0);
    EXPECT_EQ(counts.tablesRepaired, 0);
    // What anger looks like: every angry customer fumes, fights throw stars, broken tables splinter
    // and the customers at a failed table run off frightened.
    EXPECT_GE(effects.Counts().angerShown, counts.customersAngry);
    EXPECT_EQ(effects.Counts().splinters, counts.tablesBroken);
    if (counts.fights > 0) {
        EXPECT_GE(effects.Counts().starsShown, 2);
    }

    // The player comes back: fights are slapped apart, broken tables repaired, the bar serves.
    barkeep::AutoplayPlayer::SetActiveEverywhere(true);
    player->SetActive(true);
    const int brokenBefore = counts.tablesBroken;
    for (int second = 0; second < 150; ++second) {
        Play(1.0f, effects);
        ExpectSeatsConsistent(Tables(), "played");
    }
    barkeep::CustomerBase::CustomerLeaving().Unsubscribe(leaving);
    EXPECT_GE(counts.slaps + counts.tablesRepaired, 1) << "the player answered the anger";
    EXPECT_EQ(effects.Counts().slapImpacts, counts.slaps);
    EXPECT_EQ(effects.Counts().sparkles, counts.tablesRepaired);
    if (brokenBefore > 0) {
        EXPECT_GE(counts.tablesRepaired, 1);
    }
    EXPECT_GT(counts.drinksDelivered, 0) << "and the bar serves again";
    ExpectNoGlassLost();
    ExpectCleanLog();
}

}  // namespace
