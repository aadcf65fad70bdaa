// Agents walking in a scene: arrival as the game tests it, re-enabling, unreachable places,
// crowd avoidance, speed, stopping and the crowd's bookkeeping.

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"

namespace nav_test {
namespace {

using engine::LogLevel;

// Counts rising edges of the game's arrival test over the frames it watches.
struct ArrivalWatch {
    // Starts false, so an agent that already counts as arrived at the first look is counted as one
    // arrival.
    bool last = false;
    int arrivals = 0;
    // Meant to be called after each frame: a state that becomes true and false again between two
    // calls goes unnoticed. An agent that arrives, loses the state and regains it counts twice,
    // which is how the tests catch flickering.
    void See(const NavMeshAgent& a) {
        bool now = GameArrived(a);
        if (now && !last) ++arrivals;
        last = now;
    }
};

TEST_F(NavTest, WalksAroundAnObstacleAndArrivesExactlyOnce) {
    NavMeshSource s = OpenFloor();
    NavObstacle wall{{0, 0.5f, 0}, {4, 1, 1}, 0};
    s.obstacles.push_back(wall);
    Install(s);
    auto& agent = MakeAgent({0, 0, -4});
    const glm::vec3 goal{0, 0, 4};
    ASSERT_TRUE(agent.SetDestination(goal));

    ArrivalWatch watch;
    // Looked at before any frame has run, so an arrival reported from the values left over from
    // before the order would be counted here.
    watch.See(agent);
    EXPECT_EQ(watch.arrivals, 0) << "pending right after SetDestination";
    int arrivedFrame = -1;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        glm::vec3 p = Pos(agent);
        // The box has half extents of 2 m and 0.5 m, each grown by 0.3 m for the agent's body.
        // Both axes must be within the limits to be inside, so passing beside the wall at x = 2.5
        // is fine even when z is 0.
        ASSERT_FALSE(std::abs(p.x) < 2.0f + 0.3f && std::abs(p.z) < 0.5f + 0.3f)
            << "inside the obstacle at frame " << frame << ": " << p.x << "," << p.z;
        watch.See(agent);
        if (watch.arrivals == 1 && arrivedFrame < 0) arrivedFrame = frame;
    }
    // The watch covers 600 frames, well past the arrival, so a second rising edge while the agent
    // stands at the goal would also fail.
    EXPECT_EQ(watch.arrivals, 1);
    ASSERT_GT(arrivedFrame, 0);
    // Around the wall is about 9.7 m at 3.5 m/s: under 4 s including start and braking.
    EXPECT_LT(arrivedFrame, 4 * 60);
    EXPECT_TRUE(GameArrived(agent));
    // Exact zero matters because the path is kept after arrival, and GameArrived then requires a
    // speed equal to 0. A tiny leftover velocity would keep the game waiting forever.
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LE(agent.RemainingDistance(), agent.StoppingDistance());
    EXPECT_LT(glm::distance(Pos(agent), goal), 0.01f);
    EXPECT_EQ(log.Sink().Count(LogLevel::Error), 0u);
}

TEST_F(NavTest, DestinationInsideFurnitureArrivesAtItsEdge) {
    // A seat point inside a table's footprint lands on the mesh edge a radius off the table;
    // the agent must still get there and arrive, also with others walking about.
    NavMeshSource s = OpenFloor();
    s.obstacles.push_back({{3, 0.4f, 0}, {1.2f, 0.8f, 1.2f}, 30.0f});
    Install(s);
    auto& agent = MakeAgent({-4, 0, 0});
    auto& other = MakeAgent({3, 0, -4}, "Other");
    ASSERT_TRUE(agent.SetDestination({3, 0, 0.4f}));
    ASSERT_TRUE(other.SetDestination({3, 0, 4}));
    // Destination returns the point the request was moved to, not the one asked for, so the final
    // distance has to be measured against this value.
    const glm::vec3 seat = agent.Destination();
    EXPECT_GT(glm::distance(seat, glm::vec3(3, 0, 0.4f)), 0.2f) << "moved out of the table";
    ArrivalWatch watch;
    // The walk is roughly 7 m, about 2 s at the default 3.5 m/s; the remaining time would show a
    // second arrival or an agent nudged off its seat.
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        watch.See(agent);
    }
    EXPECT_EQ(watch.arrivals, 1);
    EXPECT_LT(glm::distance(Pos(agent), seat), 0.01f);
}

TEST_F(NavTest, ValuesAreConsistentRightAfterSetDestination) {
    Install(OpenFloor());
    auto& agent = MakeAgent({-3, 0, 0});
    agent.SetStoppingDistance(0.5f);
    // Freshly placed with nowhere to go: arrived by the game's test, with nothing pending.
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    // With no path the speed is not looked at, and a remaining distance of 0 is within the
    // stopping distance of 0.5, so an idle agent counts as arrived.
    EXPECT_TRUE(GameArrived(agent));

    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    // Pending has to be set inside the call itself. The agent was counted as arrived a moment ago,
    // and GameArrived relies on this flag to turn false before the first frame has planned a path.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(GameArrived(agent));
    EXPECT_NEAR(agent.Destination().x, 3.0f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), agent.StoppingDistance());
    // From x = -3 to x = 3 in a straight line is 6 m, less the little covered in the first frame.
    EXPECT_NEAR(agent.RemainingDistance(), 6.0f, 0.1f);
    EXPECT_FALSE(GameArrived(agent));

    Frames(4 * 60);
    ASSERT_TRUE(GameArrived(agent));
    // Stops at the stopping distance, not on the point.
    EXPECT_NEAR(glm::distance(Pos(agent), glm::vec3(3, 0, 0)), 0.5f, 0.03f);

    // Asking for the same destination again changes nothing; a new one is pending at once.
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    // The repeated request must not raise the pending flag, otherwise code that asks again each
    // frame would never see an arrival.
    EXPECT_TRUE(GameArrived(agent));
    ASSERT_TRUE(agent.SetDestination({3, 0, 4}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(GameArrived(agent));
}

TEST_F(NavTest, DisableAndReEnableInTheSameFrame) {
    Install(OpenFloor());
    auto& agent = MakeAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    // Half a second is enough to be moving but not to arrive, so the disabling below has a real
    // path and velocity to clear.
    Frames(30);
    ASSERT_GT(glm::length(agent.Velocity()), 0.0f);

    // Switched off while "seated": out of the crowd, no path, no motion.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_EQ(nav->PlacedAgentCount(), 0);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // A disabled agent refuses the order and logs an error, so callers have to enable it first.
    EXPECT_FALSE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "SetDestination can only be called"));
    // Carried somewhere else while off; the crowd does not pull it back.
    agent.GetTransform().SetPosition({2, 0, 6});
    Frames(5);
    // Compared exactly: while the agent is off, nothing may write to its transform, not even a
    // small correction.
    EXPECT_EQ(Pos(agent), glm::vec3(2, 0, 6));

    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    // Enabling places the agent where its transform stands now, not where it was switched off, and
    // the old errand to x = 5 is gone.
    EXPECT_NEAR(glm::distance(Pos(agent), glm::vec3(2, 0, 6)), 0.0f, 0.01f);
    EXPECT_FALSE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    // A destination set in the same frame is taken.
    ASSERT_TRUE(agent.SetDestination({2, 0, -6}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(GameArrived(agent));

    ArrivalWatch watch;
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        watch.See(agent);
    }
    EXPECT_EQ(watch.arrivals, 1);
    EXPECT_NEAR(glm::distance(Pos(agent), glm::vec3(2, 0, -6)), 0.0f, 0.01f);
}

TEST_F(NavTest, UnreachableDestinationKeepsTravellingWithoutArrival) {
    NavMeshSource s = OpenFloor();
    // The room's walls leave no opening. The floor inside is still walkable, so the destination is
    // accepted although no route leads to it.
    AddClosedRoom(s, {5, 5}, 3.0f);
    Install(s);
    auto& agent = MakeAgent({-5, 0, 5});
    agent.SetStoppingDistance(0.3f);
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));

    ArrivalWatch watch;
    for (int i = 0; i < 10 * 60; ++i) {
        Frames(1);
        watch.See(agent);
        // Must hold in every frame, also once the agent stands still at the end of its partial
        // path. Measured to the path's end, the distance would drop to 0 and the game would take
        // that for an arrival.
        ASSERT_GT(agent.RemainingDistance(), agent.StoppingDistance()) << "frame " << i;
    }
    EXPECT_EQ(watch.arrivals, 0);
    EXPECT_FALSE(GameArrived(agent));
    // It went as close as it could: just outside the walls, a radius clear of them.
    glm::vec3 p = Pos(agent);
    // The larger of the two axis offsets tells how far outside a square room the agent is,
    // whichever wall it ended at. Half the interior, the wall and the 0.4 m clearance add up to
    // 1.5 + 0.3 + 0.4 = 2.2 m.
    float offCentre = std::max(std::abs(p.x - 5.0f), std::abs(p.z - 5.0f));
    EXPECT_NEAR(offCentre, 1.5f + 0.3f + 0.4f, 0.2f);
    // Measured to the real destination, not to where the path ends.
    EXPECT_GT(agent.RemainingDistance(), 1.8f);
    // Standing still with a zero velocity is therefore not proof of arrival; the remaining
    // distance has to be checked too.
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(agent.Destination().x, 5.0f, 0.01f);
    EXPECT_EQ(log.Sink().Count(LogLevel::Error), 0u);
}

TEST_F(NavTest, CrossingAgentsKeepApart) {
    struct Crossing {
        const char* name;
        glm::vec3 aFrom, aTo, bFrom, bTo;
    };
    const Crossing cases[] = {
        {"head on", {-5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {-5, 0, 0}},
        {"head on, slightly offset", {-5, 0, 0}, {5, 0, 0}, {5, 0, 0.05f}, {-5, 0, 0.05f}},
        {"at right angles", {-5, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 0, 5}},
    };
    Install(OpenFloor());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& a = MakeAgent(c.aFrom, "A");
        auto& b = MakeAgent(c.bFrom, "B");
        a.SetRadius(0.4f);
        b.SetRadius(0.4f);
        ASSERT_TRUE(a.SetDestination(c.aTo));
        ASSERT_TRUE(b.SetDestination(c.bTo));
        // Starts far above any possible distance on the floor, so the first frame's measurement
        // replaces it.
        float closest = 1e9f;
        ArrivalWatch wa, wb;
        for (int i = 0; i < 8 * 60; ++i) {
            Frames(1);
            closest = std::min(closest, glm::distance(Pos(a), Pos(b)));
            wa.See(a);
            wb.See(b);
        }
        // Two radii of 0.4 m touch at 0.8 m between centres. Avoidance may let them overlap
        // slightly, so the limit is 80 percent of that, 0.64 m.
        EXPECT_GT(closest, (0.4f + 0.4f) * 0.8f);
        EXPECT_EQ(wa.arrivals, 1);
        EXPECT_EQ(wb.arrivals, 1);
        // Both agents go before the next case, or they would stand in the way of the new pair. The
        // extra frame lets the destruction take effect.
        world.Destroy(a.GetObject());
        world.Destroy(b.GetObject());
        Frames(1);
    }
}

TEST_F(NavTest, SpeedAndTurningStayWithinLimits) {
    Install(OpenFloor());
    auto& agent = MakeAgent({-8, 0, 0});
    agent.SetSpeed(2.0f);
    agent.SetAcceleration(20.0f);
    agent.SetAngularSpeed(90.0f);
    ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
    // Has to match the step that Frames advances by, since it turns distance per frame into speed
    // and the turning rate into an angle per frame.
    const float dt = 1.0f / 60.0f;
    float fastest = 0.0f;
    glm::vec3 before = Pos(agent);
    glm::quat facing = agent.GetTransform().Rotation();
    float widestTurn = 0.0f;
    for (int i = 0; i < 3 * 60; ++i) {
        Frames(1);
        glm::vec3 now = Pos(agent);
        // Speed is measured from the positions as well as read from Velocity, so a transform
        // moving faster than the agent reports would be caught.
        fastest = std::max(fastest, glm::distance(before, now) / dt);
        ASSERT_LE(glm::length(agent.Velocity()), 2.0f * 1.001f);
        glm::quat r = agent.GetTransform().Rotation();
        widestTurn = std::max(widestTurn, engine::Rotation::Angle(facing, r));
        facing = r;
        before = now;
    }
    EXPECT_LE(fastest, 2.0f * 1.001f);
    // The lower limit shows that the agent really reached its speed; without it an agent that
    // never moved would pass the upper one.
    EXPECT_GT(fastest, 2.0f * 0.95f);
    // Started facing +z, walks towards +x: turns at 90 degrees per second at most.
    EXPECT_LE(widestTurn, 90.0f * dt * 1.01f);
    // The quarter turn needs about 1 s of the 3 s walked, so the facing has settled by now.
    EXPECT_NEAR(engine::Rotation::Angle(facing, engine::Rotation::LookRotation({1, 0, 0})), 0.0f, 1.0f);
    // 3 s at 2 m/s from x = -8.
    EXPECT_NEAR(Pos(agent).x, -8.0f + 6.0f, 0.3f);

    // Without UpdateRotation the facing is left alone.
    agent.SetUpdateRotation(false);
    ASSERT_TRUE(agent.SetDestination({-8, 0, 0}));
    // Walking back would call for a half turn, so a second of movement is ample to show whether
    // the rotation is still being driven.
    Frames(60);
    EXPECT_NEAR(engine::Rotation::Angle(agent.GetTransform().Rotation(), facing), 0.0f, 1e-3f);
}

TEST_F(NavTest, StoppedAgentBrakesToExactlyZeroAndWalksOnWhenReleased) {
    Install(OpenFloor());
    auto& agent = MakeAgent({-6, 0, 0});
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    Frames(30);
    agent.SetIsStopped(true);
    Frames(60);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.HasPath());
    // Braking leaves a path and a zero velocity, just like an arrival. The long remaining distance
    // is what tells the two apart.
    EXPECT_FALSE(GameArrived(agent));
    glm::vec3 held = Pos(agent);
    Frames(30);
    // Compared exactly, because a held agent may not drift at all.
    EXPECT_EQ(Pos(agent), held);

    // No new SetDestination follows: releasing the agent must be enough for it to finish the path
    // it kept.
    agent.SetIsStopped(false);
    Frames(5 * 60);
    EXPECT_TRUE(GameArrived(agent));
    EXPECT_NEAR(Pos(agent).x, 6.0f, 0.01f);
}

TEST_F(NavTest, WarpAndMovedTransforms) {
    Install(OpenFloor());
    auto& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
    Frames(10);
    ASSERT_TRUE(agent.Warp({-4, 0, -4}));
    // Warp takes effect within the call, with no frame in between, and drops both the path and the
    // velocity.
    EXPECT_LT(glm::distance(Pos(agent), glm::vec3(-4, 0, -4)), 1e-3f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    glm::vec3 warped = Pos(agent);
    // If the old errand to (5, 0, 5) had survived the warp, the agent would start walking in these
    // frames.
    Frames(10);
    EXPECT_EQ(Pos(agent), warped);
    // The floor ends at 10 m, so this point has no mesh near it; the warp is refused and reported
    // through the log.
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "Warp: the position is not on or near"));

    // Other code moving the transform teleports the agent; it keeps its errand.
    ASSERT_TRUE(agent.SetDestination({4, 0, -4}));
    Frames(10);
    // Unlike Warp, this keeps the destination. The route from the new place is 8 m straight along
    // z, which fits easily into the 4 s below.
    agent.GetTransform().SetPosition({4, 0, 4});
    Frames(4 * 60);
    EXPECT_TRUE(GameArrived(agent));
    EXPECT_NEAR(glm::distance(Pos(agent), glm::vec3(4, 0, -4)), 0.0f, 0.01f);
}

// Sets the destination in its per-frame handler and reads the position in its late handler.
struct Errand : engine::Component {
    glm::vec3 goal{0.0f};
    glm::vec3 seenInUpdate{0.0f}, seenInLate{0.0f};
    bool pendingInUpdate = false;
    void OnUpdate() override {
        // The pointer is used without a null test, so an Errand must sit on an object that also
        // has a NavMeshAgent.
        auto* agent = GetComponent<NavMeshAgent>();
        // Issued again every frame with the same goal; since a repeated destination changes
        // nothing, pending is true only while the first request waits to be planned.
        agent->SetDestination(goal);
        pendingInUpdate = agent->PathPending();
        seenInUpdate = GetTransform().Position();
    }
    void OnLateUpdate() override { seenInLate = GetTransform().Position(); }
};

TEST_F(NavTest, CrowdMovesBetweenFrameHandlersAndLateHandlers) {
    Install(OpenFloor());
    auto& agent = MakeAgent({0, 0, 0});
    auto& errand = agent.GetObject().AddComponent<Errand>();
    errand.goal = {5, 0, 0};
    Frames(1);
    EXPECT_TRUE(errand.pendingInUpdate) << "destination set in the frame handler";
    Frames(1);
    EXPECT_FALSE(errand.pendingInUpdate) << "planned by the crowd update of the frame before";
    for (int i = 0; i < 10; ++i) {
        // Copied before the frame runs, because the late handler overwrites the field during it.
        glm::vec3 lateBefore = errand.seenInLate;
        Frames(1);
        // Equality shows that nothing moves the agent between one frame's late handlers and the
        // next frame's update handlers.
        EXPECT_EQ(errand.seenInUpdate, lateBefore);
        EXPECT_GT(errand.seenInLate.x, errand.seenInUpdate.x) << "moved before the late handlers ran";
    }
}

TEST_F(NavTest, BadRequestsAreLoggedAndRefused) {
    Install(OpenFloor());
    auto& agent = MakeAgent({0, 0, 0});
    // The point lies 30 m beyond the floor's edge on both axes. This is logged as a warning, while
    // the non-finite point below is an error.
    EXPECT_FALSE(agent.SetDestination({40, 0, 40}));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Warning, "nothing walkable near"));
    EXPECT_FALSE(agent.SetDestination({std::nanf(""), 0, 0}));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "not a finite point"));
    agent.SetSpeed(-1.0f);
    // The rejected value leaves the default of 3.5 in place instead of being clamped to 0.
    EXPECT_EQ(agent.Speed(), 3.5f);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "speed must be >= 0"));
    // A refused request must leave no trace; a pending flag left set would make GameArrived false
    // for good.
    EXPECT_FALSE(agent.PathPending());

    // An agent far from the mesh is not placed and says so.
    auto& lost = MakeAgent({60, 0, 60}, "Lost");
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "not on or near the navigation mesh"));
    EXPECT_FALSE(lost.SetDestination({0, 0, 0}));
}

TEST(NavNoSystem, AgentWithoutASystemWaitsForOneAndRefusesToMove) {
    engine::ScopedLogCapture log{true};
    engine::World world;
    auto& o = world.CreateObject("Orphan");
    auto& agent = o.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(log.Sink().Contains(LogLevel::Error, "NavMeshAgent")) << "enabled before the level's mesh: it waits";
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "SetDestination can only be called"));
    world.StepFrames(3);
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0.0f));

    // Installing the system later places agents that are already enabled.
    auto nav = engine::nav::NavigationSystem::Install(world, NavMesh::Build(OpenFloor()));
    // Placement happens during Install, before any frame has run, and the destination refused
    // earlier has to be given again.
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({1, 0, 1}));
}

TEST_F(NavTest, DestroyedAgentsLeaveTheCrowdAndTheCrowdGrows) {
    NavMeshSource s = OpenFloor();
    auto mesh = NavMesh::Build(s);
    nav = engine::nav::NavigationSystem::Install(world, mesh, {2, 1.0f});
    std::vector<NavMeshAgent*> agents;
    // Places the agents 3 m apart, from x = -6 to x = 6, so their parallel walks do not disturb
    // each other.
    for (int i = 0; i < 5; ++i) agents.push_back(&MakeAgent({-6.0f + 3.0f * static_cast<float>(i), 0, -5}));
    EXPECT_EQ(nav->PlacedAgentCount(), 5);
    EXPECT_GE(nav->Capacity(), 5);
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination(Pos(*a) + glm::vec3(0, 0, 8)));
    Frames(20);

    // The handle is taken before the destruction because it can still be asked whether the agent
    // lives, whereas the raw pointer in the list must not be used afterwards.
    engine::Handle<NavMeshAgent> gone(agents[2]);
    world.Destroy(agents[2]->GetObject());
    Frames(1);
    EXPECT_FALSE(gone.IsAlive());
    EXPECT_EQ(nav->PlacedAgentCount(), 4);
    Frames(4 * 60);
    // Index 2 is left out: its pointer refers to the destroyed agent.
    for (int i : {0, 1, 3, 4}) { auto& a = *agents[static_cast<size_t>(i)];
        EXPECT_TRUE(GameArrived(a)) << i << " pend " << a.PathPending() << " rem " << a.RemainingDistance() << " v " << glm::length(a.Velocity()) << " pos " << Pos(a).x << "," << Pos(a).z; }

    // A new mesh places every agent again where it stands.
    glm::vec3 before = Pos(*agents[0]);
    nav->SetNavMesh(NavMesh::Build(OpenFloor(12.0f)));
    EXPECT_EQ(nav->PlacedAgentCount(), 4);
    EXPECT_NEAR(glm::distance(Pos(*agents[0]), before), 0.0f, 0.01f);
    // A null mesh is allowed and takes every agent off the mesh; the components themselves live
    // on.
    nav->SetNavMesh(nullptr);
    EXPECT_EQ(nav->PlacedAgentCount(), 0);
    EXPECT_FALSE(agents[0]->IsOnNavMesh());
}

}  // namespace
}  // namespace nav_test
