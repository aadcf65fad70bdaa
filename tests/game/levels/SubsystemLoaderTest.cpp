// Database subsystem loaders: download once at creation, before any component of a higher order
// is created; upload before every save; a change marks the save manager dirty.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Asset.h"
#include "game/framework/boot/DatabaseSubsystemsLoaders.h"
#include "game/framework/boot/IDatabaseSubsystem.h"
#include "LevelsFixture.h"

namespace levels_tests {
namespace {

class CounterSubsystem : public engine::Asset, public barkeep::IDatabaseSubsystem {
public:
    int value = 0;
    int downloads = 0;
    int uploads = 0;

    engine::Event<>& Updated() override { return updated; }
    void Download() override {
        ++downloads;
        barkeep::SaveManager::TryDownload("counter", value, 0);
    }
    void Upload() override {
        ++uploads;
        barkeep::SaveManager::Upload("counter", value, 0);
    }
    void Change(int v) {
        value = v;
        updated.Raise();
    }
    engine::Event<> updated;
};

// Records whether the subsystem had downloaded when this was created.
class Observer : public engine::Component {
public:
    // The world reads the order when the component is added.
    Observer(int executionOrder, const CounterSubsystem* observed) : order(executionOrder), subsystem(observed) {}
    const int order;
    const CounterSubsystem* subsystem;
    int downloadsAtCreate = -1;
    int ExecutionOrder() const override { return order; }
    void OnCreate() override { downloadsAtCreate = subsystem->downloads; }
};

class NotASubsystem : public engine::Asset {};

class SubsystemLoaderTest : public SavesTest {
protected:
    std::unique_ptr<CounterSubsystem> counter = std::make_unique<CounterSubsystem>();
    std::unique_ptr<NotASubsystem> stranger = std::make_unique<NotASubsystem>();

    void SetUp() override {
        SavesTest::SetUp();
        counter->SetIdentity("Counter", "test/Counter.json");
        stranger->SetIdentity("Stranger", "test/Stranger.json");
        Write("shared.json", R"({"counter": 7})");
        KeepSaves();
    }
};

TEST_F(SubsystemLoaderTest, DownloadsBeforeHigherOrdersAndUploadsBeforeEverySave) {
    MakeSaves(/*autoSave=*/true);
    engine::SceneObject& object = world.CreateObjectDeferred("Level", nullptr, world.ActiveSceneSlot());
    auto& early = object.AddComponent<Observer>(-286, counter.get());
    auto& late = object.AddComponent<Observer>(-284, counter.get());
    auto& loader = object.AddComponent<barkeep::SceneDatabaseSubsystemsLoader>();
    loader.SetSubsystemObjects({counter.get(), stranger.get()});
    world.RunCreationBatch({&object});

    EXPECT_EQ(early.downloadsAtCreate, 0);
    EXPECT_EQ(late.downloadsAtCreate, 1);
    EXPECT_EQ(counter->downloads, 1);
    EXPECT_EQ(counter->value, 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stranger can not be cast to IDatabaseSubsystem!"));
    EXPECT_FALSE(loader.ValidateSubsystemObject());
    EXPECT_EQ(loader.GetErrorString(), "Stranger\n\ncan not be cast to IDatabaseSubsystem!");

    // A synchronous save uploads first, so the file holds the live value.
    counter->value = 8;
    barkeep::SaveManager::ForceSave();
    EXPECT_EQ(counter->uploads, 1);
    EXPECT_EQ(nlohmann::json::parse(Read("shared.json"))["counter"], 8);

    // A change raises Updated, which marks the manager dirty; the autosave then uploads and writes.
    barkeep::SaveManager::ClearDirty();
    counter->Change(9);
    EXPECT_TRUE(barkeep::SaveManager::Instance()->IsDirty());
    world.StepSeconds(1.1f);
    engine::platform::FlushAsyncWrites();
    EXPECT_EQ(counter->uploads, 2);
    EXPECT_EQ(nlohmann::json::parse(Read("shared.json"))["counter"], 9);

    // Once the loader is gone it no longer uploads.
    world.DestroyImmediate(object);
    barkeep::SaveManager::ForceSave();
    EXPECT_EQ(counter->uploads, 2);
}

}  // namespace
}  // namespace levels_tests
