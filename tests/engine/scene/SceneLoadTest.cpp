/*
 * Drives scene loads frame by frame and checks when a load activates, in what order the old scene
 * goes and the new one comes, and which objects and routines live through it. A test requests a
 * load, steps frames until the operation reports what it waits for, then compares the shared
 * journal that the scene components write to. Routines on surviving objects do the same waiting
 * from inside the frame loop. The journal is cleared after the first scene has settled, so that
 * exact comparisons see only the switch itself.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace scenetest {
namespace {

using engine::Handle;
using engine::LogLevel;
using engine::SceneLoadOperation;
using engine::SceneObject;

// These are build list indices, not scene slots. Index 2 is the number that comes back in the
// recorded event "S_Level_1#2".
constexpr int kGame = 1;
constexpr int kLevel1 = 2;

class SceneLoadTest : public SceneTest {
protected:
    // The handler writes into loadedEvents through this. That is sound here because members are
    // built before the constructor body runs.
    SceneLoadTest() {
        scenes.SceneLoaded().Subscribe([this](const std::string& name, int index) {
            loadedEvents.push_back(name + "#" + std::to_string(index));
        });
    }
    std::vector<std::string> loadedEvents;
};

TEST_F(SceneLoadTest, ProgressHoldsAtNineTenthsUntilActivationIsAllowed) {
    // Both reading modes must behave alike from the caller's side. The second pass starts with
    // S_Level_1 still loaded, so each pass loads Game again and clears what the one before
    // recorded.
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "reader thread" : "main thread");
        scenes.SetBackgroundReading(background);
        ASSERT_TRUE(scenes.LoadSceneImmediate(kGame));
        // The handle tests false once its object is destroyed, so it can be asked about the old
        // scene's object after the switch, when a raw pointer would dangle.
        Handle<SceneObject> old = world.FindObjectByName("GameThing");
        // Let the Game scene's own start calls happen first; otherwise they would land in the
        // journal after the clear and break the check that it stays empty.
        Frames(3);
        Journal().clear();
        loadedEvents.clear();

        SceneLoadOperation op = scenes.LoadSceneAsync("S_Level_1");
        op.SetAllowSceneActivation(false);
        // No frame has run since the request, so the load may not look ready yet in either mode.
        EXPECT_LT(op.Progress(), 0.9f);
        EXPECT_FALSE(op.IsDone());
        EXPECT_TRUE(scenes.IsLoading());
        if (!background) {
            Frames(1);  // main-thread reading happens at the first poll
            EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
        }
        // On the main-thread pass this is true at once and steps no frame. On the reader-thread
        // pass the number of frames depends on timing, so it polls.
        ASSERT_TRUE(FramesUntil([&] { return op.Progress() >= 0.9f; }));
        // Several further frames show that progress really stays at 0.9 while activation is held,
        // not just that completion comes a frame late.
        Frames(5);
        EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
        EXPECT_FALSE(op.IsDone());
        EXPECT_FALSE(op.AllowSceneActivation());
        // Nothing of the new scene exists or ran yet; the old scene runs on.
        EXPECT_EQ(world.FindObjectByName("Level1Manager"), nullptr);
        EXPECT_TRUE(Journal().empty());
        EXPECT_TRUE(old);
        EXPECT_EQ(scenes.CurrentSceneName(), "Game");
        EXPECT_TRUE(loadedEvents.empty());

        op.SetAllowSceneActivation(true);
        // One frame is enough because reading has already finished and only the activation was
        // being held.
        Frames(1);
        EXPECT_TRUE(op.IsDone());
        EXPECT_FALSE(op.Failed());
        EXPECT_FLOAT_EQ(op.Progress(), 1.0f);
        EXPECT_FALSE(scenes.IsLoading());
        EXPECT_FALSE(old);
        EXPECT_EQ(scenes.CurrentSceneName(), "S_Level_1");
        EXPECT_EQ(scenes.CurrentSceneIndex(), kLevel1);
        // Exactly one loaded scene means that the old one was replaced, not added to. It is an
        // assert because the next line indexes the list.
        ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
        EXPECT_EQ(scenes.LoadedScenes()[0].sceneSlot, world.ActiveSceneSlot());
        // Comparing the whole list also proves that the event was raised once and not repeated.
        EXPECT_EQ(loadedEvents, std::vector<std::string>{"S_Level_1#2"});
        // Activated at the start of the frame: its start ran in the same frame.
        EXPECT_TRUE(JournalHas("start level1"));
        EXPECT_DOUBLE_EQ(engine::Time::TimeSinceSceneLoad(), 0.0);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Main-thread reading makes the frame count predictable: the file is read and the scene activated
// in the first frame after the request. With the reader thread that count would depend on timing.
TEST_F(SceneLoadTest, AllowedLoadOnTheMainThreadActivatesAtTheFirstPoll) {
    scenes.SetBackgroundReading(false);
    SceneLoadOperation op = scenes.LoadSceneAsync(kGame);
    EXPECT_TRUE(op.AllowSceneActivation());
    EXPECT_EQ(op.SceneName(), "Game");
    EXPECT_FALSE(op.IsDone()) << "a request never activates inside the call";
    EXPECT_EQ(world.FindObjectByName("GameThing"), nullptr);
    Frames(1);
    EXPECT_TRUE(op.IsDone());
    EXPECT_NE(world.FindObjectByName("GameThing"), nullptr);
}

TEST_F(SceneLoadTest, OldSceneIsAbsentBeforeTheNewSceneCreationRuns) {
    ASSERT_TRUE(scenes.LoadSceneImmediate(kGame));
    ScenePeer* gamePeer = PeerOn("GameThing");
    ASSERT_NE(gamePeer, nullptr);
    ASSERT_EQ(ScenePeer::Instance().Get(), gamePeer);
    // GameChild belongs to the scene about to be unloaded. The new scene's ScenePeer looks at this
    // handle in its OnCreate, which tells whether the old scene was already gone at that moment.
    ScenePeer::Watched() = world.FindObjectByName("GameChild");
    ASSERT_TRUE(ScenePeer::Watched());
    SceneObject& runtime = world.CreateObject("MadeAtRunTime");
    Handle<SceneObject> runtimeHandle = runtime;
    // An object created from code takes the active scene's slot, which is why it must go away with
    // that scene further down.
    EXPECT_EQ(runtime.SceneSlot(), scenes.LoadedScenes()[0].sceneSlot);
    Frames(2);
    // The time has to be above zero here, or the 0.0 seen by the new scene's OnCreate would not
    // prove that the clock was reset.
    const double before = engine::Time::TimeSinceSceneLoad();
    EXPECT_GT(before, 0.0);
    Journal().clear();

    SceneLoadOperation op = scenes.LoadSceneAsync("S_Level_1");
    ASSERT_TRUE(FramesUntil([&] { return op.IsDone(); }));
    ASSERT_FALSE(op.Failed());

    ScenePeer* level = PeerOn("Level1Manager");
    ASSERT_NE(level, nullptr);
    // These values were sampled inside OnCreate, so they describe the moment of creation and not
    // the state after the load.
    EXPECT_FALSE(level->watchedAliveAtCreate) << "the old scene's object was still alive at creation";
    EXPECT_EQ(ScenePeer::Instance().Get(), level) << "the singleton slot still held the destroyed predecessor";
    EXPECT_FALSE(JournalHas("duplicate level1"));
    EXPECT_DOUBLE_EQ(level->timeSinceLoadAtCreate, 0.0);
    // The new scene's slot must already be active while its objects are created, or objects made
    // in their OnCreate would land in another slot.
    EXPECT_EQ(level->activeSlotAtCreate, level->GetObject().SceneSlot());
    EXPECT_EQ(world.ActiveSceneSlot(), level->GetObject().SceneSlot());
    EXPECT_FALSE(runtimeHandle) << "objects made at run time belong to the scene that was active";
    // The exact list rules out a second create or destroy as well as a wrong order.
    const std::vector<std::string> expected{"destroy game", "create level1", "start level1"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(SceneLoadTest, SingletonCheckStillSeesALivePeerInTheSameScene) {
    // Control for the test above: a live holder is seen, so an absent one is really absent.
    ASSERT_TRUE(scenes.LoadSceneImmediate(3));
    EXPECT_TRUE(JournalHas("duplicate level2b"));
    EXPECT_FALSE(JournalHas("duplicate level2a"));
    // The duplicate asked for its object to be destroyed in OnCreate. After one frame it can no
    // longer be found, while the first holder stays.
    Frames(1);
    EXPECT_EQ(world.FindObjectByName("Level2Second"), nullptr);
    EXPECT_NE(world.FindObjectByName("Level2First"), nullptr);
}

// Waits for a scene load from a surviving object.
class LoadWaiter : public engine::Component {
public:
    // Stays at -1 until the wait has resumed; the test polls for a value of 0 or more.
    int resumedFrame = -1;
    bool doneAtResume = false;

    // The operation is taken by value, so the coroutine keeps its own copy across the suspension.
    engine::Routine AwaitTask(SceneLoadOperation op) {
        co_await engine::WaitTask(op);
        Resumed(op);
    }
    // The wait is a named variable: g++ 12 destroys a braced wait temporary in a co_await
    // twice when its lambda owns something (here the operation's shared state).
    engine::Routine AwaitCondition(SceneLoadOperation op) {
        engine::WaitUntil done{[op] { return op.IsDone(); }};
        co_await done;
        Resumed(op);
    }
    // The game's loader: hold activation at once, wait for the file, then let it switch.
    engine::Routine HoldThenSwitch(engine::SceneManager& manager, std::string name) {
        SceneLoadOperation op = manager.LoadSceneAsync(name);
        // This must come before the first co_await. Once the routine suspends, a frame may run,
        // and an allowed load could activate in it.
        op.SetAllowSceneActivation(false);
        engine::WaitUntil ready{[op] { return op.Progress() >= 0.9f; }};
        co_await ready;
        // The text depends on the scene that is current at this point, so the journal comparison
        // also catches a switch that came too early.
        Journal().push_back(manager.CurrentSceneName() == "Game" ? "ready, old scene current" : "ready, wrong scene");
        op.SetAllowSceneActivation(true);
        co_await engine::WaitTask(op);
        Journal().push_back("switched to " + manager.CurrentSceneName());
    }

private:
    void Resumed(const SceneLoadOperation& op) {
        resumedFrame = static_cast<int>(engine::Time::FrameCount());
        doneAtResume = op.IsDone();
    }
};

TEST_F(SceneLoadTest, SurvivingObjectsStayAndTheirRoutinesResumeAfterTheLoad) {
    ASSERT_TRUE(scenes.LoadSceneImmediate(kGame));
    SceneObject& keeper = world.CreateObject("Keeper");
    SceneObject& keeperChild = world.CreateObject("KeeperChild", &keeper.GetTransform());
    // Only the parent is marked. The child is checked below to show that the whole subtree moves
    // to the surviving slot.
    world.MarkSurviving(keeper);
    auto& byTask = keeper.AddComponent<LoadWaiter>();
    auto& byCondition = keeperChild.AddComponent<LoadWaiter>();
    Handle<SceneObject> keeperHandle = keeper, childHandle = keeperChild;

    SceneLoadOperation op = scenes.LoadSceneAsync("S_Level_1");
    byTask.StartRoutine(byTask.AwaitTask(op));
    byCondition.StartRoutine(byCondition.AwaitCondition(op));
    int doneFrame = -1;
    // The condition is checked between frames, so doneFrame is the count after the first frame
    // that left the load done. A wait that resumed one frame late would record a larger number.
    ASSERT_TRUE(FramesUntil([&] {
        if (op.IsDone() && doneFrame < 0) doneFrame = static_cast<int>(engine::Time::FrameCount());
        return byTask.resumedFrame >= 0 && byCondition.resumedFrame >= 0;
    }));

    EXPECT_TRUE(keeperHandle);
    EXPECT_TRUE(childHandle);
    EXPECT_EQ(keeperChild.SceneSlot(), engine::kSurvivingScene);
    EXPECT_EQ(world.FindObjectByName("GameThing"), nullptr);
    EXPECT_TRUE(byTask.doneAtResume);
    EXPECT_TRUE(byCondition.doneAtResume);
    // Activation is at the start of a frame, so the waits resume in that same frame.
    EXPECT_EQ(byTask.resumedFrame, doneFrame);
    EXPECT_EQ(byCondition.resumedFrame, doneFrame);
}

TEST_F(SceneLoadTest, LoaderRoutineHoldsActivationThenSwitches) {
    ASSERT_TRUE(scenes.LoadSceneImmediate(kGame));
    SceneObject& loader = world.CreateObject("SceneLoader");
    world.MarkSurviving(loader);
    auto& waiter = loader.AddComponent<LoadWaiter>();
    // Runs the pending start calls of Game before the clear, so that "start game" does not appear
    // in the expected list.
    Frames(1);
    Journal().clear();
    waiter.StartRoutine(waiter.HoldThenSwitch(scenes, "S_Level_1"));
    // No frame has run since StartRoutine, so the routine must have run up to its first wait
    // inside that call.
    EXPECT_TRUE(scenes.IsLoading());
    ASSERT_TRUE(FramesUntil([] { return JournalHas("switched to S_Level_1"); }));
    // The first and last entries come from the routine, the three between from the scene
    // components. Together they show that the wait resumes only after the new scene has started.
    const std::vector<std::string> expected{"ready, old scene current", "destroy game", "create level1",
                                            "start level1", "switched to S_Level_1"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(engine::SceneManager::Of(world), &scenes);
    EXPECT_EQ(engine::SceneManager::Current(), &scenes);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace scenetest
