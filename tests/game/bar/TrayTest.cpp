// The carrier's tray with a plain resource object among its glasses: asked for with state Any,
// the object is either handed over or stays in the tray, never dropped.

#include "BarScene.h"

#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace bar_test {
namespace {

using barkeep::ResourceState;

class TrayTest : public BarSceneTest {
protected:
    barkeep::Resource* money = nullptr;
    TrayTest() { money = assets.Load<barkeep::Resource>("resources/Money.json"); }

    barkeep::ResourceObject* NewMoney() { return barkeep::ResourceObjectPool::Get(money, 1, Away()); }
    static bool InPool(const barkeep::ResourceObject& o) { return !o.GetObject().ActiveSelf() && o.HasPool(); }
};

TEST_F(TrayTest, PlainObjectAskedForAsAGlassStaysInTheTray) {
    ASSERT_NE(money, nullptr);
    CarrierDouble& carrier = MakeCarrier("Player");
    barkeep::BarResourceObject* glassBelow = NewGlass(ResourceState::Dirty);
    barkeep::ResourceObject* coin = NewMoney();
    ASSERT_NE(coin, nullptr);
    carrier.ReceiveResourceObject(glassBelow);
    carrier.ReceiveResourceObject(coin);  // on top of the glass, one column
    Seconds(0.3f);

    // The coin is the topmost match of Any; the glass under it is what a bar caller gets.
    barkeep::BarResourceObject* taken = nullptr;
    EXPECT_TRUE(carrier.TryGetResourceObject(nullptr, ResourceState::Any, taken));
    EXPECT_EQ(taken, glassBelow);
    EXPECT_EQ(carrier.ResourceStack()->ObjectCount(), 1);
    EXPECT_TRUE(carrier.HasResource(money, ResourceState::Any)) << "the coin is still on the tray";

    // Only the coin left: nothing is given and nothing leaves the tray.
    EXPECT_FALSE(carrier.TryGetResourceObject(nullptr, ResourceState::Any, taken));
    EXPECT_EQ(taken, nullptr);
    EXPECT_EQ(carrier.ResourceStack()->ObjectCount(), 1);
    EXPECT_TRUE(coin->GetObject().ActiveSelf());
    if (glassBelow) glassBelow->ReturnToPool();
}

TEST_F(TrayTest, PlainObjectIsHandedOverToCallersThatTakeAnyObject) {
    ASSERT_NE(money, nullptr);
    CarrierDouble& carrier = MakeCarrier("Player");
    barkeep::ResourceObject* coin = NewMoney();
    barkeep::ResourceObject* second = NewMoney();
    carrier.ReceiveResourceObject(coin);
    carrier.ReceiveResourceObject(second);
    Seconds(0.3f);
    barkeep::FakeMultiStack& tray = *carrier.ResourceStack();

    barkeep::ResourceObject* taken = nullptr;
    EXPECT_TRUE(tray.TryGetObject(nullptr, ResourceState::Any, taken));
    EXPECT_EQ(taken, second) << "topmost first";
    EXPECT_EQ(tray.ObjectCount(), 1);

    tray.Test_Give(nullptr, ResourceState::Any);
    EXPECT_EQ(tray.ObjectCount(), 0);
    EXPECT_TRUE(InPool(*coin)) << "the debug give returns a plain object to its pool too";
    taken->ReturnToPool();
}

}  // namespace
}  // namespace bar_test
