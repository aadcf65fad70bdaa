#include <algorithm>
#include <stdexcept>

#include "tests/engine/physics/PhysicsScene.h"

namespace {

using namespace physics_test;
using engine::SceneObject;
using Events = std::vector<std::string>;

constexpr glm::vec3 kInside{0.0f, 0.5f, 0.0f};
constexpr glm::vec3 kOutside{10.0f, 0.5f, 0.0f};

class TriggerTest : public PhysicsTest {
protected:
    SceneObject& zone = Box("Zone", {0, 0.5f, 0}, {2, 1, 2}, true);
    TriggerLog& zoneLog = Listen(zone);
    SceneObject& mover = Sphere("Mover", kOutside, 0.3f, false);
    TriggerLog& moverLog = Listen(mover);
};

TEST_F(TriggerTest, EnterAndExitOncePerPairOnBothSides) {
    Steps(2);
    EXPECT_TRUE(zoneLog.events.empty());

    MoveTo(mover, kInside);  // a teleport counts, seen at the next step
    EXPECT_TRUE(zoneLog.events.empty());
    Steps(1);
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});
    EXPECT_EQ(moverLog.events, Events{"enter Zone"});

    MoveTo(mover, kInside + glm::vec3(0.3f, 0, 0));  // moving about inside reports nothing new
    Steps(5);
    EXPECT_EQ(zoneLog.events.size(), 1u);

    MoveTo(mover, kOutside);
    Steps(3);
    EXPECT_EQ(zoneLog.events, (Events{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog.events, (Events{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, OnlyPairsWithATriggerReport) {
    struct Case {
        bool zoneTrigger, moverTrigger, reports;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, true},
                   Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "zone trigger " << c.zoneTrigger << ", mover trigger " << c.moverTrigger);
        zone.GetComponent<engine::Collider>()->SetTrigger(c.zoneTrigger);
        mover.GetComponent<engine::Collider>()->SetTrigger(c.moverTrigger);
        zoneLog.events.clear();
        moverLog.events.clear();
        MoveTo(mover, kInside);
        Steps(1);
        MoveTo(mover, kOutside);
        Steps(1);
        const Events expected = c.reports ? Events{"enter Mover", "exit Mover"} : Events{};
        EXPECT_EQ(zoneLog.events, expected);
        EXPECT_EQ(moverLog.events.size(), expected.size());
    }
}

TEST_F(TriggerTest, LayerMatrixFiltersPairsAndChangesApply) {
    zone.SetLayer(8);
    mover.SetLayer(9);
    Physics().Settings().SetLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics().Settings().LayersCollide(8, 9));
    MoveTo(mover, kInside);
    Steps(3);
    EXPECT_TRUE(zoneLog.events.empty());

    Physics().Settings().SetLayerCollision(8, 9, true);  // inside already: enters once the matrix allows
    Steps(3);
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});

    mover.SetLayer(10);  // still collides with 8
    Physics().Settings().SetLayerCollision(8, 10, false);
    Steps(3);
    EXPECT_EQ(zoneLog.events, (Events{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog.inside, 0);
}

// The pair ends when the other collider goes; the zone's count must come back to 0 and the gone
// side hears nothing.
TEST_F(TriggerTest, ExitWhenTheOtherColliderIsDisabledDeactivatedOrDestroyed) {
    enum class Gone { Disabled, Deactivated, Destroyed, ComponentDestroyed };
    for (Gone how : {Gone::Disabled, Gone::Deactivated, Gone::Destroyed, Gone::ComponentDestroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        SceneObject& visitor = Sphere("Visitor", kInside, 0.3f, false);
        TriggerLog& visitorLog = Listen(visitor);
        zoneLog.events.clear();
        zoneLog.inside = 0;
        Steps(1);
        ASSERT_EQ(zoneLog.inside, 1);
        ASSERT_EQ(visitorLog.inside, 1);
        const size_t visitorEvents = visitorLog.events.size();
        switch (how) {
            case Gone::Disabled: visitor.GetComponent<engine::Collider>()->SetEnabled(false); break;
            case Gone::Deactivated: visitor.SetActive(false); break;
            case Gone::Destroyed: world.Destroy(visitor); break;
            case Gone::ComponentDestroyed: world.Destroy(*visitor.GetComponent<engine::Collider>()); break;
        }
        if (how == Gone::Disabled || how == Gone::Deactivated) {
            EXPECT_EQ(visitorLog.events.size(), visitorEvents);
        }
        Steps(2);
        EXPECT_EQ(zoneLog.inside, 0);
        EXPECT_EQ(zoneLog.events, (Events{"enter Visitor", "exit Visitor"}));
        if (how != Gone::Destroyed) {
            EXPECT_EQ(visitorLog.events.size(), visitorEvents);
            world.Destroy(visitor);
            Steps(1);
        }
        EXPECT_EQ(Physics().ColliderCount(), 2u);
    }
}

TEST_F(TriggerTest, TheSideStillActiveGetsItsExitWhenTheZoneGoes) {
    MoveTo(mover, kInside);
    Steps(1);
    zone.SetActive(false);
    Steps(1);
    EXPECT_EQ(moverLog.events, (Events{"enter Zone", "exit Zone"}));
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});
}

TEST_F(TriggerTest, EnabledOrActivatedInsideEntersAtTheNextStep) {
    auto& collider = *mover.GetComponent<engine::Collider>();
    collider.SetEnabled(false);
    MoveTo(mover, kInside);
    Steps(2);
    EXPECT_TRUE(zoneLog.events.empty());
    collider.SetEnabled(true);
    EXPECT_TRUE(zoneLog.events.empty());
    Steps(1);
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});

    // Off and on again between two steps: out and back in, the count stays right.
    mover.SetActive(false);
    mover.SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog.events, (Events{"enter Mover", "exit Mover", "enter Mover"}));
    EXPECT_EQ(zoneLog.inside, 1);
}

TEST_F(TriggerTest, CallbacksGoOnlyToEnabledListenersOnTheCollidersOwnObject) {
    SceneObject& parent = world.CreateObject("Parent");
    TriggerLog& parentLog = Listen(parent);
    zone.GetTransform().SetParent(&parent.GetTransform());
    SceneObject& child = world.CreateObject("Child", &zone.GetTransform());
    TriggerLog& childLog = Listen(child);
    TriggerLog& second = Listen(zone);
    TriggerLog& disabled = Listen(zone);
    disabled.SetEnabled(false);

    MoveTo(mover, kInside);
    Steps(1);
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});
    EXPECT_EQ(second.events, Events{"enter Mover"});
    EXPECT_TRUE(disabled.events.empty());
    EXPECT_TRUE(parentLog.events.empty());
    EXPECT_TRUE(childLog.events.empty());
}

TEST_F(TriggerTest, CollidersOfOneObjectOrBranchNeverPair) {
    auto& own = zone.AddComponent<engine::SphereCollider>();  // a solid inside its own trigger
    own.SetRadius(0.2f);
    SceneObject& child = Sphere("ZoneChild", {}, 0.2f, false);
    child.GetTransform().SetParent(&zone.GetTransform(), false);
    Steps(2);
    EXPECT_TRUE(zoneLog.events.empty());
}

struct Thrower : engine::Component, engine::ITriggerListener {
    void OnTriggerEnter(engine::Collider&) override { throw std::runtime_error("listener failed"); }
};

TEST_F(TriggerTest, AThrowingListenerDoesNotStopTheOthers) {
    SceneObject& other = Box("Other", {20, 0.5f, 0}, {2, 1, 2}, true);
    other.AddComponent<Thrower>();
    TriggerLog& otherLog = Listen(other);
    MoveTo(mover, {20, 0.5f, 0});
    Steps(1);
    EXPECT_EQ(otherLog.events, Events{"enter Mover"});
    EXPECT_EQ(moverLog.events, Events{"enter Other"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener failed"));
    bool namedObject = false;
    for (const auto& r : log.Sink().Records()) namedObject |= r.context == "Other";
    EXPECT_TRUE(namedObject);
}

// A listener that switches off the other collider while hearing it enter: the pair is over
// before the other side's enter comes round, so that side hears nothing and the counts balance.
struct Bouncer : engine::Component, engine::ITriggerListener {
    void OnTriggerEnter(engine::Collider& other) override { other.SetEnabled(false); }
};

TEST_F(TriggerTest, ListenersMayEndThePairWhileItIsReported) {
    zone.AddComponent<Bouncer>();
    MoveTo(mover, kInside);
    Steps(1);
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});
    EXPECT_TRUE(moverLog.events.empty());
    Steps(1);
    EXPECT_EQ(zoneLog.events, (Events{"enter Mover", "exit Mover"}));
    EXPECT_TRUE(moverLog.events.empty());
}

// A zone that switches itself off on its first enter, with the mover's enter still to come:
// the mover hears neither an enter nor an exit.
struct SelfCloser : engine::Component, engine::ITriggerListener {
    void OnTriggerEnter(engine::Collider&) override { GetObject().SetActive(false); }
};

TEST_F(TriggerTest, AZoneClosingItselfOnEnterLeavesTheOtherSideBalanced) {
    zone.AddComponent<SelfCloser>();
    MoveTo(mover, kInside);
    Steps(3);
    EXPECT_EQ(zoneLog.events, Events{"enter Mover"});
    EXPECT_TRUE(moverLog.events.empty());
    EXPECT_EQ(moverLog.inside, 0);
}

// Destroyed inside while its exit is still waiting: the exit goes out before the object does.
TEST_F(TriggerTest, DisabledThenDestroyedBeforeTheNextStepStillExits) {
    MoveTo(mover, kInside);
    Steps(1);
    mover.GetComponent<engine::Collider>()->SetEnabled(false);
    world.Destroy(mover);
    Frames(1, 0.001f);  // a frame with no physics step
    EXPECT_EQ(zoneLog.events, (Events{"enter Mover", "exit Mover"}));
    EXPECT_EQ(zoneLog.inside, 0);
}

// Many colliders gone in one frame, some disabled first (their exits wait for the step), the
// rest destroyed with their exits delivered at once: the zone hears each exit exactly once.
TEST_F(TriggerTest, ManyCollidersGoneInOneFrameEachExitOnce) {
    std::vector<SceneObject*> visitors;
    for (int i = 0; i < 40; ++i)
        visitors.push_back(&Sphere("V" + std::to_string(i), kInside + glm::vec3(0.02f * i, 0, 0), 0.2f, false));
    Steps(1);
    ASSERT_EQ(zoneLog.inside, 40);
    zoneLog.events.clear();
    for (int i = 0; i < 40; i += 2) visitors[static_cast<size_t>(i)]->GetComponent<engine::Collider>()->SetEnabled(false);
    for (auto it = visitors.rbegin(); it != visitors.rend(); ++it) world.Destroy(**it);
    Steps(1);
    Events expected;
    for (int i = 39; i >= 0; --i) expected.push_back("exit V" + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    Events heard = zoneLog.events;
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(zoneLog.inside, 0);
    EXPECT_EQ(Physics().ColliderCount(), 2u);
}

// A pair that starts and ends many times keeps one live record: when the zone goes, the mover
// inside hears one exit.
TEST_F(TriggerTest, APairRepeatedManyTimesEndsOnce) {
    for (int i = 0; i < 60; ++i) {
        MoveTo(mover, kInside);
        Steps(1);
        MoveTo(mover, kOutside);
        Steps(1);
    }
    EXPECT_EQ(zoneLog.events.size(), 120u);
    EXPECT_EQ(zoneLog.inside, 0);
    MoveTo(mover, kInside);
    Steps(1);
    moverLog.events.clear();
    world.Destroy(zone);
    Steps(1);
    EXPECT_EQ(moverLog.events, Events{"exit Zone"});
    EXPECT_EQ(moverLog.inside, 0);
}

// Colliders left still for a while rest; what changes around them must still be seen.
TEST_F(TriggerTest, CollidersAtRestStillSeeWhatChangesAroundThem) {
    constexpr int kRest = 60;  // well past the time after which still bodies rest
    for (bool moverTrigger : {true, false}) {
        SCOPED_TRACE(testing::Message() << "mover trigger " << moverTrigger);
        mover.GetComponent<engine::Collider>()->SetTrigger(moverTrigger);
        zoneLog.events.clear();
        Steps(kRest);
        MoveTo(mover, kInside);  // a resting collider teleported onto a resting zone
        Steps(1);
        Steps(kRest);
        MoveTo(mover, kOutside);
        Steps(1);
        EXPECT_EQ(zoneLog.events, (Events{"enter Mover", "exit Mover"}));
    }

    // A collider made over a resting zone, then the layer matrix changed while both rest.
    zoneLog.events.clear();
    Steps(kRest);
    SceneObject& wall = Box("Wall", kInside, {1, 1, 1}, false);
    Steps(1);
    EXPECT_EQ(zoneLog.events, Events{"enter Wall"});
    Steps(kRest);
    zone.SetLayer(8);
    wall.SetLayer(9);
    Physics().Settings().SetLayerCollision(8, 9, false);
    Steps(1);
    Steps(kRest);
    Physics().Settings().SetLayerCollision(8, 9, true);
    Steps(1);
    Steps(kRest);
    MoveTo(wall, kOutside);  // a solid collider moved off a resting zone
    Steps(1);
    EXPECT_EQ(zoneLog.events, (Events{"enter Wall", "exit Wall", "enter Wall", "exit Wall"}));
}

}  // namespace
