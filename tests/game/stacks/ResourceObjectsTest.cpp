/*
 * Checks what a pooled resource object shows and carries: the look for its state, the arrow on a
 * dirty glass, its value and its transform after reuse. SetUp loads the two resources and puts the
 * pools on one scene object, and the tests then take objects through the static Get calls. The
 * pools need their templates and the money resource before that object is activated. A glass
 * changes its look through SetState, while a bundle of money keeps the one look built for its
 * kind.
 */
#include "StacksFixture.h"
#include "game/framework/resourceobjects/BarExtensions.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace {

using barkeep::BarResourceObject;
using barkeep::ResourceState;
using stacks_test::ExpectNear;

class ResourceObjectsTest : public stacks_test::StacksTest {
protected:
    barkeep::BarResource* glass = nullptr;
    barkeep::Resource* money = nullptr;

    void SetUp() override {
        glass = assets.Load<barkeep::BarResource>("Glass.json");
        money = assets.Load<barkeep::Resource>("Money.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_TRUE(glass && money);
        engine::SceneObject& pools = world.CreateObject("Pools");
        // Kept inactive until the three pools are configured, so none of them becomes active half
        // set up.
        pools.SetActive(false);
        pools.AddComponent<barkeep::ResourceObjectPool>().Configure(
            engine::TemplateRef(Template("ResourceObject.template.json")), 4, 100);
        pools.AddComponent<barkeep::BarResourceObjectPool>().Configure(
            engine::TemplateRef(Template("BarResourceObject.template.json")), 4, 100);
        // This pool gets no template of its own here, just the resource that its bundles stand
        // for.
        pools.AddComponent<barkeep::MoneyObjectPool>().SetMoneyResource(money);
        pools.SetActive(true);
    }

    // A state without a look counts as not shown, so a false result can mean either a hidden look
    // or none. ActiveSelf reads the look's own flag and ignores inactive parents.
    static bool Shown(const BarResourceObject& o, ResourceState s) {
        engine::SceneObject* look = o.Visual(s);
        return look && look->ActiveSelf();
    }
};

TEST_F(ResourceObjectsTest, AGlassShowsOnlyTheLookOfItsState) {
    BarResourceObject* cup = barkeep::BarResourceObjectPool::Get(glass, ResourceState::Full, glm::vec3(1, 0, 0));
    ASSERT_NE(cup, nullptr);
    ExpectNear(cup->GetTransform().Position(), {1, 0, 0});
    EXPECT_TRUE(Shown(*cup, ResourceState::Full));
    EXPECT_FALSE(Shown(*cup, ResourceState::Empty));

    cup->SetState(ResourceState::Dirty);
    EXPECT_TRUE(Shown(*cup, ResourceState::Dirty));
    EXPECT_FALSE(Shown(*cup, ResourceState::Full));
    EXPECT_FALSE(Shown(*cup, ResourceState::Empty));

    // Any has no look of its own: the dirty look shown before is hidden and nothing replaces it,
    // yet the object still reports Any as its state.
    cup->SetState(ResourceState::Any);
    for (ResourceState s : {ResourceState::Empty, ResourceState::Full, ResourceState::Dirty})
        EXPECT_FALSE(Shown(*cup, s));
    EXPECT_EQ(cup->State(), ResourceState::Any);
    EXPECT_FALSE(cup->IsPickupable());
}

TEST_F(ResourceObjectsTest, TheArrowIsTheDirtyLooksSecondChild) {
    BarResourceObject* cup = barkeep::BarResourceObjectPool::Get(glass, ResourceState::Dirty);
    // Child indices start at 0, so 1 is the second child. Reordering the children of the dirty
    // look in the fixture would switch the wrong object.
    engine::Transform* arrow = cup->Visual(ResourceState::Dirty)->GetTransform().Child(1);
    cup->AppearArrowOnDirtyResource(true);
    EXPECT_TRUE(arrow->Owner().ActiveSelf());
    cup->AppearArrowOnDirtyResource(false);
    EXPECT_FALSE(arrow->Owner().ActiveSelf());

    // The dirty look of this glass has no second child, so asking for the arrow logs an error and
    // the test carries on.
    auto* plain = assets.Load<barkeep::BarResource>("GlassNoArrow.json");
    BarResourceObject* other = barkeep::BarResourceObjectPool::Get(plain, ResourceState::Dirty);
    other->AppearArrowOnDirtyResource(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Visual dont have child object as Arrow"));
    EXPECT_EQ(other->Visual(ResourceState::Full), nullptr);  // no entry for that state: no look
}

TEST_F(ResourceObjectsTest, BarResourceLooksUpByState) {
    EXPECT_EQ(glass->GetIcon(ResourceState::Dirty), "sprites/glass_dirty.png");
    EXPECT_EQ(glass->GetIcon(ResourceState::Any), "");
    EXPECT_EQ(glass->GetPrefab(ResourceState::Any), nullptr);
    EXPECT_EQ(barkeep::BarExtensions::ToBar(money), nullptr);
    // The cast hides the concrete type, so ToBar has to recover it from the object; for plain
    // money it gives null, as checked above.
    EXPECT_EQ(barkeep::BarExtensions::ToBar(static_cast<barkeep::Resource*>(glass)), glass);
}

TEST_F(ResourceObjectsTest, MoneyIsTakenActiveInPlaceWithItsValueAndNotPickupable) {
    engine::SceneObject& table = world.CreateObject("Table");
    barkeep::ResourceObject* bundle = barkeep::MoneyObjectPool::Get(7, {2, 0, 3});
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->GetObject().ActiveInHierarchy());
    ExpectNear(bundle->GetTransform().Position(), {2, 0, 3});
    EXPECT_EQ(bundle->Value(), 7);
    EXPECT_EQ(bundle->Resource(), money);
    EXPECT_FALSE(bundle->IsPickupable());
    ASSERT_EQ(bundle->GetTransform().ChildCount(), 1u);  // the kind's look
    EXPECT_EQ(bundle->GetTransform().Child(0)->Owner().Name(), "Money Look (Clone)");

    // Taken again after use: unparented, upright and at scale 1.
    bundle->GetTransform().SetParent(&table.GetTransform());
    // The parent, scale and rotation are left changed on purpose when the bundle goes back, so the
    // checks after the next Get show that the pool path resets them.
    bundle->GetTransform().SetLocalScale({3, 3, 3});
    bundle->GetTransform().SetLocalEulerAngles({0, 45, 0});
    bundle->ReturnToPool();
    // The same pointer proves reuse; a new instance would pass the transform checks below without
    // any reset.
    EXPECT_EQ(barkeep::MoneyObjectPool::Get(1, {0, 0, 0}), bundle);
    EXPECT_EQ(bundle->GetTransform().Parent(), nullptr);
    ExpectNear(bundle->GetTransform().LocalScale(), {1, 1, 1});
    ExpectNear(bundle->GetTransform().EulerAngles(), {0, 0, 0});
    EXPECT_EQ(bundle->GetTransform().ChildCount(), 1u);  // the look is built once
}

}  // namespace
