// The shipped level 1 in the real game, in process: its tables' notifications over a played
// session, and the bar left to itself with nobody serving.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "GlassWhereabouts.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bar/customers/CustomerBase.h"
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
    for (int second = 0; second < 300; ++second) {
        Play(1.0f);
        follow();
    }
    barkeep::TableBase::TableCleaned().Unsubscribe(cleanedToken);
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

TEST_F(LevelOneTablesTest, WithNobodyServingCustomersLeaveAngryAndTheirSeatsGoToTheNext) {
    Boot(false);
    engine::SceneObject* player = session->World().FindObjectByName("Player");
    ASSERT_NE(player, nullptr);
    player->SetActive(false);  // nobody carries anything

    std::vector<const barkeep::CustomerBase*> seated;
    Play(1.0f);
    int angry = 0;
    const engine::EventToken leaving = barkeep::CustomerBase::CustomerLeaving().Subscribe(
        [&angry](barkeep::CustomerBase*, barkeep::CustomerBase::LeaveReason reason) {
            if (reason == barkeep::CustomerBase::LeaveReason::Angry) ++angry;
        });
    // Patience: a 4 s calm, 5 s of grace, then 32 to 43 s. Two seats (nobody buys a second
    // table), so customers after the second sit only where an angry one left.
    for (int second = 0; second < 160; ++second) {
        Play(1.0f);
        for (barkeep::SeatBase* seat : Seats())
            if (const barkeep::CustomerBase* c = seat->Customer();
                c && std::find(seated.begin(), seated.end(), c) == seated.end())
                seated.push_back(c);
    }
    barkeep::CustomerBase::CustomerLeaving().Unsubscribe(leaving);

    const barkeep::BarCounts& counts = session->Tally()->Counts();
    EXPECT_EQ(counts.customersServed, 0);
    EXPECT_EQ(counts.drinksDelivered, 0);
    EXPECT_GE(angry, 4);
    EXPECT_EQ(counts.customersAngry, angry);
    EXPECT_GE(seated.size(), 6u) << "every seat was freed and taken twice";

    // What stands now is consistent: requests only for customers on their seats, no glass at any
    // seat, the request bars count exactly the open requests.
    for (barkeep::TableBase* table : Tables()) {
        int open = 0;
        for (const auto& s : table->Seats()) {
            const barkeep::SeatBase* seat = s.Get();
            ASSERT_NE(seat, nullptr);
            EXPECT_EQ(seat->ResourceObject(), nullptr);
            EXPECT_NE(seat->SeatState(), States::Dirty);
            if (seat->NeedsResource) {
                ++open;
                EXPECT_NE(seat->Customer(), nullptr);
            }
        }
        const barkeep::RequestBarForTable* bar = table->RequestBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->BarShown(), open > 0);
    }
    ExpectNoGlassLost();
    ExpectCleanLog();
}

}  // namespace
