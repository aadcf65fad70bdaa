/*
 * Checks how a player's tray takes, holds and gives resource objects, and how a single-stack
 * holder reports its capacity. The fixture builds a carrier over a tray of columns, and glasses
 * from the pools are handed to it and asked back by kind and state. Effects are read from the
 * columns, from recording components that stand in for the arm animation and the alert, and from
 * the log. The pools must exist before a glass is requested, and stats are set while the unit's
 * object is still inactive.
 */
#include <string>
#include <vector>

#include "MovementFixture.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/carrying/ResourceStackHolder.h"
#include "game/framework/carrying/UI_ResourceStackHolderCapacityDisplay.h"
#include "game/framework/stacks/ResourceStacks.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStats.h"

namespace movement_test {

// Records the layer calls a carrier makes.
class RecordingLayerAnimator : public engine::Component, public barkeep::ICharacterLayerAnimator {
public:
    // Only the layer and the direction are kept, in call order. The float argument is ignored, so
    // tests do not depend on it.
    void RaiseUpLayer(int layer, float) override { calls.push_back("up " + std::to_string(layer)); }
    void RaiseDownLayer(int layer, float) override { calls.push_back("down " + std::to_string(layer)); }
    std::vector<std::string> calls;
};

// Remembers the latest visibility and position, not how often it was called. The position starts
// at -1 on each axis, so a display that was never placed cannot pass for one placed at the origin.
class RecordingDisplay : public engine::Component, public barkeep::INotificationDisplay {
public:
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Place(const glm::vec3& p) override { placed = p; }
    bool shown = false;
    glm::vec3 placed{-1.0f};
};


}  // namespace movement_test

namespace {

using barkeep::BarResourceObject;
using barkeep::ResourceState;
using movement_test::RecordingLayerAnimator;

class CarrierTest : public movement_test::MovementTest {
protected:
    barkeep::ResourceCarrierPlayer* carrier = nullptr;
    barkeep::FakeMultiStack* tray = nullptr;
    // MakeCarrier appends here without clearing, so it is meant to be called once per test; after
    // a second call the indexes would still point at the first tray.
    std::vector<barkeep::SingleColumnResourceStack*> columns;
    RecordingLayerAnimator* arms = nullptr;
    engine::SceneObject* platter = nullptr;

    void SetUp() override { MakePools(); }

    // A carrier with `columnCount` columns and a StackCapacity stat of `capacity` (none if < 0).
    void MakeCarrier(int columnCount, int capacity) {
        engine::SceneObject& o = world.CreateObject("Carrier");
        o.SetActive(false);  // stats are set before the unit is created
        auto& unit = o.AddComponent<barkeep::Unit>();
        std::vector<barkeep::TypedStat> stats;
        // A negative capacity leaves the stat list empty, which is how a test gets a unit without
        // the stat.
        if (capacity >= 0)
            stats.push_back({barkeep::UnitStatType::StackCapacity, std::make_shared<barkeep::UnitStatInt>(capacity)});
        unit.SetStatsByType(std::move(stats));
        arms = &o.AddComponent<RecordingLayerAnimator>();
        engine::SceneObject& trayObject = world.CreateObject("Tray", &o.GetTransform());
        std::vector<barkeep::FakeMultiStack::Column*> list;
        for (int i = 0; i < columnCount; ++i) {
            engine::SceneObject& c = world.CreateObject("Column " + std::to_string(i + 1), &trayObject.GetTransform());
            // Columns stand 0.3 apart along x, starting at the tray's origin: 0, 0.3, 0.6.
            c.GetTransform().SetLocalPosition({0.3f * static_cast<float>(i), 0, 0});
            columns.push_back(&c.AddComponent<barkeep::SingleColumnResourceStack>());
            list.push_back(columns.back());
        }
        tray = &trayObject.AddComponent<barkeep::FakeMultiStack>();
        tray->SetColumns(list);
        platter = &world.CreateObject("Platter", &o.GetTransform());
        // The platter starts hidden, so a test that finds it active knows the carrier switched it
        // on.
        platter->SetActive(false);
        carrier = &o.AddComponent<barkeep::ResourceCarrierPlayer>();
        carrier->Configure(tray, &unit, platter);
        carrier->SetTexts("Tray is full!", "Hands are busy!");
        carrier->SetSounds("glass_take", "glass_give");
        // Activation comes last, so the carrier wakes with its tray, unit, platter, texts and
        // sounds already in place.
        o.SetActive(true);
        Frames(1);  // starts
    }
    static std::string Name(const barkeep::ResourceObject* o) { return o ? o->GetObject().Name() : "none"; }
    // Names run from the bottom of the column to the top, so the last entry is the object received
    // most recently.
    std::vector<std::string> ColumnNames(size_t i) const {
        std::vector<std::string> names;
        for (const auto& h : columns[i]->GetObjectList()) names.push_back(Name(h.Get()));
        return names;
    }
    BarResourceObject* Named(ResourceState state, const std::string& name) {
        BarResourceObject* g = Glass(state);
        g->GetObject().SetName(name);
        return g;
    }
};

TEST_F(CarrierTest, TrayFillsEvenlyAndGivesTheTopmostMatchOfTheFullestColumn) {
    MakeCarrier(2, 10);
    // Each object goes to the column holding the fewest, and the first column wins a tie. Here a
    // goes to column 0 and b to column 1; c finds one in each and lands on top of a.
    carrier->ReceiveResourceObject(Named(ResourceState::Dirty, "a"));
    carrier->ReceiveResourceObject(Named(ResourceState::Dirty, "b"));
    carrier->ReceiveResourceObject(Named(ResourceState::Full, "c"));
    EXPECT_EQ(ColumnNames(0), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ColumnNames(1), (std::vector<std::string>{"b"}));
    EXPECT_EQ(carrier->GetObjectCountByResource(glass, ResourceState::Dirty), 2);
    // A null kind together with Any matches everything, so this is the total number carried.
    EXPECT_EQ(carrier->GetObjectCountByResource(nullptr, ResourceState::Any), 3);
    EXPECT_FALSE(carrier->HasResource(money, ResourceState::Any));
    // Gives the received objects time to finish moving to their slots before one is taken out.
    Frames(40);

    BarResourceObject* taken = nullptr;
    // Column 0 holds two and column 1 holds one, so column 0 is searched first. Its top glass c is
    // Full and does not match, so the search goes down to a.
    ASSERT_TRUE(carrier->TryGetResourceObject(glass, ResourceState::Dirty, taken));
    EXPECT_EQ(Name(taken), "a") << "the fullest column is searched first, below the full glass on top";
    EXPECT_EQ(ColumnNames(0), (std::vector<std::string>{"c"}));
    Frames(40);
    // With a gone, c must have dropped from the second slot to the first, which lies at the
    // column's origin.
    movement_test::ExpectNear(columns[0]->GetObjectList()[0]->GetTransform().LocalPosition(), {0, 0, 0});
    EXPECT_FALSE(carrier->TryGetResourceObject(glass, ResourceState::Empty, taken));
    // The variable still pointed at glass a from the earlier take. A failed take must set it to
    // null so that a caller cannot use an old object.
    EXPECT_EQ(taken, nullptr);
}

TEST_F(CarrierTest, ArmsAndPlatterFollowWhetherTheTrayHoldsAnything) {
    MakeCarrier(2, 10);
    EXPECT_FALSE(carrier->HasResource());
    carrier->ReceiveResourceObject(Glass(ResourceState::Full));
    carrier->ReceiveResourceObject(Glass(ResourceState::Full));
    EXPECT_TRUE(platter->ActiveSelf());
    EXPECT_EQ(arms->calls, (std::vector<std::string>{"up 1"})) << "raised once, when the tray stops being empty";

    BarResourceObject* taken = nullptr;
    EXPECT_TRUE(carrier->TryGetResourceObject(nullptr, ResourceState::Any, taken));
    // One glass is still on the tray after the first take, so nothing is lowered yet.
    EXPECT_TRUE(platter->ActiveSelf());
    EXPECT_TRUE(carrier->TryGetResourceObject(nullptr, ResourceState::Any, taken));
    EXPECT_FALSE(platter->ActiveSelf());
    // Asking an empty tray fails without an error but still lowers the arms again, which accounts
    // for the second "down 1" in the list below.
    EXPECT_FALSE(carrier->TryGetResourceObject(nullptr, ResourceState::Any, taken));
    EXPECT_FALSE(platter->ActiveSelf());
    EXPECT_EQ(arms->calls, (std::vector<std::string>{"up 1", "down 1", "down 1"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CarrierTest, FullTrayRefusesThroughCanReceiveAndShowsTheFullText) {
    // The limit of 3 applies to the whole tray and not to each column; two columns end up holding
    // two and one.
    MakeCarrier(2, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(carrier->CapacityIsFull());
        ASSERT_TRUE(carrier->CanReceiveResource());
        carrier->ReceiveResourceObject(Glass(ResourceState::Full));
    }
    EXPECT_TRUE(carrier->CapacityIsFull());
    // CapacityIsFull has just returned true and stayed silent. The text appears only when
    // CanReceiveResource refuses, so code that merely wants to know should ask the former.
    EXPECT_FALSE(log.Contains("carrier warning"));
    EXPECT_FALSE(carrier->CanReceiveResource());
    EXPECT_TRUE(log.Contains("carrier warning: Tray is full!"));
    carrier->ActionOnHandsNotFree();
    EXPECT_TRUE(log.Contains("carrier warning: Hands are busy!"));
}

TEST_F(CarrierTest, CapacityWithoutTheStatIsZeroAndReportedOnce) {
    MakeCarrier(1, -1);
    // Both this call and the next one need the missing stat, yet only one error may be logged.
    // With a capacity of 0, an empty tray already counts as full.
    EXPECT_EQ(carrier->Capacity(), 0);
    EXPECT_TRUE(carrier->CapacityIsFull());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("capacity"));
}

TEST_F(CarrierTest, AConcreteStateAskedOfAPlainObjectIsAConfigurationError) {
    MakeCarrier(1, 10);
    // This object comes from the plain pool and has no state. Any accepts it, while Full cannot be
    // answered for it, so the query returns false and logs an error.
    carrier->ReceiveResourceObject(barkeep::ResourceObjectPool::Get(money, 5));
    EXPECT_TRUE(carrier->HasResource(money, ResourceState::Any));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "plain resource object"));
    EXPECT_FALSE(carrier->HasResource(money, ResourceState::Full));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "plain resource object"));
}

TEST_F(CarrierTest, PlayerSoundsGoThroughTheAudioManager) {
    MakeCarrier(1, 10);
    carrier->ReceiveResourceObject(Glass(ResourceState::Full));
    // Without an audio manager the carrier still takes the glass and only logs a warning.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AudioManager has not yet been initialized"));

    auto clips = std::make_shared<barkeep::AudioClipDatabase>();
    clips->SetEntries({{.Key = "glass_take"}, {.Key = "glass_give"}});
    engine::SceneObject& audio = world.CreateObject("Audio");
    // Kept inactive until Setup has supplied the clips, so the manager does not wake without them.
    audio.SetActive(false);
    auto& manager = audio.AddComponent<barkeep::AudioManager>();
    manager.Setup(clips.get(), nullptr, nullptr, nullptr);
    audio.SetActive(true);
    std::vector<std::string> played;
    manager.Played().Subscribe([&](const std::string& id) { played.push_back(id); });
    BarResourceObject* taken = nullptr;
    carrier->TryGetResourceObject(glass, ResourceState::Dirty, taken);  // nothing given: no sound
    carrier->TryGetResourceObject(glass, ResourceState::Full, taken);
    carrier->ReceiveResourceObject(Glass(ResourceState::Full));
    // The first glass was received before the manager existed, so its sound is missing here. What
    // remains is the successful take, which plays the give sound, and then the new glass, which
    // plays the take sound.
    EXPECT_EQ(played, (std::vector<std::string>{"glass_give", "glass_take"}));
}

TEST_F(CarrierTest, StackHolderTracksCapacityAndItsAlertFollowsTheTop) {
    engine::SceneObject& o = world.CreateObject("Pile");
    o.SetActive(false);
    auto& unit = o.AddComponent<barkeep::Unit>();
    // The test keeps its own pointer to the stat so that it can raise the capacity later without
    // going through the unit.
    auto capacity = std::make_shared<barkeep::UnitStatInt>(2);
    unit.SetStatsByType({{barkeep::UnitStatType::StackCapacity, capacity}});
    auto& stack = o.AddComponent<barkeep::SingleColumnResourceStack>();
    auto& holder = o.AddComponent<barkeep::ResourceStackHolder>();
    holder.Configure(&unit, &stack, true);
    auto& display = world.CreateObject("Alert").AddComponent<movement_test::RecordingDisplay>();
    auto& alert = o.AddComponent<barkeep::UI_ResourceStackHolderCapacityDisplay>();
    alert.Configure(&display, &holder, {0, 0.5f, 0});
    o.SetActive(true);
    int reached = 0, counted = 0;
    holder.CapacityReachedChanged.Subscribe([&] { ++reached; });
    holder.ObjectCountChanged.Subscribe([&] { ++counted; });
    Frames(1);

    EXPECT_FALSE(holder.CanReceiveType(glass)) << "one-kind mode: an empty stack takes nothing";
    // ReceiveObject does not ask CanReceiveType, so it can put the first object on an empty
    // one-kind stack. That object then decides which kind is accepted.
    holder.ReceiveObject(Glass(ResourceState::Full));
    EXPECT_TRUE(holder.CanReceiveType(glass));
    EXPECT_FALSE(holder.CanReceiveType(money));
    holder.ReceiveObject(Glass(ResourceState::Full));
    EXPECT_TRUE(holder.IsMaxCapacity());
    EXPECT_FALSE(holder.CanReceiveType(glass));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(counted, 2);
    EXPECT_TRUE(display.shown);
    // The pile stands at the origin and the alert offset is 0.5, so the slot of the second glass
    // lies 0.25 up.
    movement_test::ExpectNear(display.placed, {0, 0.75f, 0});  // offset + the top slot's height

    // Two glasses in a capacity of 3 are no longer full. CapacityReachedChanged fires on leaving
    // the full state as well as on reaching it, and ObjectCountChanged fires too although the
    // count stays 2. Subscribers should read the current state and not count the events.
    capacity->BaseValue.SetValue(3);  // the stat change alone runs the check
    EXPECT_FALSE(holder.IsMaxCapacity());
    EXPECT_FALSE(display.shown);
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(counted, 3);

    ASSERT_NE(holder.GetObject(glass), nullptr);
    holder.ClearStack();
    EXPECT_EQ(holder.ObjectCount(), 0);
}

}  // namespace
