// The scene objects loader: every loadable once, by load order, ties in listing order, inactive
// objects included, before the components above its order are created; a throwing loadable
// ends the pass.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/framework/boot/ILoadable.h"
#include "game/framework/boot/SceneObjectsLoader.h"
#include "support/TestWorld.h"

namespace levels_tests {
namespace {

// Creates loadables, observers and one SceneObjectsLoader in a single batch, then checks which
// loadables ran, in what order and at what point of the creation. TestLoadable appends its label
// to this static list, and LaterComponent notes its size. The list is shared by the tests, so a
// test clears it first. The helpers only queue deferred objects in roots; nothing is created until
// Run adds the loader and hands over the batch.
std::vector<std::string>& Loaded() {
    static std::vector<std::string> loaded;
    return loaded;
}

class TestLoadable : public engine::Component, public barkeep::ILoadable {
public:
    std::string label;
    int order = 0;
    bool throws = false;
    int LoadOrder() const override { return order; }
    void Load() override {
        // Recorded before the throw, so a loadable that fails still appears in the list.
        Loaded().push_back(label);
        if (throws) throw std::runtime_error("broken save of " + label);
    }
};

// Notes how many loadables had loaded when it was created.
class LaterComponent : public engine::Component {
public:
    // The world reads the order when the component is added.
    explicit LaterComponent(int executionOrder) : order(executionOrder) {}
    const int order;
    size_t loadedAtCreate = 0;
    int ExecutionOrder() const override { return order; }
    void OnCreate() override { loadedAtCreate = Loaded().size(); }
};

class SceneObjectsLoaderTest : public testing_support::WorldTest {
protected:
    std::vector<engine::SceneObject*> roots;

    TestLoadable& Loadable(std::string label, int order, bool active = true) {
        engine::SceneObject& object = world.CreateObjectDeferred(label, nullptr, world.ActiveSceneSlot());
        // Set before the batch runs, so the loader meets the object already inactive.
        object.SetActive(active);
        auto& loadable = object.AddComponent<TestLoadable>();
        // Moved only now, because the object's name above was made from the same string.
        loadable.label = std::move(label);
        loadable.order = order;
        roots.push_back(&object);
        return loadable;
    }
    LaterComponent& Later(int order) {
        engine::SceneObject& object = world.CreateObjectDeferred("Later", nullptr, world.ActiveSceneSlot());
        auto& later = object.AddComponent<LaterComponent>(order);
        roots.insert(roots.begin(), &object);  // listed first: only its order puts it after the loader
        return later;
    }
    void Run() {
        engine::SceneObject& loader = world.CreateObjectDeferred("Loader", nullptr, world.ActiveSceneSlot());
        loader.AddComponent<barkeep::SceneObjectsLoader>();
        // The loader is listed last, so its place in the creation comes from its execution order
        // and not from its position.
        roots.push_back(&loader);
        world.RunCreationBatch(roots);
    }
};

TEST_F(SceneObjectsLoaderTest, LoadsByOrderWithTiesInListingOrderBeforeLaterComponents) {
    Loaded().clear();
    Loadable("collector", barkeep::ILoadable::COLLECTOR_SAVE_HANDLER);
    Loadable("unlockable A", barkeep::ILoadable::UNLOCKBLE_OBJECT);
    Loadable("camera attention", barkeep::ILoadable::AFTER_UNLOCKABLE_OBJECT);
    Loadable("unlockable B (inactive)", barkeep::ILoadable::UNLOCKBLE_OBJECT, false);
    Loadable("upgradable", barkeep::ILoadable::UPGRADABLE_OBJECT);
    Loadable("unlocker", barkeep::ILoadable::COLLECTOR_OBJECT_UNLOCKER);
    // The two orders lie on either side of the loader's: the component at -266 sees 0 loaded, the
    // one at -264 sees all 6.
    LaterComponent& before = Later(-266);
    LaterComponent& after = Later(-264);
    Run();

    // The two unlockables share an order and keep their listing order, while "camera attention",
    // listed between them, comes after both.
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"unlockable A", "unlockable B (inactive)", "camera attention",
                                                  "collector", "upgradable", "unlocker"}));
    EXPECT_EQ(before.loadedAtCreate, 0u);
    EXPECT_EQ(after.loadedAtCreate, 6u);
    Frames(2);
    EXPECT_EQ(Loaded().size(), 6u);  // once only
}

TEST_F(SceneObjectsLoaderTest, AThrowingLoadableStopsTheLoadablesAfterIt) {
    Loaded().clear();
    Loadable("first", 0);
    // Order 5 puts the failure between a loadable that has run and one that must not.
    Loadable("broken", 5).throws = true;
    Loadable("skipped", 10);
    Run();

    EXPECT_EQ(Loaded(), (std::vector<std::string>{"first", "broken"}));
    // The exception does not leave Run; its text ends up in the log as an error.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken save of broken"));
}

}  // namespace
}  // namespace levels_tests
