/*
 * Checks that a pile of money survives as a compact byte list and comes back without animation.
 * Values go from pooled objects into a stack, the save handler on the same object writes them
 * under the key "pile" when a save is forced, and a later stack with the same key is filled from
 * those bytes. The pool must exist before objects are requested, and the save manager before
 * anything is saved, so SetUp builds both first. The last test covers the other way of filling a
 * stack at start, from configured numbers.
 */
#include <cstdint>
#include <vector>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/SaveFixture.h"
#include "game/framework/carrying/ResourceObjectStackInitializer.h"
#include "game/framework/carrying/ResourceObjectStackValueOnlySaveHandler.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class StackSaveTest : public framework_tests::SaveTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    // Members are constructed in the order they are declared, so the database has to stay above
    // the content object that takes it.
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content content{world, assets};
    barkeep::Resource* money = nullptr;

    void SetUp() override {
        framework_tests::SaveTest::SetUp();
        money = assets.Load<barkeep::Resource>("resources/Money.json");
        ASSERT_NE(money, nullptr);
        engine::SceneObject& pools = world.CreateObject("Pools");
        // The pool stays inactive until its template and key are set, so it wakes up fully
        // configured.
        pools.SetActive(false);
        auto& pool = pools.AddComponent<barkeep::ResourceObjectPool>();
        pool.Configure(engine::TemplateRef(content.LoadTemplate("resources/objects/ResourceObject.template.json")), 4, 100);
        pool.SetKeys({money});
        pools.SetActive(true);
        MakeHandler();
        MakeManager();
    }

    // Can be called again after the first pile is destroyed: the key is the same, so the new
    // handler finds the earlier bytes. The frame at the end lets the handler start, and callers
    // read the restored objects right after it.
    barkeep::SingleColumnResourceStack& MakeSavedStack() {
        engine::SceneObject& o = world.CreateObject("Pile");
        auto& stack = o.AddComponent<barkeep::SingleColumnResourceStack>();
        o.AddComponent<barkeep::ResourceObjectStackValueOnlySaveHandler>().Configure("pile", money, &stack);
        Frames(1);
        return stack;
    }
    // The order of the values is the order of the objects handed to the stack, and the saved bytes
    // follow it.
    std::vector<barkeep::ResourceObject*> Objects(std::initializer_list<int> values) {
        std::vector<barkeep::ResourceObject*> objects;
        for (int v : values) objects.push_back(barkeep::ResourceObjectPool::Get(money, v));
        return objects;
    }
    // Returns false when nothing is stored under the key, which is how an emptied pile shows up.
    static bool Stored(Bytes& out) { return barkeep::SaveManager::TryDownload("pile", out); }
};

TEST_F(StackSaveTest, SavesOneBytePerObjectRemovesTheKeyWhenEmptyAndRestoresInPlace) {
    barkeep::SingleColumnResourceStack& stack = MakeSavedStack();
    stack.InitializeWithObjects(Objects({1, 1, 1}));
    barkeep::SaveManager::ForceSave();
    Bytes bytes;
    ASSERT_TRUE(Stored(bytes));
    EXPECT_EQ(bytes, (Bytes{1, 1, 1}));

    // The first pile is gone before the second is made, so the three objects found there can only
    // come from the saved bytes.
    world.Destroy(stack.GetTransform().Owner());
    Frames(1);
    barkeep::SingleColumnResourceStack& restored = MakeSavedStack();
    ASSERT_EQ(restored.ObjectCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const barkeep::ResourceObject* o = restored.GetObjectList()[static_cast<size_t>(i)].Get();
        EXPECT_EQ(o->Value(), 1);
        EXPECT_EQ(o->Resource(), money);
        // Heights of 0, 0.25 and 0.5 are expected after a single frame, when an object still on
        // its way would be somewhere else.
        EXPECT_NEAR(o->GetTransform().LocalPosition().y, 0.25f * static_cast<float>(i), 1e-5f) << "placed, not travelling";
    }

    // Sending the objects to the pool also takes them off the stack. The next save then finds it
    // empty and drops the key instead of storing an empty list.
    for (barkeep::ResourceObject* o : restored.GetEveryObject()) o->ReturnToPool();
    barkeep::SaveManager::ForceSave();
    EXPECT_FALSE(Stored(bytes));
}

TEST_F(StackSaveTest, AValueAboveAByteIsStoredAs255WithAWarning) {
    barkeep::SingleColumnResourceStack& stack = MakeSavedStack();
    // The three values sit on both sides of the limit: 7 fits, 300 is cut to 255, and 255 itself
    // fits. That is why exactly one warning is expected.
    stack.InitializeWithObjects(Objects({7, 300, 255}));
    barkeep::SaveManager::ForceSave();
    Bytes bytes;
    ASSERT_TRUE(Stored(bytes));
    EXPECT_EQ(bytes, (Bytes{7, 255, 255}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "worth 300 is saved as 255"));
}

TEST_F(StackSaveTest, InitializerFillsItsStackAtStartWithoutTravel) {
    engine::SceneObject& o = world.CreateObject("Start Pile");
    auto& stack = o.AddComponent<barkeep::SingleColumnResourceStack>();
    int received = 0;
    // Subscribed before the initializer runs, so a count of zero means that the filling raised no
    // event, not that the listener came too late.
    stack.ObjectReceived().Subscribe([&](barkeep::ResourceObject*) { ++received; });
    // The 4 is the value of each object and the 3 is how many are made, as the checks below show.
    o.AddComponent<barkeep::ResourceObjectStackInitializer>().Configure(money, 4, 3);
    Frames(1);
    ASSERT_EQ(stack.ObjectCount(), 3);
    EXPECT_EQ(stack.GetObjectList()[2]->Value(), 4);
    EXPECT_EQ(received, 0);
}

}  // namespace
