// The attention camera's shot of the first fight in level 1: the first fight of a save is shown,
// later fights are not, also after a restart (the fight-tutorial flag is saved).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "engine/render/VirtualCamera.h"
#include "game/bar/fighting/FightCamera.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/tables/SeatBase.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/attention/AttentionCamera.h"
#include "support/TempDataFolder.h"

namespace {

class LevelOneFightCameraTest : public testing::Test {
protected:
    testing_support::TempDataFolder folder{"barkeep-fight-camera"};
    std::unique_ptr<app::GameSession> session;

    // Boots level 1 played by the autoplay player.
    void Boot() {
        ASSERT_FALSE(folder.Path().empty());
        session = std::make_unique<app::GameSession>(session_test::HeadlessOptions(folder.Path(), true));
        std::ostringstream err;
        ASSERT_EQ(session->Start(err), 0) << err.str();
        for (int i = 0; i < 600 && !barkeep::BarManager::Instance(); ++i) Step();
        ASSERT_NE(barkeep::BarManager::Instance(), nullptr);
    }
    // 1/30 s plays the long runs at half the frames (the game runs at 30 too).
    void Step() { session->World().StepFrames(1, kStep); }
    static constexpr float kStep = 1.0f / 30.0f;
    // Whether an attention camera is on and shows the fight shot's object.
    bool ShowsFight() {
        const engine::SceneObject* shot = session->World().FindObjectByName("Fight Shot");
        if (!shot) return false;
        std::vector<engine::render::VirtualCamera*> cameras;
        session->World().FindAll(cameras);
        for (const engine::render::VirtualCamera* camera : cameras)
            if (camera->GetObject().ActiveInHierarchy() && camera->Follow().Get() == &shot->GetTransform()) return true;
        return false;
    }
    struct Seen {
        int fights = 0;
        int shots = 0;  // times the camera turned to the fight
    };
    // Runs out the patience of one waiting seated customer (it fights a table mate or breaks
    // the table), so fights come without waiting for the player to fall behind.
    static void AngerOneCustomer() {
        for (const auto& handle : barkeep::BarManager::Instance()->Tables()) {
            const barkeep::TableBase* table = handle.Get();
            if (!table) continue;
            for (const auto& seat : table->Seats()) {
                barkeep::CustomerBase* customer = seat ? seat->Customer() : nullptr;
                if (customer && customer->IsStressing() && !customer->IsAngry()) {
                    customer->CompleteStressing();
                    return;
                }
            }
        }
    }
    // Plays until `fights` fights have started (at most `seconds`), angering a waiting customer
    // every 5 s meanwhile, then 3 s more.
    Seen PlayUntilFights(int fights, float seconds) {
        Seen seen;
        bool showing = false;
        const int frames = static_cast<int>(seconds / kStep);
        const int angerEvery = static_cast<int>(5.0f / kStep);
        int after = -1;
        for (int i = 0; i < frames && after != 0; ++i) {
            if (after < 0 && i % angerEvery == angerEvery - 1) AngerOneCustomer();
            Step();
            const bool now = ShowsFight();
            if (now && !showing) ++seen.shots;
            showing = now;
            seen.fights = session->Tally()->Counts().fights;
            if (after < 0 && seen.fights >= fights) after = static_cast<int>(3.0f / kStep);
            if (after > 0) --after;
        }
        return seen;
    }
};

TEST_F(LevelOneFightCameraTest, OnlyTheFirstFightOfASaveTakesTheCamera) {
    Boot();
    ASSERT_FALSE(barkeep::BarManager::Instance()->FightingTutorialAppeared());
    const Seen first = PlayUntilFights(2, 600.0f);
    ASSERT_GE(first.fights, 2);
    EXPECT_EQ(first.shots, 1) << "the first fight is shown, the second is not";
    EXPECT_TRUE(barkeep::BarManager::Instance()->FightingTutorialAppeared());
    std::ostringstream out;
    session->Finish(out);
    EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    session.reset();

    Boot();
    EXPECT_TRUE(barkeep::BarManager::Instance()->FightingTutorialAppeared()) << "the flag was saved";
    const Seen again = PlayUntilFights(1, 600.0f);
    ASSERT_GE(again.fights, 1);
    EXPECT_EQ(again.shots, 0) << "a fight after the restart is not shown";
}

}  // namespace
