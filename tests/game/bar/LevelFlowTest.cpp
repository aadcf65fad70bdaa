// The first level's bar (a fixture copy of its first version), played by a scripted carrier: glasses flow from
// the spawner to the beer machine to the tables, and the tables' request bars and seats follow.

#include "BarScene.h"

#include <fstream>
#include <sstream>

#include "engine/serialize/LoadReport.h"

namespace bar_test {
namespace {

using barkeep::ResourceState;
using States = barkeep::SeatBase::SeatStates;

class LevelFlowTest : public BarSceneTest {
protected:
    LevelFlowTest() {
        // The level brings its own bar manager.
        world.DestroyImmediate(manager->GetObject());
        manager = nullptr;
    }

    template <class T>
    T* Find(const std::string& objectName) {
        engine::SceneObject* o = world.FindObjectByName(objectName);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Walks the carrier to a zone and waits there.
    void StandIn(CarrierDouble& carrier, const glm::vec3& zone, float seconds) {
        MoveTo(carrier, zone);
        Seconds(seconds);
    }
};

TEST_F(LevelFlowTest, GlassesFlowFromSpawnerToMachineToTable) {
    // The bar as first authored for level 1 (the level itself has since gained customers and an
    // autoplay player, which would take the seats this script hands out).
    std::ifstream file(BARKEEP_SOURCE_DIR "/tests/game/bar/fixtures/BarLevel.scene.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::LoadReport report = content.LoadSceneText(text.str(), "BarLevel.scene.json", world.ActiveSceneSlot());
    ASSERT_TRUE(report.Ok());
    manager = barkeep::BarManager::Instance();
    ASSERT_NE(manager, nullptr);
    Steps(1);
    ASSERT_EQ(manager->Tables().size(), 2u);
    ASSERT_EQ(manager->ResourceConverters().size(), 1u);
    ASSERT_EQ(manager->ResourceSpawners().size(), 1u);
    EXPECT_TRUE(manager->ResourceConverterAndSpawnerExistsForThisResource(glass)) << "customers may order it";

    barkeep::TableBase* table = manager->Tables()[0].Get();
    ASSERT_EQ(table->Seats().size(), 2u);
    barkeep::SeatBase* seat1 = table->Seats()[0].Get();
    barkeep::SeatBase* seat2 = table->Seats()[1].Get();
    for (barkeep::SeatBase* s : {seat1, seat2}) EXPECT_EQ(s->SeatState(), States::Available);

    // Two customers are given seats and order.
    CustomerDouble& a = MakeCustomer("A");
    CustomerDouble& b = MakeCustomer("B");
    for (CustomerDouble* c : {&a, &b}) {
        barkeep::SeatBase* seat = manager->GetAvailableSeatForCustomer();
        ASSERT_NE(seat, nullptr);
        c->GiveSeatToCustomer(seat);
        EXPECT_EQ(seat->SeatState(), States::ReceivingCustomer);
        seat->FinishReceivingCustomer();
        seat->ReceiveDrinkRequest(glass);
    }
    EXPECT_EQ(seat1->Customer(), &a);
    EXPECT_EQ(seat2->Customer(), &b);
    barkeep::RequestBarForTable* bar = table->RequestBar();
    EXPECT_TRUE(bar->BarShown());
    EXPECT_EQ(bar->Item(glass)->CountText(), "x2");
    EXPECT_EQ(manager->GetAvailableSeatForCustomer(), manager->Tables()[1]->Seats()[0].Get());

    CarrierDouble& player = MakeCarrier("Player", 4);
    Seconds(6.0f);  // the spawner fills its shelf: 0.5 s delay, then one glass every 0.8 s
    auto* spawner = manager->ResourceSpawners()[0].Get();
    EXPECT_EQ(spawner->Giver()->ObjectCount(), 6);

    StandIn(player, spawner->ResourceGivePoint(), 2.0f);
    EXPECT_EQ(player.GetObjectCountByResource(glass, ResourceState::Empty), 4) << "up to the tray's capacity";
    EXPECT_GE(player.maxCapacityCalls, 1);

    barkeep::ResourceConverter* machine = manager->ResourceConverters()[0].Get();
    StandIn(player, machine->ResourceReceivePoint(), 1.5f);
    EXPECT_EQ(player.ResourceStack()->ObjectCount(), 0) << "all four glasses went into the machine";
    Seconds(6.0f);  // two conversions of 0.3 + 0.4 + 0.2 + 1.5 s
    EXPECT_GE(machine->Giver()->ObjectCount(), 2);

    StandIn(player, machine->ResourceGivePoint(), 0.8f);
    EXPECT_GE(player.GetObjectCountByResource(glass, ResourceState::Full), 2);

    StandIn(player, table->TriggerPoint() + glm::vec3(0, 0.5f, 0), 1.0f);
    EXPECT_FALSE(seat1->NeedsResource);
    EXPECT_FALSE(seat2->NeedsResource);
    EXPECT_FALSE(bar->BarShown()) << "every request served";
    Seconds(1.0f);
    EXPECT_EQ(a.drinkingStarts, 1);
    EXPECT_EQ(b.drinkingStarts, 1);

    // A finishes and leaves its glass; the table hands it to the player.
    seat1->MakeDirtyAndReturnResourceToTable();
    seat1->EjectCustomer();
    EXPECT_EQ(seat1->SeatState(), States::Dirty);
    EXPECT_FLOAT_EQ(table->GetNeedabilityScoreForCleanUp(), 0.5f);
    Seconds(1.5f);
    EXPECT_EQ(seat1->SeatState(), States::Available);
    EXPECT_TRUE(seat1->IsAvailable());
    EXPECT_EQ(player.GetObjectCountByResource(glass, ResourceState::Dirty), 1);
}

}  // namespace
}  // namespace bar_test
