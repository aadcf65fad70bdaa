/*
 * Runs the dishwasher and trash bin templates from the game's content, so that it is their own
 * wiring which is tested. In the longer test a dirty glass goes from a carrier's tray into the
 * dishwasher, money appears on the dishwasher's pile, and the same player then walks to the pile
 * and is credited. Amounts are read from the template, so changing the price there does not break
 * the test.
 */
#include <string>

#include "PickupFixture.h"
#include "engine/serialize/Instantiate.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/bar/cleanup/TrashBinOpenClose.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/carrying/ResourceCarrierBase.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/pickup/CollectableResourceObjectStack.h"

namespace {

// Leaves the reactions of a carrier empty, so the tray logic of the base class runs without any
// player feedback.
class ContentCarrier : public barkeep::ResourceCarrierBase {
public:
    void ActionOnMaxCapacity() override {}
    void ActionOnHandsNotFree() override {}
    void ActionOnExitTrigger() override {}
};

// The game's own station templates, with the pools of the fixture.
class CleanupContentTest : public pickup_test::PickupTest {
protected:
    // A second database rooted in the game's content folder, next to the fixture's own. It is
    // declared before gameContent because that is constructed from it.
    engine::AssetDatabase gameAssets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content gameContent{world, gameAssets};

    engine::SceneObject& Load(const std::string& path) {
        engine::LoadReport report;
        engine::Template* templ = gameContent.LoadTemplate(path, &report);
        EXPECT_TRUE(report.Ok()) << path;
        EXPECT_NE(templ, nullptr);
        engine::SceneObject* copy = templ ? engine::Instantiate(*templ) : nullptr;
        // The function returns a reference, so it cannot hand back null, and a fatal ASSERT works
        // only in functions returning void. Throwing ends the test after the EXPECT lines have
        // recorded what failed.
        if (!copy) throw std::runtime_error("no copy of " + path);
        return *copy;
    }
};

TEST_F(CleanupContentTest, AWashedGlassFromTheDishwasherTemplatePaysMoneyThePlayerPicksUp) {
    engine::SceneObject& washer = Load("bar/cleanup/Dishwasher.template.json");
    auto* dishwasher = washer.GetComponent<barkeep::DishWasher>();
    ASSERT_NE(dishwasher, nullptr);
    ASSERT_NE(dishwasher->MoneyStack(), nullptr);
    const int perGlass = dishwasher->MoneyCountForPerDirtyResource();
    // With a price of zero the later comparisons would hold even if no money were ever paid.
    EXPECT_GT(perGlass, 0);

    engine::SceneObject& player = Character("Player");
    engine::SceneObject& column = world.CreateObject("Column", &player.GetTransform());
    auto& stack = column.AddComponent<barkeep::SingleColumnResourceStack>();
    auto& tray = player.AddComponent<barkeep::FakeMultiStack>();
    // Built from the inside out: the column is given to the tray, the tray to the carrier, and
    // only then is a glass put on it.
    tray.SetColumns({&stack});
    auto& carrier = player.AddComponent<ContentCarrier>();
    carrier.Configure(&tray, nullptr, nullptr);
    carrier.SetCanInteract(true);
    carrier.ReceiveResourceObject(barkeep::BarResourceObjectPool::Get(glass, barkeep::ResourceState::Dirty));
    auto& picker = player.AddComponent<barkeep::CollectableResourceObjectPicker>();
    picker.SetPickedObjectsParent(&player.GetTransform());

    // One step at the starting place lets the new components start before the player enters the
    // trigger.
    Steps(1);
    player.GetTransform().SetPosition(dishwasher->TriggerPoint());
    Steps(100);  // two seconds at the dishwasher
    EXPECT_FALSE(carrier.HasResource());
    EXPECT_EQ(dishwasher->MoneyStack()->ObjectCount(), perGlass);
    // The player already has a picker here, yet nothing is credited: standing at the trigger point
    // does not reach the zone of the money pile.
    EXPECT_EQ(money->Amount(), 0);

    auto* pileZone = washer.GetComponentInChildren<barkeep::CollectableResourceObjectStack>();
    ASSERT_NE(pileZone, nullptr);
    player.GetTransform().SetPosition(pileZone->GetTransform().Position() + glm::vec3(0, 0.5f, 0));
    Steps(2);
    // The amount equals the number of objects, so each one on the pile is worth 1.
    EXPECT_EQ(money->Amount(), perGlass);
    EXPECT_EQ(dishwasher->MoneyStack()->ObjectCount(), 0);
}

TEST_F(CleanupContentTest, TheTrashBinTemplateHasALidOnItsBin) {
    engine::SceneObject& bin = Load("bar/cleanup/TrashBin.template.json");
    auto* trash = bin.GetComponent<barkeep::TrashBin>();
    auto* lid = bin.GetComponent<barkeep::TrashBinOpenClose>();
    ASSERT_TRUE(trash && lid);
    // Opens the lid with no carrier near, and the state changes at once, before any step has run.
    lid->OpenManual();
    EXPECT_TRUE(lid->Opened());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "TrashBinOpenClose"));
}

}  // namespace
