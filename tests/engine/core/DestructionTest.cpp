/*
 * Pins down when destroyed objects and components go away and what their handlers see on the way.
 * A plain Destroy is a request that takes effect at the end of the frame, a delayed one waits for
 * its time, and DestroyImmediate makes handles read absent at once. Recorder components write
 * their lifecycle calls to a shared trace, and the tests compare that trace with handles, lookups
 * and counts taken before and after running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;
using core_tests::Recorder;
using core_tests::Trace;
using testing_support::WorldTest;

namespace {

class DestructionTest : public WorldTest {
protected:
    // The trace belongs to this class and so is destroyed before the world inherited from the
    // base. Emptying the world here makes the last Disable and Destroy calls happen while the
    // trace still exists.
    void TearDown() override { world.DestroyAllObjects(); }  // handlers still write to the trace
    Trace trace;
};

TEST_F(DestructionTest, DestroyWaitsForTheEndOfTheFrameThenEveryHandleReadsAbsent) {
    // Asks for its own destruction in the middle of an update and then uses its object again,
    // which works because the request is held until the frame ends.
    struct SelfDestroyer : Component {
        Trace* trace = nullptr;
        void OnUpdate() override {
            GetWorld().Destroy(GetObject());
            // Still there for the rest of the frame.
            trace->Add(GetObject().Name() + " alive after Destroy");
        }
    };
    SceneObject& parent = world.CreateObject("Parent");
    parent.AddComponent<SelfDestroyer>().trace = &trace;
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    auto& childRecorder = child.AddComponent<Recorder>(trace, "child");
    Handle<SceneObject> hParent(parent), hChild(child);
    Handle<Recorder> hRecorder(childRecorder);
    // Taken after all objects and components exist, so the later difference counts just what the
    // destruction removed.
    size_t liveBefore = Object::LiveCount();

    Frames(1);
    EXPECT_TRUE(trace.Has("Parent alive after Destroy"));
    EXPECT_LT(trace.IndexOf("child.Disable"), trace.IndexOf("child.Destroy"));
    EXPECT_FALSE(hParent);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hRecorder);
    EXPECT_EQ(hRecorder.Get(), nullptr);
    // Get returns null for a gone object, while the arrow operator throws, so a stale handle
    // cannot be followed by accident.
    EXPECT_THROW((void)hChild->Name(), MissingObjectError);
    // Four fewer: the parent, its SelfDestroyer, the child and its Recorder. Components count as
    // objects too, and destroying the parent takes everything below it.
    EXPECT_EQ(Object::LiveCount(), liveBefore - 4);
    EXPECT_TRUE(world.Roots().empty());
}

// Roots destroyed together leave the world in one pass; while the others' destroy handlers run,
// lookups already skip the ones gone, and the survivors keep their order.
TEST_F(DestructionTest, ManyRootsDestroyedTogetherAreGoneFromLookupsAtOnceAndTheRestKeepTheirOrder) {
    // Records from inside its destroy handler how many Lookers a lookup still finds, itself
    // included, and whether Root0 can still be found.
    struct Looker : Component {
        std::vector<std::string>* seen = nullptr;
        void OnDestroy() override {
            std::vector<Looker*> all;
            GetWorld().FindAll(all);
            seen->push_back(GetObject().Name() + " sees " + std::to_string(all.size()) +
                            (GetWorld().FindObjectByName("Root0") ? " and Root0" : ""));
        }
    };
    std::vector<std::string> seen;
    std::vector<SceneObject*> roots;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(&world.CreateObject("Root" + std::to_string(i)));
        roots.back()->AddComponent<Looker>().seen = &seen;
    }
    // Takes every other root, so the survivors 1, 3 and 5 have gaps between them that must close
    // without a change of order.
    for (int i : {0, 2, 4}) world.Destroy(*roots[static_cast<size_t>(i)]);
    Frames(1);
    // Root0 is gone before Root2's handler runs; a root is found in its own handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"Root0 sees 6 and Root0", "Root2 sees 5", "Root4 sees 4"}));
    ASSERT_EQ(world.Roots().size(), 3u);
    EXPECT_EQ(world.Roots()[0], roots[1]);
    EXPECT_EQ(world.Roots()[1], roots[3]);
    EXPECT_EQ(world.Roots()[2], roots[5]);
    // Root5 was created at index 5 and now has index 2, so sibling indices are renumbered after
    // the removal.
    EXPECT_EQ(roots[5]->GetTransform().SiblingIndex(), 2u);
    world.DestroyAllObjects();  // the survivors' handlers still write to `seen`
}

TEST_F(DestructionTest, DestroyInStartPreventsTheFirstFrame) {
    struct DestroyOnStart : Recorder {
        using Recorder::Recorder;
        void OnStart() override {
            Recorder::OnStart();
            GetWorld().Destroy(GetObject());
        }
    };
    SceneObject& o = world.CreateObject("Doomed");
    o.AddComponent<DestroyOnStart>(trace, "d");
    // The second frame would show an Update that had merely been put off.
    Frames(2);
    EXPECT_TRUE(trace.Has("d.Start"));
    EXPECT_FALSE(trace.Has("d.Update"));
    EXPECT_TRUE(trace.Has("d.Destroy"));
}

TEST_F(DestructionTest, DestroyDuringCreationStillRunsCreationButNeverStarts) {
    struct DestroyOnCreate : Recorder {
        using Recorder::Recorder;
        void OnCreate() override {
            Recorder::OnCreate();
            GetWorld().Destroy(GetObject());
        }
    };
    // Deferred creation lets both components be added before any handler runs. RunCreationBatch
    // then creates them together, so the destroy request from the first comes before the creation
    // of the second.
    SceneObject& o = world.CreateObjectDeferred("Duplicate", nullptr, 0);
    o.AddComponent<DestroyOnCreate>(trace, "dup");
    o.AddComponent<Recorder>(trace, "later");
    world.RunCreationBatch({&o});
    Frames(1);
    EXPECT_TRUE(trace.Has("later.Create")) << "creation steps after the destroy request still run";
    EXPECT_FALSE(trace.Has("dup.Start"));
    EXPECT_FALSE(trace.Has("later.Start"));
    EXPECT_TRUE(trace.Has("later.Destroy"));
}

TEST_F(DestructionTest, TimedDestroyRacesExplicitDestroyWhicheverComesFirst) {
    SceneObject& slow = world.CreateObject("Slow");
    SceneObject& fast = world.CreateObject("Fast");
    Handle<SceneObject> hSlow(slow), hFast(fast);
    // The two timers sit on either side of the explicit call: slow is left to its 0.5 s timer,
    // while fast would last 10 s if nobody stepped in.
    world.Destroy(slow, 0.5f);
    world.Destroy(fast, 10.0f);
    Frames(10);  // 1/6 s
    EXPECT_TRUE(hSlow);
    world.Destroy(fast);  // explicit wins over the pending 10 s timer
    Frames(1);
    EXPECT_FALSE(hFast);
    // That makes 41 frames, about 0.68 s at 60 frames a second, so the 0.5 s timer has run out.
    Frames(30);
    EXPECT_FALSE(hSlow);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(DestructionTest, ImmediateDestroyInsideAHandlerKeepsMemoryUntilSafe) {
    // A handler destroying its own object at once (a debug reload) must not pull the
    // memory from under itself or the lists being walked.
    struct Reloader : Component {
        Handle<SceneObject> other;
        void OnUpdate() override {
            // Destroys the other object first and then its own. B is later in the same round of
            // updates, so the loop must skip it, and the handler itself must be able to return to
            // a component that is already destroyed.
            if (SceneObject* o = other.Get()) GetWorld().DestroyImmediate(*o);
            GetWorld().DestroyImmediate(GetObject());
        }
    };
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B");
    b.AddComponent<Recorder>(trace, "b", 10);  // updates after A
    a.AddComponent<Reloader>().other = b;
    Handle<SceneObject> ha(a), hb(b);
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(trace.Has("b.Update"));
    EXPECT_TRUE(trace.Has("b.Destroy"));
    // One more frame after the destruction shows that the world keeps no list entry that still
    // leads to the gone objects.
    Frames(1);
}

TEST_F(DestructionTest, DestroyingAComponentAlone) {
    SceneObject& o = world.CreateObject("O");
    auto& r = o.AddComponent<Recorder>(trace, "r");
    Handle<Recorder> h(r);
    world.Destroy(r);
    // The component follows the same rule as an object: its handle stays valid until the frame
    // ends. It gets no Update in that frame, and its owner lives on without components.
    EXPECT_TRUE(h);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(o.ComponentCount(), 0u);
    EXPECT_FALSE(trace.Has("r.Update"));
    EXPECT_EQ(trace.Count("r.Destroy"), 1);
}

TEST_F(DestructionTest, DestroyChildrenKeepsTheParent) {
    SceneObject& parent = world.CreateObject("P");
    for (int i = 0; i < 3; ++i) world.CreateObject("c" + std::to_string(i), &parent.GetTransform());
    parent.GetTransform().DestroyChildren();
    // The children are still attached right after the call, because their destruction also waits
    // for the end of the frame.
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3u);
    Frames(1);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

}  // namespace
