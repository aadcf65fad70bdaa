// The unlockable manager: prerequisite groups and their cascade, the per-object and global
// events, unknown ids, and the saved state, including damaged records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnlockablesFixture.h"

namespace unlockables_tests {
namespace {

using barkeep::UnlockableManager;

// Covers the and/or rule of prerequisite groups: the ids inside one group are all needed, while
// any one complete group is enough.
TEST_F(UnlockablesTest, OneCompleteGroupOpensTheEntryOnce) {
    // C opens when A and B are both open, or when D is.
    struct Case {
        // Ids in the order they are unlocked; the order decides which group completes first.
        std::vector<std::string> unlocks;
        size_t opensAfter;  // index into unlocks after which C is open
    };
    // In the last case A alone completes no group, D at index 1 completes the second one and opens
    // C, and B then completes the first, which must not open C again.
    const std::vector<Case> cases = {
        {{"A", "B", "D"}, 1},
        {{"B", "A"}, 1},
        {{"D", "A", "B"}, 0},
        {{"A", "D", "B"}, 1},
    };
    Boot();
    for (const Case& c : cases) {
        database->SetUnlockables({Entry("C", false, {{"A", "B"}, {"D"}}), Entry("A"), Entry("B"), Entry("D")});
        LoadLevel();
        int opened = 0;
        // Subscribed after loading and before the first unlock, so the counter sees each opening
        // of C in this case.
        UnlockableManager::SubscribeToUnlockEvent("C", [&opened] { ++opened; });
        for (size_t i = 0; i < c.unlocks.size(); ++i) {
            UnlockableManager::UnlockObject(c.unlocks[i]);
            // Checking after each unlock catches C opening too early or too late, and also closing
            // again.
            EXPECT_EQ(UnlockableManager::IsObjectUnlocked("C"), i >= c.opensAfter) << c.unlocks[i] << " at " << i;
        }
        EXPECT_EQ(opened, 1);
        // The next case needs a manager in which nothing is open yet, so this one is destroyed
        // immediately, before the next LoadLevel.
        world.DestroyImmediate(manager->GetObject());
    }
}

TEST_F(UnlockablesTest, ThreeStepCascadeRunsAtRuntimeAndWhileLoading) {
    // Listed dependants first: groups built early must still hear objects resolved later.
    const std::vector<barkeep::UnlockableDataObject> chain = {
        Entry("third", false, {{"second"}}), Entry("second", false, {{"first"}}), Entry("first"), Entry("alone")};
    database->SetUnlockables(chain);
    Boot();
    LoadLevel();
    std::vector<std::string> global;
    // Without an id the subscription is global and receives the arguments of the unlocked entry.
    UnlockableManager::SubscribeToUnlockEvent(
        [&global](const barkeep::ObjectUnlockEventArgs& args) { global.push_back(args.Guid); });
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("third"));
    // No frame is stepped before the checks, so the whole chain from "first" to "third" has to run
    // inside this call.
    UnlockableManager::UnlockObject("first");
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("second"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("third"));
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("alone")) << "no groups: opens only when asked";
    EXPECT_EQ(global, std::vector<std::string>{"first"}) << "a cascade raises only per-object events";

    // Only "first" was open when saved as such: the cascade runs again during loading.
    barkeep::SaveManager::Upload(std::string(UnlockableManager::_saveSystemKey),
                                 barkeep::OrderedMap<barkeep::UnlockableObjectSaveData>{{"first", {true}}});
    // Nothing is unlocked by hand after the restart: what is open below was opened by LoadLevel.
    SaveAndRestart();
    LoadLevel();
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("third"));
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("alone"));
}

TEST_F(UnlockablesTest, UnlockingAgainRaisesOnlyTheGlobalEventAndUnknownIdsAreLogged) {
    database->SetUnlockables({Entry("A")});
    Boot();
    LoadLevel();
    int perObject = 0;
    std::vector<std::string> global;
    UnlockableManager::SubscribeToUnlockEvent("A", [&perObject] { ++perObject; });
    UnlockableManager::SubscribeToUnlockEvent([&global](const barkeep::ObjectUnlockEventArgs& args) {
        // Unpacks in the order name, guid, group. Entry("A") therefore shows up as "Entry
        // A|A|group-A" in the list below.
        auto [name, guid, group] = args.Deconstruct();
        global.push_back(name + "|" + guid + "|" + group);
    });
    UnlockableManager::UnlockObject("A");
    // The entry is already open, so its own event stays at one call while the global list grows to
    // two.
    UnlockableManager::UnlockObject("A");
    EXPECT_EQ(perObject, 1);
    EXPECT_EQ(global, (std::vector<std::string>{"Entry A|A|group-A", "Entry A|A|group-A"}));

    UnlockableManager::UnlockObject("missing");
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("missing"));
    // The false result tells a caller that the handler was not attached to any entry.
    EXPECT_FALSE(UnlockableManager::SubscribeToUnlockEvent("missing", [] {}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unlockable with guid:[missing] was not found!"));
    // Still the two events from "A": the unknown id raised no global event.
    EXPECT_EQ(global.size(), 2u);
}

TEST_F(UnlockablesTest, SaveKeepsDefaultsAndDropsRemovedEntries) {
    // "gone" was saved by an older database; "default" was saved locked but is open by default.
    Write("levels/level1.json",
          R"({"unlockableData": {"gone": {"Unlocked": true}, "default": {"Unlocked": false}, "A": {"Unlocked": true}}})");
    database->SetUnlockables({Entry("default", true), Entry("A"), Entry("B")});
    // The old save and the new database are both in place before Boot, so loading has to merge
    // them: "A" comes from the save, "B" has no record and falls back to locked.
    Boot();
    LoadLevel();
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("default"));
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("A"));
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("B"));
    barkeep::SaveManager::ForceSave();
    // Compares the whole text, which pins several rules at once: entries follow database order,
    // locked ones are written too, "gone" disappears and "default" is corrected to true.
    EXPECT_EQ(Read("levels/level1.json"),
              "{\n  \"unlockableData\": {\n    \"default\": {\n      \"Unlocked\": true\n    },\n"
              "    \"A\": {\n      \"Unlocked\": true\n    },\n    \"B\": {\n      \"Unlocked\": false\n    }\n  }\n}\n");
}

TEST_F(UnlockablesTest, DamagedRecordIsLoggedDefaultsApplyAndNothingElseIsLost) {
    struct Case {
        // Raw JSON, pasted into the level file as the value of "unlockableData".
        const char* stored;
        bool aUnlocked;
    };
    // The first two records have the wrong type as a whole, so no entry can be read. In the third,
    // "A" is intact and must be kept although its neighbours are damaged; "D" holds a number where
    // a boolean belongs and opens through its default.
    const std::vector<Case> cases = {
        {R"("not a map")", false},
        {R"([1, 2])", false},
        {R"({"A": {"Unlocked": true}, "B": "junk", "D": {"Unlocked": 3}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared so that the error of an earlier case cannot satisfy the check of this one.
        log.Sink().Clear();
        Write("levels/level1.json", std::string(R"({"wallet": {"Coins": 12}, "unlockableData": )") + c.stored + "}");
        database->SetUnlockables({Entry("A"), Entry("B"), Entry("D", true)});
        Boot();
        LoadLevel();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"unlockableData\" could not be read"));
        EXPECT_EQ(UnlockableManager::IsObjectUnlocked("A"), c.aUnlocked);
        EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("B"));
        EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("D"));

        // This save replaces the damaged record, so it is the moment when the wallet beside it or
        // the stored text could be lost.
        barkeep::SaveManager::ForceSave();
        const std::string saved = Read("levels/level1.json");
        EXPECT_NE(saved.find("\"Coins\": 12"), std::string::npos) << saved;
        bool keptCopy = false;
        for (const auto& file : std::filesystem::directory_iterator(In("levels")))
            keptCopy = keptCopy || file.path().filename().string().find("unreadable") != std::string::npos;
        EXPECT_TRUE(keptCopy) << "the stored text is kept aside before it is replaced";
        world.DestroyAllObjects();
        // Removes the set-aside copy as well; otherwise the next case would find it and pass
        // without making its own.
        std::filesystem::remove_all(In("levels"));
    }
}

}  // namespace
}  // namespace unlockables_tests
