/*
 * Checks how pooled objects are handed out, taken back and destroyed, with one pool per component
 * type and with pools keyed by a resource. The helpers put a pool component on a scene object, and
 * the tests then take instances through static Get calls, so the pool has to be active in the
 * world before the first Get. Objects go back through ReturnToPool, and comparing pointers tells a
 * reused instance from a new one. The last test covers the list pool, which is reached through
 * static calls and needs no pool component.
 */
#include <vector>

#include "StacksFixture.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/pools/GlobalObjectPool.h"
#include "game/framework/pools/ListPool.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace stacks_test {

// Counts the calls to Create and Destroy, so a test can tell that reuse did not run Create a
// second time and that an instance over the maximum was destroyed.
class TestPooledObject : public barkeep::PooledObject {
public:
    void Create() override { ++created; }
    void Destroy() override { ++destroyed; }
    int created = 0;
    int destroyed = 0;
};

class TestPool : public barkeep::GlobalObjectPool<TestPooledObject> {};

BARKEEP_REGISTER_CLASS(TestPooledObject, barkeep::PooledObject) {}

}  // namespace stacks_test

namespace {

using stacks_test::TestPooledObject;
using stacks_test::TestPool;
using Pool = barkeep::GlobalObjectPool<TestPooledObject>;

class PoolsTest : public stacks_test::StacksTest {
protected:
    TestPool& MakePool(int maxSize) {
        engine::SceneObject& o = world.CreateObject("Pools");
        // The object stays inactive while the pool is added and configured, so the template and
        // the maximum are in place before the component first becomes active.
        o.SetActive(false);
        auto& pool = o.AddComponent<TestPool>();
        pool.Configure(engine::TemplateRef(Template("TestPooled.template.json")), 4, maxSize);
        o.SetActive(true);
        return pool;
    }
    // A resource-object pool keyed by money, made as a scene load makes it.
    barkeep::ResourceObjectPool& MakeMoneyPool(barkeep::Resource* money) {
        engine::SceneObject& o = world.CreateObject("Resource Pools");
        o.SetActive(false);
        auto& pool = o.AddComponent<barkeep::ResourceObjectPool>();
        pool.Configure(engine::TemplateRef(Template("ResourceObject.template.json")), 4, 10);
        // The keys must be set before the object is activated, because that is when the pool makes
        // the pools for the keys it knows.
        pool.SetKeys({money});
        o.SetActive(true);
        return pool;
    }
};

TEST_F(PoolsTest, ReusesTheMostRecentlyReleasedInstanceAndDestroysBeyondItsMaximum) {
    TestPool& pool = MakePool(2);
    TestPooledObject* a = Pool::Get();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetObject().ActiveInHierarchy());
    EXPECT_EQ(a->created, 1);
    // Nothing has been released yet, so b and c have to be new instances.
    TestPooledObject* b = Pool::Get();
    TestPooledObject* c = Pool::Get();
    ASSERT_TRUE(b && c && a != b && b != c);

    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_FALSE(a->GetObject().ActiveSelf());
    c->ReturnToPool();  // a third free instance is over the maximum of 2
    EXPECT_EQ(c->destroyed, 1);
    // Destruction is deferred: c is marked as pending but can still be read in this frame.
    EXPECT_TRUE(c->GetObject().IsDestroyPending());
    EXPECT_EQ(pool.Pool()->CountInactive(), 2u);

    EXPECT_EQ(Pool::Get(), b);  // most recently released first
    EXPECT_EQ(Pool::Get(), a);
    // Three instances were made in total. The count stays at 3 with a and b in use, so c is still
    // included although it was destroyed.
    EXPECT_EQ(pool.Pool()->CountAll(), 3u);
    EXPECT_EQ(b->created, 1);  // reuse does not create again
}

TEST_F(PoolsTest, FreeInstancesDestroyedBehindThePoolsBackAreNotHandedOut) {
    MakePool(10);
    TestPooledObject* a = Pool::Get();
    TestPooledObject* b = Pool::Get();
    a->ReturnToPool();
    b->ReturnToPool();
    world.Destroy(b->GetObject());  // pending: still readable this frame, but never handed out
    // b was released last and would be next in line, so the pool has to skip it to reach a.
    EXPECT_EQ(Pool::Get(), a);
    a->ReturnToPool();
    world.Destroy(a->GetObject());
    Frames(1);
    // The frame has carried out the pending destruction, so both stored instances are gone and the
    // pool must create a new one. The pointer a must not be used from here on.
    TestPooledObject* fresh = Pool::Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->created, 1);
    EXPECT_TRUE(fresh->GetObject().ActiveInHierarchy());
}

TEST_F(PoolsTest, ADoubleReleaseIsReportedAndIgnored) {
    TestPool& pool = MakePool(10);
    TestPooledObject* a = Pool::Get();
    a->ReturnToPool();
    a->ReturnToPool();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "released twice"));
    EXPECT_EQ(pool.Pool()->CountInactive(), 1u);
    // Had the second release stored a again, both of these calls would return it and two users
    // would share one object.
    EXPECT_EQ(Pool::Get(), a);
    EXPECT_NE(Pool::Get(), a);
}

TEST_F(PoolsTest, WithoutARegisteredPoolOrTemplateNothingIsHandedOut) {
    EXPECT_EQ(Pool::Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no pool of this type"));
    // A registered pool without a template also gives null, but with a different message, which
    // tells the two setup mistakes apart.
    world.CreateObject("Pools").AddComponent<TestPool>();  // no template configured
    EXPECT_EQ(Pool::Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template"));
}

TEST_F(PoolsTest, AKeyedPoolWarnsOnceForAKeyItWasNotGivenAndServesIt) {
    auto* money = assets.Load<barkeep::Resource>("Money.json");
    ASSERT_NE(money, nullptr);
    engine::SceneObject& o = world.CreateObject("Resource Pools");
    o.SetActive(false);
    auto& pool = o.AddComponent<barkeep::ResourceObjectPool>();
    pool.Configure(engine::TemplateRef(Template("ResourceObject.template.json")), 4, 10);
    o.SetActive(true);

    barkeep::ResourceObject* first = barkeep::ResourceObjectPool::Get(money, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Value(), 3);
    EXPECT_EQ(first->Resource(), money);
    // The first Get warned and created the pool for money. This one finds that pool, so the
    // warning count stays at 1.
    barkeep::ResourceObjectPool::Get(money, 4);
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Object pool named Resource Pools did not contain key Money "
                                                        "and caused on-demand creation"));
}

TEST_F(PoolsTest, AKeyedPoolMakesThePoolsOfItsKeysAtCreation) {
    auto* money = assets.Load<barkeep::Resource>("Money.json");
    auto& pool = MakeMoneyPool(money);
    // Checked before the first Get, so the pool for money cannot come from on-demand creation.
    EXPECT_TRUE(pool.HasPoolFor(money));
    ASSERT_NE(barkeep::ResourceObjectPool::Get(money, 1), nullptr);
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Warning), 0u);
}

// Going back to the pool stops everything the tween system moves on the object: its travel
// (no completion for it fires later), tweens on its children and tweens linked to its components.
TEST_F(PoolsTest, ReturningAnObjectMidTravelKillsItsTweens) {
    auto* money = assets.Load<barkeep::Resource>("Money.json");
    MakeMoneyPool(money);

    auto& column = world.CreateObject("Column").AddComponent<barkeep::SingleColumnResourceStack>();
    column.SetReceiveAnimationSettings(Travel(barkeep::TravelType::Move, 0.5f, 0.5f));
    int completed = 0;
    column.ObjectReceiveCompleted().Subscribe([&](barkeep::ResourceObject*) { ++completed; });

    barkeep::ResourceObject* glass = barkeep::ResourceObjectPool::Get(money, 1, {0, 0, 4});
    ASSERT_NE(glass, nullptr);
    column.ReceiveObject(glass);
    engine::SceneObject& child = world.CreateObject("label", &glass->GetTransform());
    tweens->LocalMove(child, {0, 3, 0}, 1.0f);
    float linked = 0.0f;
    tweens->To([&] { return linked; }, [&](float v) { linked = v; }, 1.0f, 1.0f).SetTarget(glass->Id());
    // Fifteen frames are a quarter of a second, half of the 0.5 second travel, so the three tweens
    // are still running.
    Frames(15);  // mid-way
    ASSERT_TRUE(tweens->IsTweening(glass->GetObject().Id()));
    const float linkedAtReturn = linked;
    const glm::vec3 childAtReturn = child.GetTransform().LocalPosition();

    column.GetObject();  // its user gives it up and returns it
    glass->ReturnToPool();
    EXPECT_FALSE(tweens->IsTweening(glass->GetObject().Id()));
    // Zero in the whole system means the travel, the child's move and the linked value tween are
    // all gone, not just the one on the object itself.
    EXPECT_EQ(tweens->ActiveTweenCount(), 0u);
    EXPECT_FALSE(glass->AnimationHandler().IsAnimating());

    barkeep::ResourceObject* again = barkeep::ResourceObjectPool::Get(money, 1, {7, 0, 7});
    ASSERT_EQ(again, glass);
    // One second is longer than what was left of the three tweens (0.25 s of the travel, 0.75 s of
    // the others), so a survivor would have moved the reused object, its child or the linked value
    // by now.
    Frames(60);
    stacks_test::ExpectNear(again->GetTransform().Position(), {7, 0, 7});
    EXPECT_EQ(child.GetTransform().LocalPosition(), childAtReturn);
    EXPECT_EQ(linked, linkedAtReturn);
    EXPECT_EQ(completed, 0);
}

TEST_F(PoolsTest, ListPoolHandsBackClearedListsWithTheirCapacity) {
    auto list = barkeep::ListPool::Get<int>(std::vector<int>{1, 2, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    list.reserve(100);
    // The store is static and may already hold lists, so the check compares with this count
    // instead of expecting exactly one.
    const size_t before = barkeep::GenericListPool<int>::StoredCount();
    // The list is moved in, so its storage goes to the pool; that is how the capacity of 100 can
    // come back with the next Get.
    barkeep::ListPool::Release(std::move(list));
    EXPECT_EQ(barkeep::GenericListPool<int>::StoredCount(), before + 1);
    auto again = barkeep::ListPool::Get<int>();
    EXPECT_TRUE(again.empty());
    EXPECT_GE(again.capacity(), 100u);
}

}  // namespace
