/*
 * Checks how a shared lock asset counts its holders and when it raises its change event, then how
 * a component turns those changes into locked and unlocked events. A subscription made in SetUp
 * counts the changes, and the addresses of plain locals or scene objects serve as holder
 * identities.
 */
#include <string>
#include <vector>

#include "CollectingFixture.h"
#include "game/framework/locks/LockEventsListener.h"
#include "game/framework/locks/LockSO.h"

namespace {

class LockTest : public collecting_test::CollectingTest {
protected:
    barkeep::LockSO& lock = *assets.Load<barkeep::LockSO>("PayLock.json");
    int changes = 0;
    void SetUp() override {
        CollectingTest::SetUp();
        lock.LockStateChanged().Subscribe([this] { ++changes; });
    }
};

TEST_F(LockTest, LockedWhileAnyHolderKeepsItAndChangesAreRaisedAsTheRulesSay) {
    int a = 0;
    int b = 0;
    lock.Lock(&a);
    lock.Lock(&a);
    lock.Unlock(&a);
    EXPECT_TRUE(lock.IsLocked());  // one occurrence left
    EXPECT_EQ(changes, 1);
    lock.Lock(&b);
    EXPECT_EQ(lock.Lockers(), (std::vector<const void*>{&a, &b}));
    lock.Unlock(&a);
    lock.Unlock(&b);
    EXPECT_FALSE(lock.IsLocked());
    EXPECT_EQ(changes, 2);
    lock.Unlock(&b);  // not a holder, already unlocked: raised again
    EXPECT_EQ(changes, 3);
    lock.ClearLock();  // nothing held: nothing raised
    EXPECT_EQ(changes, 3);
    lock.Lock(&a);
    lock.Lock(&b);
    lock.ClearLock();
    EXPECT_FALSE(lock.IsLocked());
    // Up from 3: locking with &a and clearing raise one change each, while adding &b to a held
    // lock raises none.
    EXPECT_EQ(changes, 5);
}

TEST_F(LockTest, TheListenerRaisesLockedOrUnlockedWhileEnabled) {
    engine::SceneObject& o = world.CreateObject("Listener");
    o.SetActive(false);
    auto& listener = o.AddComponent<barkeep::LockEventsListener>();
    listener.SetLock(&lock);
    std::vector<std::string> seen;
    listener.Locked().AddListener([&] { seen.push_back("locked"); });
    listener.Unlocked().AddListener([&] { seen.push_back("unlocked"); });
    o.SetActive(true);
    lock.DesignerLock(&o);
    lock.DesignerUnlock(&o);
    o.SetActive(false);
    // The listener's object is inactive now, so this lock reaches neither handler and seen keeps
    // its two entries.
    lock.DesignerLock(&o);
    EXPECT_EQ(seen, (std::vector<std::string>{"locked", "unlocked"}));
}

}  // namespace
