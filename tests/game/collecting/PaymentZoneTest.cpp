/*
 * Checks a single-resource payment zone without physics: the tests call OnObjectEnter and
 * OnObjectExit themselves and step the world. After a start delay a payer's objects carry amounts
 * along a rising curve, 10, 14, 18, 21, 25, capped by the price still open and by the wallet. The
 * wallet is debited when an object appears, the value is pending while it flies, and it becomes
 * current when it lands. Watch records payments, completions and the order of start, end and
 * shortage events, so it is called before a payer enters.
 */
#include <string>
#include <vector>

#include "CollectingFixture.h"

namespace {

using barkeep::BasicResourceObjectCollector;
using barkeep::BasicResourceObjectSource;

class PaymentZoneTest : public collecting_test::CollectingTest {
protected:
    int completed = 0;
    std::vector<std::string> journal;

    void Watch(BasicResourceObjectCollector& zone) {
        RecordPaid(zone);
        zone.OnCollectCompleted().Subscribe([this] { ++completed; });
        zone.OnCollectStarted().Subscribe([this] { journal.push_back("started"); });
        zone.OnCollectEnded().Subscribe([this] { journal.push_back("ended"); });
        zone.ObjectAddedOrRemovedWithMissingResource().Subscribe(
            [this](engine::SceneObject* o, bool added) { journal.push_back(o->Name() + (added ? " short" : " ok")); });
    }
};

TEST_F(PaymentZoneTest, PayingExactlyThePriceFromTheWalletCompletesOnceWhenTheLastObjectLands) {
    money->InitializeValue(1000);
    BasicResourceObjectCollector& zone = Zone(100);
    Watch(zone);
    bool designerEvent = false;
    zone.CollectCompleteEvent().AddListener([&] { designerEvent = true; });
    BasicResourceObjectSource& player = Payer("Player");
    zone.OnObjectEnter(&player.GetObject());

    Steps(54);  // the first object comes after 1.1 s
    EXPECT_TRUE(paid.empty());
    while (paid.size() < 6 && world.Clock().frameCount < 400) Steps(1);
    // The first five add up to 88, so the sixth is cut to the 12 still missing.
    EXPECT_EQ(paid, (std::vector<int>{10, 14, 18, 21, 25, 12}));
    EXPECT_EQ(money->Amount(), 900);  // debited as the objects appear
    // Value still in flight counts as pending, so the sum already equals the price although the
    // zone is not complete.
    EXPECT_EQ(zone.PendingValue() + zone.CurrentValue(), 100);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(zone.GetObject().ActiveSelf());

    Steps(30);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(designerEvent);
    EXPECT_EQ(zone.CurrentValue(), 100);
    EXPECT_EQ(zone.PendingValue(), 0);
    EXPECT_EQ(money->Amount(), 900);
    EXPECT_FALSE(zone.GetObject().ActiveSelf());
    EXPECT_EQ(InFlight(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "ended"}));

    zone.SetCurrentValue(50);  // a completed zone never changes
    EXPECT_EQ(zone.CurrentValue(), 100);
    EXPECT_EQ(completed, 1);
}

TEST_F(PaymentZoneTest, AShortWalletPaysWhatItHasThenWaitsReportedOnceAndResumesWhenRefilled) {
    money->InitializeValue(30);
    BasicResourceObjectCollector& zone = Zone(100);
    Watch(zone);
    BasicResourceObjectSource& player = Payer("Player");
    zone.OnObjectEnter(&player.GetObject());
    Steps(150);
    // 10 + 14 leaves 6 of the 30, so the third object carries 6 where the curve would give 18.
    EXPECT_EQ(paid, (std::vector<int>{10, 14, 6}));
    EXPECT_EQ(money->Amount(), 0);
    EXPECT_EQ(zone.CurrentValue(), 30);
    // No "ended" entry: collecting goes on while a short payer stands in the zone.
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "Player short"}));
    EXPECT_EQ(completed, 0);

    money->Add(500);  // asked again every frame: the next object comes at once, on its curve position
    Steps(1);
    // The cut object used up the position of 18, so the curve goes on at 21, giving 30 + 21 = 51
    // in the zone and 500 - 21 = 479 in the wallet.
    EXPECT_EQ(paid.back(), 21);
    EXPECT_EQ(journal.back(), "Player ok");

    zone.OnObjectExit(&player.GetObject());
    EXPECT_EQ(journal.back(), "ended");
    Steps(100);
    EXPECT_EQ(paid.size(), 4u);
    EXPECT_EQ(zone.CurrentValue(), 51);
    EXPECT_EQ(money->Amount(), 479);
}

TEST_F(PaymentZoneTest, TwoPayersPayInParallelEachOnItsOwnClock) {
    money->InitializeValue(10000);
    BasicResourceObjectCollector& zone = Zone(1000);
    Watch(zone);
    BasicResourceObjectSource& a = Payer("A");
    BasicResourceObjectSource& b = Payer("B");
    zone.OnObjectEnter(&a.GetObject());
    Steps(13);  // B enters a quarter second later
    zone.OnObjectEnter(&b.GetObject());
    zone.OnObjectEnter(&a.GetObject());  // already paying: ignored
    EXPECT_EQ(zone.PayerCount(), 2u);
    while (paid.size() < 8 && world.Clock().frameCount < 400) Steps(1);
    // A pays 10, 14, 18, ... from 1.1 s; B starts its own curve 1.1 s after it entered
    EXPECT_EQ(paid, (std::vector<int>{10, 14, 18, 10, 21, 14, 25, 18}));
    EXPECT_EQ(journal, (std::vector<std::string>{"started"}));

    zone.OnObjectExit(&a.GetObject());
    EXPECT_EQ(journal.size(), 1u);  // B still pays
    // The end event belongs to the zone, not to a payer: it comes when the last one leaves.
    zone.OnObjectExit(&b.GetObject());
    EXPECT_EQ(journal.back(), "ended");
}

TEST_F(PaymentZoneTest, TheLastObjectInFlightWhenThePayerLeavesLandsOnceAndCompletes) {
    money->InitializeValue(1000);
    // A price of 10 + 14 means that two objects cover it, and both are in the air when the payer
    // leaves.
    BasicResourceObjectCollector& zone = Zone(24);
    Watch(zone);
    BasicResourceObjectSource& player = Payer("Player");
    zone.OnObjectEnter(&player.GetObject());
    while (paid.size() < 2 && world.Clock().frameCount < 400) Steps(1);
    EXPECT_EQ(paid, (std::vector<int>{10, 14}));
    zone.OnObjectExit(&player.GetObject());  // both are still flying
    EXPECT_EQ(zone.CurrentValue(), 0);
    EXPECT_EQ(zone.PendingValue(), 24);
    // Pending value is already spoken for, so 24 - 0 - 24 leaves nothing to ask for although the
    // current value is still 0.
    EXPECT_EQ(zone.RemainingValueIncludingPending(), 0);

    zone.OnObjectEnter(&player.GetObject());  // nothing left to ask: not taken as a payer
    EXPECT_EQ(zone.PayerCount(), 0u);
    Steps(30);
    EXPECT_EQ(zone.CurrentValue(), 24);
    EXPECT_EQ(zone.PendingValue(), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(money->Amount(), 976);
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(PaymentZoneTest, APayerWhoseLockIsLockedStopsPayingUntilItIsUnlocked) {
    money->InitializeValue(1000);
    barkeep::LockSO& lock = *assets.Load<barkeep::LockSO>("PayLock.json");
    // The lock's own address serves as the holder here, and the test never unlocks it by hand.
    lock.Lock(&lock);  // left over from an earlier scene: the payer clears it when created
    BasicResourceObjectCollector& zone = Zone(1000);
    Watch(zone);
    BasicResourceObjectSource& player = Payer("Player", &lock);
    EXPECT_FALSE(lock.IsLocked());
    zone.OnObjectEnter(&player.GetObject());
    while (paid.size() < 2 && world.Clock().frameCount < 400) Steps(1);

    lock.Lock(this);
    Steps(50);
    EXPECT_EQ(paid, (std::vector<int>{10, 14}));
    EXPECT_EQ(money->Amount(), 976);
    EXPECT_EQ(journal, (std::vector<std::string>{"started"}));  // a locked payer is not short

    lock.Unlock(this);
    // One step is enough: the next object is already due and waits only for the lock.
    Steps(1);
    EXPECT_EQ(paid, (std::vector<int>{10, 14, 18}));  // the curve did not move while locked
}

}  // namespace
