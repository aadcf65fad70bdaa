/*
 * Fixes the order in which components get their creation, enable, start, update and destroy calls.
 * Deferred objects stay silent until a batch creates them, while a component added to a live,
 * active object is created inside the add call. Start waits for the next frame and comes before
 * the first update. Recorders write each call to a trace, which the tests clear between steps so
 * that a comparison covers one step at a time.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;
using core_tests::Recorder;
using core_tests::Trace;
using testing_support::WorldTest;

namespace {

// Execution order inherited from the nearest base that declares one.
class EarlyBase : public Recorder {
public:
    using Recorder::Recorder;
    int ExecutionOrder() const override { return -200; }
};
// Declares no order of its own, so it must run at the -200 of its base.
class EarlyDerived : public EarlyBase {
public:
    using EarlyBase::EarlyBase;
};

class LifecycleTest : public WorldTest {
protected:
    // The trace is destroyed before the inherited world, so the world is emptied while the
    // recorders can still write to it.
    void TearDown() override { world.DestroyAllObjects(); }  // handlers still write to the trace
    Trace trace;
};

TEST_F(LifecycleTest, BatchRunsCreationInExecutionOrderThenStartsBeforeFirstUpdate) {
    SceneObject& a = world.CreateObjectDeferred("A", nullptr, 0);
    a.AddComponent<Recorder>(trace, "a0", 0);
    a.AddComponent<EarlyDerived>(trace, "aEarly");
    // B is a child of A and is not passed to the batch itself: the batch reaches it through its
    // parent.
    SceneObject& b = world.CreateObjectDeferred("B", &a.GetTransform(), 0);
    b.AddComponent<Recorder>(trace, "b", -50);
    SceneObject& hidden = world.CreateObjectDeferred("Hidden", nullptr, 0);
    hidden.SetActive(false);
    // The order of -1000 would put this recorder first of all, so its absence from the trace must
    // come from the object being inactive.
    hidden.AddComponent<Recorder>(trace, "h", -1000);
    SceneObject& c = world.CreateObjectDeferred("C", nullptr, 0);
    c.AddComponent<Recorder>(trace, "c", 0);

    EXPECT_TRUE(trace.lines.empty()) << "nothing runs before the batch";
    world.RunCreationBatch({&a, &hidden, &c});
    // Sorted across all objects by order: -200, then -50, then the two at 0, which keep the order
    // of their objects. Each component is enabled right after its own creation, before the next
    // one is created.
    std::vector<std::string> expected = {"aEarly.Create", "aEarly.Enable", "b.Create",  "b.Enable",
                                         "a0.Create",     "a0.Enable",     "c.Create",  "c.Enable"};
    EXPECT_EQ(trace.lines, expected);

    trace.lines.clear();
    Frames(1);
    // The phases do not mix: all the starts come first, then all the updates, then all the late
    // updates, each in the same execution order.
    expected = {"aEarly.Start", "b.Start",  "a0.Start", "c.Start", "aEarly.Update", "b.Update",
                "a0.Update",    "c.Update", "aEarly.Late", "b.Late", "a0.Late", "c.Late"};
    EXPECT_EQ(trace.lines, expected);

    // The inactive object got nothing; activating it later runs creation, enable and start once.
    trace.lines.clear();
    // Activation runs creation and enable inside this call, while Start is left for the next
    // frame.
    hidden.SetActive(true);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"h.Create", "h.Enable"}));
    Frames(1);
    EXPECT_EQ(trace.Count("h.Start"), 1);
}

TEST_F(LifecycleTest, ReEnableRepeatsEnableButNeverStart) {
    SceneObject& o = world.CreateObject("O");
    auto& r = o.AddComponent<Recorder>(trace, "r");
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"r.Create", "r.Enable"})) << "runs inside the add call";
    Frames(1);
    o.SetActive(false);
    Frames(1);
    o.SetActive(true);
    r.SetEnabled(false);
    r.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(trace.Count("r.Create"), 1);
    EXPECT_EQ(trace.Count("r.Start"), 1);
    // Three enables: on adding, on reactivating the object and on enabling the component again.
    // The two disables come from SetActive(false) and SetEnabled(false).
    EXPECT_EQ(trace.Count("r.Enable"), 3);
    EXPECT_EQ(trace.Count("r.Disable"), 2);
    // One update in the first frame, none in the inactive frame and two in the last pair.
    EXPECT_EQ(trace.Count("r.Update"), 3) << "no update while inactive";
}

TEST_F(LifecycleTest, DeactivationDisablesEverythingBelowAndDisabledComponentStillCreated) {
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Child", &root.GetTransform());
    SceneObject& grandChild = world.CreateObject("GrandChild", &child.GetTransform());
    grandChild.SetActive(false);
    child.AddComponent<Recorder>(trace, "child");
    // The object is inactive, so this recorder is not created yet. That happens further down, when
    // the object is first activated.
    grandChild.AddComponent<Recorder>(trace, "grand");
    auto& off = root.AddComponent<Recorder>(trace, "off");
    off.SetEnabled(false);  // set after creation ran: disable follows
    trace.lines.clear();

    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // Just one line: off was disabled already and grand has not been created, so neither has
    // anything to switch off. The child keeps its own active flag, which is why it comes back with
    // the root.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"child.Disable"}));

    trace.lines.clear();
    root.SetActive(true);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"child.Enable"}));
    EXPECT_FALSE(grandChild.ActiveInHierarchy());

    // Re-parenting under an inactive parent deactivates; moving out activates (and creates).
    SceneObject& sleeper = world.CreateObject("Sleeper");
    sleeper.SetActive(false);
    trace.lines.clear();
    grandChild.SetActive(true);
    EXPECT_TRUE(trace.Has("grand.Create"));
    // The object's own flag is still true, but the inactive new parent makes it inactive in the
    // hierarchy, so its component is disabled within the call.
    grandChild.GetTransform().SetParent(&sleeper.GetTransform());
    EXPECT_TRUE(trace.Has("grand.Disable"));
    EXPECT_FALSE(grandChild.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DeactivatingItselfDuringCreationStopsTheRestOfTheObject) {
    struct Hider : Component {
        // The low order makes this component run first, although it is added after the recorder.
        int ExecutionOrder() const override { return -265; }
        void OnCreate() override { GetObject().SetActive(false); }
    };
    SceneObject& o = world.CreateObjectDeferred("Locked", nullptr, 0);
    o.AddComponent<Recorder>(trace, "later");
    o.AddComponent<Hider>();
    world.RunCreationBatch({&o});
    EXPECT_TRUE(trace.lines.empty()) << "components after the deactivation must not be created";
    o.SetActive(true);
    // Activating the object again picks up creation where it stopped. Hider is not created a
    // second time, or it would switch the object off again.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"later.Create", "later.Enable"}));
}

TEST_F(LifecycleTest, ExceptionInOneHandlerIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    SceneObject& bad = world.CreateObject("BadObject");
    bad.AddComponent<Thrower>();
    SceneObject& good = world.CreateObject("Good");
    good.AddComponent<Recorder>(trace, "good");
    Frames(2);
    EXPECT_EQ(trace.Count("good.Update"), 2);
    // Two frames give two errors: a component that throws is not switched off but is called again
    // in the next frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    auto records = log.Sink().Records();
    // The name of the object is logged as the context, so the failing object can be found from the
    // log.
    EXPECT_EQ(records[0].context, "BadObject");
    EXPECT_NE(records[0].text.find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, LookupsCoverInactiveObjectsAndDisabledComponentsInListingOrder) {
    struct Marker : Component {
        explicit Marker(int v) : value(v) {}
        int value;
    };
    SceneObject& a = world.CreateObject("A");
    a.AddComponent<Marker>(1);
    SceneObject& b = world.CreateObject("B", &a.GetTransform());
    b.SetActive(false);
    b.AddComponent<Marker>(2).SetEnabled(false);
    SceneObject& c = world.CreateObject("C");
    c.AddComponent<Marker>(3);
    // The template scene is kept apart from the playing scenes, so neither FindAll nor the lookup
    // by name returns this object.
    SceneObject& templ = world.CreateObjectDeferred("Template", nullptr, kTemplateScene);
    templ.AddComponent<Marker>(99);

    std::vector<Marker*> all;
    world.FindAll(all);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->value, 1);
    // This marker is disabled and sits on an inactive object, yet it is listed, and in its place
    // in the hierarchy: under A and before C.
    EXPECT_EQ(all[1]->value, 2);
    EXPECT_EQ(all[2]->value, 3);
    EXPECT_EQ(b.GetComponentInParent<Marker>()->value, 2) << "self first";
    EXPECT_EQ(a.GetComponentInChildren<Marker>(false)->value, 1);
    EXPECT_EQ(world.FindFirst<Marker>(false)->value, 1);
    EXPECT_EQ(world.FindObjectByName("C"), &c);
    EXPECT_EQ(world.FindObjectByName("Template"), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveEnabledComponents) {
    SceneObject& on = world.CreateObject("On");
    on.AddComponent<Recorder>(trace, "on");
    SceneObject& off = world.CreateObject("Off");
    off.AddComponent<Recorder>(trace, "off");
    off.SetActive(false);
    // Drops the creation and disable lines from the setup, so the trace holds just the replies to
    // pause and resume.
    trace.lines.clear();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

TEST_F(LifecycleTest, SurvivingObjectsAndSceneUnload) {
    SceneObject& keeper = world.CreateObject("Keeper");
    world.MarkSurviving(keeper);
    SceneObject& adopted = world.CreateObject("Adopted");
    // Moving under a surviving parent takes the object into the parent's scene slot, so it
    // outlives the unload without being marked itself.
    adopted.GetTransform().SetParent(&keeper.GetTransform());
    SceneObject& level = world.CreateObject("Level");
    level.AddComponent<Recorder>(trace, "level");
    Handle<SceneObject> levelHandle(level);

    // Objects made with CreateObject land in slot 0 here, so this removes Level. It works at once,
    // with its destroy handler run before the call returns and no frame needed.
    world.UnloadSceneSlot(0);
    EXPECT_FALSE(levelHandle) << "gone at once, before the next scene's creation";
    EXPECT_TRUE(trace.Has("level.Destroy"));
    EXPECT_EQ(adopted.SceneSlot(), kSurvivingScene);
    EXPECT_EQ(world.FindObjectByName("Adopted"), &adopted);
}

}  // namespace
