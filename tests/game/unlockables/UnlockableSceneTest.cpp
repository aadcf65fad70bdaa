// Scene components bound to unlockables: switching objects on and off at load and at runtime,
// keeping locked objects out of every registry, lock objects, restored progress after a reload,
// and payment zones that unlock through their collector.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnlockablesFixture.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/tables/TableBase.h"
#include "game/framework/collecting/IValueCollector.h"
#include "game/framework/unlockables/ResourceCollectorObjectUnlocker.h"
#include "game/framework/unlockables/ResourceCollectorSaveHandler.h"
#include "game/framework/unlockables/UnlockableLockObject.h"

namespace unlockables_tests {
namespace {

using barkeep::UnlockableManager;

// Compares addresses, so another table of the same type does not count. Call it only once a
// BarManager exists, because the instance is dereferenced directly.
bool Registered(const barkeep::TableBase& table) {
    for (const auto& handle : barkeep::BarManager::Instance()->Tables())
        if (handle.Get() == &table) return true;
    return false;
}

// The unlockable holds a table, a shown-while-locked sign and a hidden-while-locked extra.
struct TableScene {
    // These pointers refer to objects of the current world and are not owned here. After a restart
    // the test clears them and builds the objects again.
    barkeep::UnlockableObject* unlockable = nullptr;
    barkeep::TableBase* table = nullptr;
    engine::SceneObject* sign = nullptr;
    engine::SceneObject* extra = nullptr;
    // Separate counters for the two unlock events: one for entries found open while loading, the
    // other for entries opened during play.
    int loaded = 0;
    int runtime = 0;
};

class UnlockableSceneTest : public UnlockablesTest {
protected:
    TableScene scene;

    // Builds and wires the whole level before LoadLevel, because the locked state is applied and
    // the loaded event is raised during that call. Listeners added later would miss it.
    void BuildTableLevel() {
        Object("BarManager").AddComponent<barkeep::BarManager>();
        scene.unlockable = &Unlockable("Table unlockable", "table");
        // The table is a child of the unlockable's object, so switching that object off keeps the
        // table from being created and registered.
        scene.table = &Object("Table", &scene.unlockable->GetObject()).AddComponent<barkeep::BarTable>();
        scene.sign = &Object("Sign");
        scene.extra = &Object("Extra");
        // The lists describe what happens on unlock: the sign goes off and the extra comes on.
        // While locked, both are held in the opposite state.
        scene.unlockable->SetObjectsToDeactivate({scene.sign});
        scene.unlockable->SetObjectsToActivate({scene.extra});
        scene.unlockable->OnUnlocked_Loaded.AddListener([this] { ++scene.loaded; });
        scene.unlockable->OnUnlocked_Runtime.AddListener([this] { ++scene.runtime; });
        LoadLevel();
    }
};

TEST_F(UnlockableSceneTest, LockedTableIsInNoRegistryUntilUnlocked) {
    database->SetUnlockables({Entry("table")});
    Boot();
    BuildTableLevel();
    ASSERT_NE(barkeep::BarManager::Instance(), nullptr);
    EXPECT_FALSE(scene.table->IsCreated()) << "switched off before it was ever created";
    EXPECT_FALSE(Registered(*scene.table));
    EXPECT_FALSE(scene.extra->ActiveSelf());
    EXPECT_TRUE(scene.sign->ActiveSelf());

    UnlockableManager::UnlockObject("table");
    // No frame passes after the unlock, so activation and registration with the bar manager have
    // to happen within the call.
    EXPECT_TRUE(Registered(*scene.table));
    EXPECT_TRUE(scene.extra->ActiveSelf());
    EXPECT_FALSE(scene.sign->ActiveSelf());
    EXPECT_EQ(scene.runtime, 1);
    EXPECT_EQ(scene.loaded, 0);
}

TEST_F(UnlockableSceneTest, UnlockPersistsAcrossAReloadOfTheLevel) {
    database->SetUnlockables({Entry("table"), Entry("other")});
    Boot();
    BuildTableLevel();
    UnlockableManager::UnlockObject("table");

    SaveAndRestart();
    // Clears the counters along with the pointers, so the counts below belong to the second load
    // alone.
    scene = {};
    // The level is built from scratch with no unlock call; the open state can only come from the
    // save.
    BuildTableLevel();
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("table"));
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("other"));
    EXPECT_TRUE(Registered(*scene.table));
    EXPECT_FALSE(scene.sign->ActiveSelf());
    // Restored progress raises the loaded event and not the runtime one, so listeners can tell it
    // from an unlock during play.
    EXPECT_EQ(scene.loaded, 1);
    EXPECT_EQ(scene.runtime, 0);
}

TEST_F(UnlockableSceneTest, InvertFlagsOffLeaveTheLockedStateAsTheSceneHasIt) {
    database->SetUnlockables({Entry("x")});
    Boot();
    auto& unlockable = Unlockable("Unlockable", "x");
    engine::SceneObject& extra = Object("Extra");
    engine::SceneObject& sign = Object("Sign");
    // The sign starts off and the extra on, the reverse of what inversion would give a locked
    // entry. If either flag were ignored, one of the checks after loading would fail.
    sign.SetActive(false);
    unlockable.SetInvertActivateActions(false);
    unlockable.SetInvertDeactivateActions(false);
    unlockable.SetObjectsToActivate({&extra});
    unlockable.SetObjectsToDeactivate({&sign});
    LoadLevel();
    EXPECT_TRUE(unlockable.GetObject().ActiveSelf());
    EXPECT_TRUE(extra.ActiveSelf());
    EXPECT_FALSE(sign.ActiveSelf());
    // Both objects already have their unlocked state, so the call must leave them as they are.
    unlockable.Unlock();
    EXPECT_TRUE(extra.ActiveSelf());
    EXPECT_FALSE(sign.ActiveSelf());
}

TEST_F(UnlockableSceneTest, LockObjectShowsWhileItsIdIsOpenAndGoesWhenTheSoldIdOpens) {
    // zone: open by default, sells "room"; a second zone sells "hall", already open.
    database->SetUnlockables({Entry("zone", true), Entry("room"), Entry("hall", true)});
    Boot();
    // Both ids have to be set before LoadLevel: the first must be open for the lock to show, and
    // the second is the one whose opening takes it away.
    auto lockObject = [this](std::string name, std::string sold) -> barkeep::UnlockableLockObject& {
        auto& lock = Object(std::move(name)).AddComponent<barkeep::UnlockableLockObject>();
        lock.SetUnlockableId("zone");
        lock.SetLockedUnlockableId(std::move(sold));
        return lock;
    };
    // The two locks share the open id "zone" and differ in the sold id, so any difference after
    // loading comes from the sold one.
    auto& roomZone = lockObject("Room zone", "room");
    auto& hallZone = lockObject("Hall zone", "hall");
    LoadLevel();
    EXPECT_TRUE(roomZone.GetObject().ActiveSelf());
    EXPECT_FALSE(hallZone.GetObject().ActiveSelf()) << "its sold id is open already";
    UnlockableManager::UnlockObject("room");
    EXPECT_FALSE(roomZone.GetObject().ActiveSelf());
}

// A payment zone whose progress the test sets by hand.
class FakeCollector : public engine::Component, public barkeep::IValueCollector {
public:
    // The events are public, so a test can raise them directly without going through a payment.
    engine::Event<> completed;
    int value = 0;
    int needed = 10;
    int initialized = 0;
    // Keeps the flag passed to Initialize, which tells whether the completion event had already
    // been handled before the save.
    bool invokedAtInitialize = false;

    engine::Event<> started, ended;
    engine::Event<int> received, amountChanged;

    engine::Event<>& OnCollectStarted() override { return started; }
    engine::Event<>& OnCollectEnded() override { return ended; }
    engine::Event<int>& OnValueReceived() override { return received; }
    engine::Event<int>& OnCollectAmountChanged() override { return amountChanged; }
    engine::Event<>& OnCollectCompleted() override { return completed; }
    // Stores what it is given and raises nothing, even when v already equals the needed amount.
    // The test raises the completion itself when it wants the replay.
    void Initialize(int v, bool hasInvoked) override {
        value = v;
        invokedAtInitialize = hasInvoked;
        ++initialized;
    }
    int RemainingValue() const override { return needed - value; }
    // Nothing is ever in flight here, so the "including pending" variants return the same as the
    // plain ones: with 4 of 10 paid, both give 6 remaining.
    int PendingValue() const override { return 0; }
    int NeededValue() const override { return needed; }
    int CurrentValue() const override { return value; }
    int RemainingValueIncludingPending() const override { return needed - value; }
    int CurrentValueIncludingPending() const override { return value; }
    bool IsCollectedIncludingPending() const override { return value >= needed; }
    bool IsCollected() const override { return value >= needed; }
    // The value is set before the event, so a listener that asks IsCollected gets true.
    void Complete() {
        value = needed;
        completed.Raise();
    }
};

struct Zone {
    FakeCollector* collector = nullptr;
    barkeep::ResourceCollectorSaveHandler* save = nullptr;
};

class PaymentZoneTest : public UnlockablesTest {
protected:
    // Call before LoadLevel, which is what hands the stored amount to the collector. Calling it
    // again after a restart gives a zone with the same key and sold id, and so the same progress.
    Zone MakeZone() {
        engine::SceneObject& object = Object("Zone");
        Zone zone;
        zone.collector = &object.AddComponent<FakeCollector>();
        // Listed before the handler: only the load orders put the handler first.
        object.AddComponent<barkeep::ResourceCollectorObjectUnlocker>().SetUnlockableId("room");
        zone.save = &object.AddComponent<barkeep::ResourceCollectorSaveHandler>();
        zone.save->SetDatabaseKey("zone-room");
        return zone;
    }
};

TEST_F(PaymentZoneTest, PaidZoneSavesItsProgressAndUnlocksOnceAfterReload) {
    database->SetUnlockables({Entry("room")});
    Boot();
    Zone zone = MakeZone();
    LoadLevel();
    Frames(1);  // the handler joins the save manager's uploads when it starts
    EXPECT_EQ(zone.collector->initialized, 1);
    EXPECT_EQ(zone.collector->value, 0) << "absent key: nothing paid";
    // Set without raising any event, so the 4 in the file shows that the handler reads the
    // collector when the save is made.
    zone.collector->value = 4;
    barkeep::SaveManager::ForceSave();
    EXPECT_NE(Read("levels/level1.json").find("\"collectedAmount\": 4"), std::string::npos);

    // Paid in full (the last coin still in flight) but not yet handled when the game stopped.
    zone.collector->value = 10;
    SaveAndRestart();
    int opened = 0;
    Zone reloaded = MakeZone();
    LoadLevel();
    // Subscribed after loading, so the unlock made during the load is not counted and the counter
    // can stay at 0.
    UnlockableManager::SubscribeToUnlockEvent("room", [&opened] { ++opened; });
    EXPECT_EQ(reloaded.collector->value, 10);
    // The amount was saved in full but completion had not been handled, so the zone comes back
    // with value 10 and the flag still false.
    EXPECT_FALSE(reloaded.collector->invokedAtInitialize);
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("room")) << "unlocked while loading";
    reloaded.collector->completed.Raise();  // the collector's replay on the next frame
    EXPECT_EQ(opened, 0) << "already open: the replay opens nothing again";
    EXPECT_TRUE(reloaded.save->CollectData().collectEventInvoked);
    // No save is forced between the event and this read, so the handler itself must have uploaded
    // the new flag.
    EXPECT_TRUE(barkeep::SaveManager::Download<barkeep::ResourceCollectData>("zone-room").collectEventInvoked)
        << "completion is uploaded at once";
}

TEST_F(PaymentZoneTest, CompletingDuringPlayUnlocksTheSoldId) {
    database->SetUnlockables({Entry("room")});
    Boot();
    Zone zone = MakeZone();
    LoadLevel();
    EXPECT_FALSE(UnlockableManager::IsObjectUnlocked("room"));
    // Fills the value to 10 and raises completion; the unlocker has to open "room" within this
    // call, as no frame is stepped.
    zone.collector->Complete();
    EXPECT_TRUE(UnlockableManager::IsObjectUnlocked("room"));
}

}  // namespace
}  // namespace unlockables_tests
