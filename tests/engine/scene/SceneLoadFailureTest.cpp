/*
 * Makes scene loads fail in different ways and checks that the current scene stays fully in place.
 * Each round starts from a freshly loaded game scene, keeps a handle to one of its objects, and
 * afterwards compares the handle, scene name, event count and journal. Failures must also finish
 * their operation, because callers wait for it frame by frame.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace scenetest {
namespace {

using engine::Handle;
using engine::LogLevel;
using engine::SceneLoadOperation;
using engine::SceneObject;

class SceneLoadFailureTest : public SceneTest {
protected:
    SceneLoadFailureTest() {
        scenes.SceneLoaded().Subscribe([this](const std::string&, int) { ++loadedEvents; });
    }

    // Loads the game scene and returns a handle to one of its objects.
    Handle<SceneObject> LoadGame() {
        // EXPECT is used because gtest's fatal ASSERT macros only work in functions that return
        // void.
        EXPECT_TRUE(scenes.LoadSceneImmediate(1));
        // Loading the game scene raises an event of its own; setting the count back makes any
        // later event stand out.
        loadedEvents = 0;
        Journal().clear();
        return world.FindObjectByName("GameThing");
    }

    // A live handle shows that the object is still the same one, which the scene's name alone
    // could not: reloading the game scene would give the same name.
    void ExpectGameSceneKept(const Handle<SceneObject>& old) {
        EXPECT_TRUE(old);
        EXPECT_EQ(scenes.CurrentSceneName(), "Game");
        EXPECT_EQ(scenes.CurrentSceneIndex(), 1);
        EXPECT_EQ(loadedEvents, 0);
        EXPECT_FALSE(JournalHas("destroy game"));
        EXPECT_FALSE(scenes.IsLoading());
    }

    int loadedEvents = 0;
};

TEST_F(SceneLoadFailureTest, UnloadableSceneKeepsTheCurrentOneAndFailsTheOperation) {
    struct Case {
        const char* label;
        // Hides whether a case asks by name or by index, so one loop body serves both.
        std::function<SceneLoadOperation(engine::SceneManager&)> request;
        const char* message;
    };
    const Case cases[] = {
        {"malformed file", [](auto& s) { return s.LoadSceneAsync("Broken"); },
         "broken/Broken.scene.json: /: malformed JSON"},
        {"no objects list", [](auto& s) { return s.LoadSceneAsync("NoObjects"); },
         R"(broken/NoObjects.scene.json: /: expected {"objects": [...]})"},
        {"missing file", [](auto& s) { return s.LoadSceneAsync("Missing"); },
         "broken/Missing.scene.json: /: file not found"},
        {"name not in the build", [](auto& s) { return s.LoadSceneAsync("S_Level_9"); },
         "the scene 'S_Level_9' is not in the build"},
        {"index past the end", [](auto& s) { return s.LoadSceneAsync(7); }, "build index 7 is not in the build"},
        {"negative index", [](auto& s) { return s.LoadSceneAsync(-1); }, "build index -1 is not in the build"},
    };
    // Reading on a thread of its own and on the main thread must fail in the same way.
    for (bool background : {true, false}) {
        scenes.SetBackgroundReading(background);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (background ? " (reader thread)" : " (main thread)"));
            Handle<SceneObject> old = LoadGame();
            // A fresh capture for each case, so a message logged by an earlier one cannot satisfy
            // the check.
            engine::ScopedLogCapture caseLog{true};
            SceneLoadOperation op = c.request(scenes);
            op.SetAllowSceneActivation(true);
            ASSERT_TRUE(FramesUntil([&] { return op.IsDone(); }));
            EXPECT_TRUE(op.Failed());
            EXPECT_FALSE(op.Error().empty());
            EXPECT_FLOAT_EQ(op.Progress(), 1.0f) << "a failed load ends waits on progress too";
            EXPECT_TRUE(caseLog.Contains(LogLevel::Error, c.message));
            // Two more frames would reveal a scene switch that comes after the operation has
            // ended.
            Frames(2);
            ExpectGameSceneKept(old);
        }
    }
}

TEST_F(SceneLoadFailureTest, ImmediateLoadOfABrokenSceneKeepsTheCurrentOne) {
    // Indices 4 to 6 are in the build but cannot be loaded, while 7 and -1 are outside its range
    // of 0 to 6.
    for (int index : {4, 5, 6, 7, -1}) {
        SCOPED_TRACE(index);
        Handle<SceneObject> old = LoadGame();
        EXPECT_FALSE(scenes.LoadSceneImmediate(index));
        ExpectGameSceneKept(old);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene 'Broken' (build index 4) did not load; the current scene stays"));
}

TEST_F(SceneLoadFailureTest, SecondRequestWhilePendingFailsAndTheFirstGoesOn) {
    Handle<SceneObject> old = LoadGame();
    SceneLoadOperation first = scenes.LoadSceneAsync("S_Level_1");
    // Without this the first load could finish and the second request would no longer overlap it.
    first.SetAllowSceneActivation(false);
    SceneLoadOperation second = scenes.LoadSceneAsync("S_Level_2");
    // The refusal comes at once: no frame has run since the request.
    EXPECT_TRUE(second.IsDone());
    EXPECT_TRUE(second.Failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only one scene load may be in flight"));
    EXPECT_FALSE(first.IsDone());

    // Progress gets to 0.9 while activation is still held back; the switch itself waits for the
    // permission given next.
    ASSERT_TRUE(FramesUntil([&] { return first.Progress() >= 0.9f; }));
    first.SetAllowSceneActivation(true);
    ASSERT_TRUE(FramesUntil([&] { return first.IsDone(); }));
    EXPECT_FALSE(first.Failed());
    EXPECT_EQ(scenes.CurrentSceneName(), "S_Level_1");
    // The refused request must leave nothing behind, neither now nor once the first load is
    // through.
    EXPECT_EQ(world.FindObjectByName("Level2First"), nullptr);
    EXPECT_FALSE(old);
}

TEST_F(SceneLoadFailureTest, EmptyOperationReadsAsFailedAndDone) {
    SceneLoadOperation none;
    // An operation without a load behind it reports done, so a loop that waits for it ends at once
    // instead of running forever.
    EXPECT_TRUE(none.IsDone());
    EXPECT_TRUE(none.Failed());
    EXPECT_FLOAT_EQ(none.Progress(), 1.0f);
    none.SetAllowSceneActivation(false);  // harmless
    EXPECT_EQ(none.BuildIndex(), -1);
}

}  // namespace
}  // namespace scenetest
