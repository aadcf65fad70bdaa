// Player levels opening unlockables: at a level reached in play, and, when asked, for levels a
// save had already reached when the game starts.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/progression/XPEventsListener.h"
#include "game/framework/progression/XPManager.h"
#include "game/unlockables/UnlockablesFixture.h"

namespace {

using barkeep::UnlockableManager;
using barkeep::XPManager;

// Runs the experience manager and a level-up listener on one experience resource and checks which
// unlockables open. SetUp builds the level table and the unlockables and boots; Start adds the two
// components and loads the level. A test that wants a level already reached sets the amount before
// Start, and one that wants a level-up adds to it afterwards.
class LevelUnlocksTest : public unlockables_tests::UnlockablesTest {
protected:
    std::unique_ptr<barkeep::Resource> xp = std::make_unique<barkeep::Resource>();
    std::unique_ptr<barkeep::XPLevelData> table = std::make_unique<barkeep::XPLevelData>();
    int leveledUp = 0;

    void SetUp() override {
        UnlockablesTest::SetUp();
        xp->SetId("experience");
        xp->InitializeValue(0);
        // The numbers are running totals, not steps between levels, and levels count from 1: 120
        // is level 2, 300 is level 3, and level 4 needs 500.
        table->Configure(xp.get(), {{0, false}, {100, false}, {250, false}, {500, false}});
        database->SetUnlockables({unlockables_tests::Entry("bonus_2"), unlockables_tests::Entry("bonus_4")});
        Boot();
    }
    // The level: experience manager and a listener opening bonus_2 at level 2 and bonus_4 at 4.
    void Start(bool catchUp) {
        Object("Experience").AddComponent<XPManager>().SetLevelData(table.get());
        auto& listener = Object("Listener").AddComponent<barkeep::XPEventsListener>();
        listener.SetCatchUpUnlocksOnStart(catchUp);
        for (int level : {2, 4}) {
            barkeep::LevelUpEventData entry;
            entry.Level = level;
            entry.Unlockables = {"bonus_" + std::to_string(level)};
            // Both entries raise the same counter, so it tells how many level-up events came, not
            // for which level.
            entry.OnLevelUp.AddListener([this] { ++leveledUp; });
            listener.LevelUpEvents().push_back(std::move(entry));
        }
        LoadLevel();
        Frames(2);
    }
};

TEST_F(LevelUnlocksTest, ALevelReachedInPlayOpensItsUnlockablesOnce) {
    Start(true);
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("bonus_2"));
    xp->Add(120);
    EXPECT_EQ(XPManager::CurrentLevel(), 2);
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("bonus_2"));
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("bonus_4"));
    EXPECT_EQ(leveledUp, 1);
}

TEST_F(LevelUnlocksTest, ASavedLevelCatchesUpItsUnlockablesOnlyWhenAsked) {
    for (const bool catchUp : {false, true}) {
        SCOPED_TRACE(catchUp);
        xp->InitializeValue(300);  // level 3 from the save: level 2's entry was passed
        // The saved index counts from zero: 2 is the third row of the table, level 3, in agreement
        // with the 300 experience.
        barkeep::SaveManager::Upload("lastSavedXpLevelIndex", 2);
        Start(catchUp);
        ASSERT_EQ(XPManager::CurrentLevel(), 3);
        EXPECT_EQ(UnlockableManager::IsObjectUnlocked("bonus_2"), catchUp);
        EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("bonus_4")) << "a level not reached opens nothing";
        EXPECT_EQ(leveledUp, 0) << "catching up raises no level-up events";
        SaveAndRestart();
        // The unlock record must not reach the next pass, which expects to start with bonus_2
        // closed. It is deleted after the restart because a save made later could write it again.
        barkeep::SaveManager::Delete("unlockableData");
    }
}

}  // namespace
