/*
 * Loads scenes synchronously and checks the order of what happens inside the call: old objects are
 * destroyed, new ones are created, and only the next frame starts them. Test components write to a
 * shared journal, which the tests clear beforehand so that it holds just the steps of interest.
 * Handles turn false once their object is gone, which tells destroyed objects from surviving ones.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace scenetest {
namespace {

using engine::Handle;
using engine::LogLevel;
using engine::SceneLoadOperation;
using engine::SceneObject;

TEST_F(SceneTest, ImmediateLoadOfTheBootSceneReplacesEverythingButSurvivors) {
    ASSERT_TRUE(scenes.LoadSceneImmediate(2));
    SceneObject& keeper = world.CreateObject("Keeper");
    world.MarkSurviving(keeper);
    Handle<SceneObject> keeperHandle = keeper;
    Handle<SceneObject> level = world.FindObjectByName("Level1Manager");
    // The boot scene's component notes while being created whether this object is still alive,
    // which is checked below as watchedAliveAtCreate.
    ScenePeer::Watched() = level;
    int events = 0;
    scenes.SceneLoaded().Subscribe([&](const std::string& name, int index) {
        ++events;
        EXPECT_EQ(name, "Boot");
        EXPECT_EQ(index, 0);
    });
    // Lets time pass first, so that the zero expected after the load shows a real reset.
    Frames(10);
    Journal().clear();

    ASSERT_TRUE(scenes.LoadSceneImmediate(0));
    // Synchronous: everything happened inside the call.
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(level);
    EXPECT_TRUE(keeperHandle);
    ScenePeer* boot = PeerOn("BootThing");
    ASSERT_NE(boot, nullptr);
    // The old level was already gone when the new scene's objects were created.
    EXPECT_FALSE(boot->watchedAliveAtCreate);
    EXPECT_EQ(ScenePeer::Instance().Get(), boot);
    EXPECT_EQ(scenes.CurrentSceneName(), "Boot");
    EXPECT_EQ(scenes.CurrentSceneIndex(), 0);
    EXPECT_DOUBLE_EQ(engine::Time::TimeSinceSceneLoad(), 0.0);
    // "start boot" is absent because starting waits for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroy level1", "create boot"}));
    Frames(1);
    EXPECT_TRUE(JournalHas("start boot"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A debug reload: a component of the current scene reloads the boot scene from its own
// per-frame handler, destroying itself on the way.
class ReloadFromUpdate : public engine::Component {
public:
    std::string note = "reload returned";
    void OnUpdate() override {
        // Limits the reload to one per component, even if this handler were called again.
        if (fired_) return;
        fired_ = true;
        const bool ok = engine::SceneManager::Current()->LoadSceneImmediate(0);
        // Reads a member after the reload has condemned this component, so the object must stay in
        // memory until its own handler returns.
        Journal().push_back(note + (ok ? " ok" : " failed") + (GetObject().IsDestroyPending() ? ", self gone" : ""));
    }

private:
    bool fired_ = false;
};

TEST_F(SceneTest, ReloadFromInsideAHandlerOfTheOldScene) {
    ASSERT_TRUE(scenes.LoadSceneImmediate(1));
    SceneObject& reloader = world.CreateObject("Reloader");  // joins the game scene
    reloader.AddComponent<ReloadFromUpdate>();
    Handle<SceneObject> reloaderHandle = reloader;
    Journal().clear();
    Frames(1);
    EXPECT_FALSE(reloaderHandle);
    // The game scene still starts in this frame. Then the handler's reload destroys it and creates
    // the boot scene before control comes back to the handler.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"start game", "destroy game", "create boot", "reload returned ok, self gone"}));
    Frames(1);
    EXPECT_TRUE(JournalHas("start boot"));
    EXPECT_EQ(scenes.CurrentSceneName(), "Boot");
}

TEST_F(SceneTest, ImmediateLoadCancelsAPendingAsyncLoad) {
    SceneLoadOperation op = scenes.LoadSceneAsync("S_Level_1");
    // Holds the load back, so it is certain to be pending when the immediate load arrives.
    op.SetAllowSceneActivation(false);
    ASSERT_TRUE(scenes.LoadSceneImmediate(0));
    // A cancelled operation counts as done and failed, so code waiting for it does not hang.
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cancels the pending load of scene 'S_Level_1'"));
    // Gives the cancelled load some frames in which it would show up if it were still running.
    Frames(3);
    EXPECT_EQ(world.FindObjectByName("Level1Manager"), nullptr);
    EXPECT_EQ(scenes.CurrentSceneName(), "Boot");
    // A new request is accepted afterwards.
    SceneLoadOperation next = scenes.LoadSceneAsync(1);
    ASSERT_TRUE(FramesUntil([&] { return next.IsDone(); }));
    EXPECT_FALSE(next.Failed());
}

}  // namespace
}  // namespace scenetest
