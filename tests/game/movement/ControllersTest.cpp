/*
 * Drives the movement controllers frame by frame and checks where they end up and what they
 * report. Destination tests build a navigation mesh, put an agent and a controller on it and wait
 * for the arrival event and callback. Direction tests move a character controller along a given
 * direction, fed directly, through a stick provider or by a path follower. A frame lasts a
 * sixtieth of a second, so the frame counts below turn into distances and angles. Key presses go
 * into shared input state, and each test that presses a key releases it at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "MovementFixture.h"
#include "engine/math/BezierPath.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Input.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/framework/movement/BezierPathFollower.h"
#include "game/framework/movement/DestinationControllers.h"
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/movement/InputProviders.h"
#include "game/framework/movement/JoystickInput.h"

namespace {

using engine::nav::NavMeshAgent;
using engine::nav::NavMeshSource;

class DestinationTest : public movement_test::MovementTest {
protected:
    std::shared_ptr<engine::nav::NavigationSystem> nav;

    // Call this before creating walkers, so that the mesh is there when their agents start. It
    // returns void because a fatal ASSERT_TRUE can only be used in a function without a result.
    void Install(const NavMeshSource& source) {
        auto mesh = engine::nav::NavMesh::Build(source);
        ASSERT_TRUE(mesh->Valid());
        nav = engine::nav::NavigationSystem::Install(world, mesh);
    }
    // A flat square at height 0, reaching from -10 to 10 on x and z. Tests add obstacles to it
    // before the mesh is built.
    static NavMeshSource Floor() {
        NavMeshSource s;
        s.floorRects.push_back({{-10, -10}, {10, 10}, 0.0f});
        return s;
    }
    // Works for a controller type that has SetAgent. Agent and controller share one object, and
    // the walker has no speed of its own until the test sets one.
    template <class C>
    C& MakeWalker(const glm::vec3& at) {
        engine::SceneObject& o = world.CreateObject("Walker");
        o.GetTransform().SetPosition(at);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.SetRadius(0.4f);
        auto& controller = o.AddComponent<C>();
        controller.SetAgent(&agent);
        return controller;
    }
};

TEST_F(DestinationTest, WalksAroundAnObstacleAndReportsArrivalOnce) {
    NavMeshSource s = Floor();
    s.obstacles.push_back({{0, 1, 0}, {0.6f, 2, 8}, 0});  // a wall between start and goal, z in [-4, 4]
    Install(s);
    auto& walker = MakeWalker<barkeep::CharacterControllerDestination>({-4, 0, 0});
    walker.BaseMoveSpeedReference().SetValue(3.5f);
    int reached = 0, callbacks = 0;
    walker.DestinationReached.Subscribe([&] { ++reached; });
    Frames(1);
    // A new controller has nowhere to go, so it counts as arrived, yet it must not raise the event
    // for that: reached is still 0 when the loop below starts.
    EXPECT_TRUE(walker.HasReachedDestination()) << "a controller starts as arrived";
    walker.SetDestination({4, 0, 0}, [&] { ++callbacks; });
    EXPECT_FALSE(walker.HasReachedDestination());

    float widest = 0.0f;
    // The limit of 900 frames is 15 seconds. The way round the wall is about 12 units, roughly 3.5
    // seconds at speed 3.5, so a walker that gets stuck ends the loop instead of hanging the test.
    for (int i = 0; i < 900 && reached == 0; ++i) {
        Frames(1);
        // The absolute value lets the walker choose either end of the wall. The wall reaches 4 on
        // both sides, so a widest value above 4 shows that it went round and not through.
        widest = std::max(widest, std::abs(walker.GetTransform().Position().z));
    }
    ASSERT_EQ(reached, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_GT(widest, 4.0f) << "the path goes round the end of the wall";
    EXPECT_LT(glm::length(walker.GetTransform().Position() - glm::vec3(4, 0, 0)), 0.3f);
    // Two more seconds of standing at the goal would reveal an event or callback that repeats
    // every frame.
    Frames(120);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(walker.IsMoving());
}

TEST_F(DestinationTest, ADestinationInAClosedRoomLeavesTheControllerTravelling) {
    NavMeshSource s = Floor();
    // The first value is the distance from the room's centre to a wall's centre: half the room,
    // 1.5, plus half a wall, 0.15. The length 3.6 is the room plus a wall on each side, so the
    // walls meet at the corners and leave no gap.
    const float h = 1.5f + 0.15f, len = 3.6f;  // a 3 m room at (5, 5) with 0.3 m walls
    s.obstacles.push_back({{5, 1, 5 - h}, {len, 2, 0.3f}, 0});
    s.obstacles.push_back({{5, 1, 5 + h}, {len, 2, 0.3f}, 0});
    s.obstacles.push_back({{5 - h, 1, 5}, {0.3f, 2, len}, 0});
    s.obstacles.push_back({{5 + h, 1, 5}, {0.3f, 2, len}, 0});
    Install(s);
    auto& walker = MakeWalker<barkeep::CharacterControllerDestination>({-5, 0, -5});
    walker.BaseMoveSpeedReference().SetValue(4.0f);
    int reached = 0;
    walker.DestinationReached.Subscribe([&] { ++reached; });
    Frames(1);
    // Event and callback share one counter, so a single zero check covers both.
    walker.SetDestination({5, 0, 5}, [&] { ++reached; });
    // Ten seconds at speed 4 would cover 40 units. The goal is about 14 away, so lack of time
    // cannot be the reason for not arriving.
    Frames(600);
    EXPECT_EQ(reached, 0);
    EXPECT_FALSE(walker.HasReachedDestination());
    EXPECT_GT(walker.RemainingDistance(), walker.StoppingDistance());
}

TEST_F(DestinationTest, ANewDestinationReplacesTheEarlierCallback) {
    Install(Floor());
    auto& walker = MakeWalker<barkeep::CharacterControllerDestination>({0, 0, 0});
    walker.BaseMoveSpeedReference().SetValue(4.0f);
    Frames(1);
    std::vector<std::string> calls;
    walker.SetDestination({5, 0, 0}, [&] { calls.push_back("first"); });
    // Ten frames at speed 4 cover at most 0.67 of the 5 units, so the first walk is still under
    // way when it is replaced. Its callback must then be dropped and not called early.
    Frames(10);
    walker.SetDestination({0, 0, 3}, [&] { calls.push_back("second"); });
    Frames(300);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(DestinationTest, MoveSpeedStatChangesTheAgentSpeedAtOnce) {
    Install(Floor());
    engine::SceneObject& o = world.CreateObject("Customer");
    o.SetActive(false);
    auto& unit = o.AddComponent<barkeep::Unit>();
    auto speed = std::make_shared<barkeep::UnitStatFloat>(2.0f);
    unit.SetStatsByType({{barkeep::UnitStatType::MoveSpeed, speed}});
    auto& agent = o.AddComponent<NavMeshAgent>();
    auto& walker = o.AddComponent<barkeep::UnitMovementDestination>();
    walker.SetAgent(&agent);
    walker.SetUnit(&unit);
    // Agent and unit are assigned while the object is inactive, so the stat's speed of 2 is in
    // place after the first frame.
    o.SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(agent.Speed(), 2.0f);
    walker.SetDestination({8, 0, 0});
    Frames(20);
    speed->BaseValue.SetValue(5.0f);
    EXPECT_FLOAT_EQ(agent.Speed(), 5.0f) << "mid-walk, without waiting for a frame";
    // Intensity scales the stat: 5 times 0.5 gives 2.5.
    walker.SetMoveIntensity(0.5f);
    EXPECT_FLOAT_EQ(agent.Speed(), 2.5f);
}

class DirectionTest : public movement_test::MovementTest {
protected:
    // The controller and the mover sit on the same object. Intensity is left for the test to set.
    barkeep::CharacterControllerDirection& MakeMover(const glm::vec3& at, float speed) {
        engine::SceneObject& o = world.CreateObject("Mover");
        o.GetTransform().SetPosition(at);
        auto& cc = o.AddComponent<engine::CharacterController>();
        auto& mover = o.AddComponent<barkeep::CharacterControllerDirection>();
        mover.SetController(&cc);
        mover.BaseMoveSpeedReference().SetValue(speed);
        return mover;
    }
};

TEST_F(DirectionTest, AnAirborneMoverDropsAWholeGravityUnitInOneStep) {
    auto& mover = MakeMover({0, 20, 0}, 3.0f);
    mover.SetMoveDirection({1, 0.7f, 0});
    EXPECT_EQ(mover.MoveDirection(), glm::vec3(1, 0, 0)) << "the vertical part is dropped";
    mover.SetMoveIntensity(1.0f);
    Frames(1);
    // Sideways movement is scaled by the frame time, 3 / 60 = 0.05, but the fall is not: the full
    // 9.81 is applied in each step. The height goes from 20 to 10.19 to 0.38, and the third step
    // ends on the floor. Scaling the fall by frame time would break these expectations.
    movement_test::ExpectNear(mover.GetTransform().Position(), {3.0f / 60.0f, 20.0f - 9.81f, 0});
    Frames(1);
    EXPECT_NEAR(mover.GetTransform().Position().y, 20.0f - 2 * 9.81f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(mover.GetTransform().Position().y, 0.0f, 1e-4f) << "the floor stops the fall";
    EXPECT_TRUE(mover.Controller()->IsGrounded());
    EXPECT_FLOAT_EQ(mover.CurrentMoveSpeed(), 3.0f);

    // The direction is still set, so it is the intensity alone that stops the mover. The
    // comparison is exact to catch even a slight drift.
    mover.SetMoveIntensity(0.0f);
    const glm::vec3 at = mover.GetTransform().Position();
    Frames(10);
    EXPECT_EQ(mover.GetTransform().Position(), at) << "intensity 0 stands still";
}

TEST_F(DirectionTest, TurnsTowardsItsDirectionAtTheRotationSpeed) {
    auto& mover = MakeMover({0, 0, 0}, 1.0f);
    mover.SetRotation(true, false, 90.0f);  // 1.5 degrees per frame
    mover.SetMoveDirection({1, 0, 0});
    Frames(30);
    EXPECT_NEAR(mover.GetTransform().EulerAngles().y, 45.0f, 0.1f);
    // Sixty more frames could turn another 90 degrees, to 135. Ending at 90 shows that the turn
    // stops at the target and does not swing past it.
    Frames(60);
    EXPECT_NEAR(mover.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(DirectionTest, ProviderMapsStickLengthToIntensityWithAThreshold) {
    auto& mover = MakeMover({0, 0, 0}, 1.0f);
    auto input = std::make_unique<barkeep::JoystickInputSO>();
    auto& provider = world.CreateObject("Input").AddComponent<barkeep::DirectionalMovementInputProvider>();
    struct Case {
        glm::vec2 stick;
        float minIntensity;
        float intensity;
        glm::vec3 direction;
    };
    // The stick's y becomes the world's z. In the last row the stick (0.3, 0.4) has length 0.5,
    // which becomes the intensity because the minimum is 0, and dividing by that length gives the
    // direction (0.6, 0, 0.8). With a minimum of 1, a stick at or past the threshold gives full
    // intensity.
    const Case cases[] = {
        {{0.05f, 0}, 1.0f, 0.0f, {0, 0, 0}},  // under the 0.1 threshold: standing
        {{0.5f, 0}, 1.0f, 1.0f, {1, 0, 0}},   // past it: full speed
        {{0, -0.1f}, 1.0f, 1.0f, {0, 0, -1}}, // exactly at it counts
        {{0.3f, 0.4f}, 0.0f, 0.5f, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        provider.Configure(input.get(), &mover, true, 0.1f, c.minIntensity);
        input->UpdateInput(c.stick.x, c.stick.y);
        Frames(1);
        EXPECT_NEAR(mover.MoveIntensity(), c.intensity, 1e-5f) << c.stick.x << "," << c.stick.y;
        movement_test::ExpectNear(mover.MoveDirection(), c.direction, 1e-5f);
    }
}

TEST_F(DirectionTest, BinderCopiesTheJoystickAndZeroesWhenDisabled) {
    auto input = std::make_unique<barkeep::JoystickInputSO>();
    engine::SceneObject& o = world.CreateObject("Joystick");
    auto& joystick = o.AddComponent<engine::ui::OnScreenJoystick>();
    auto& binder = o.AddComponent<barkeep::JoystickInputBinder>();
    binder.Configure(&joystick, input.get());
    // The on-screen joystick also reads the keyboard, so holding D acts as a stick pushed fully to
    // the right.
    engine::ui::Input::FeedKey(engine::ui::Key::D, true);
    Frames(2);
    EXPECT_EQ(input->Direction(), glm::vec2(1, 0));
    EXPECT_TRUE(input->HasInput());
    // No frame runs between this and the check, so the zero must be written while disabling.
    // Otherwise the last direction would stay in the input object and the character would keep
    // walking.
    binder.SetEnabled(false);
    EXPECT_EQ(input->Direction(), glm::vec2(0, 0));
    // The key state is static and outlives the test's world. A key left down would push the stick
    // in the next test.
    engine::ui::Input::FeedKey(engine::ui::Key::D, false);
}

TEST_F(DirectionTest, ACharacterMovesOnTheFrameTheStickIsPushed) {
    // The character (its input provider, then its mover) comes before the joystick in the
    // scene, as in a level: the stick must still be read before they run, or every push would
    // arrive a frame late.
    engine::SceneObject& player = world.CreateObject("Player");
    // These components are added in the order in which they depend on each other: the provider
    // passes direction and intensity to the mover.
    auto& cc = player.AddComponent<engine::CharacterController>();
    auto& provider = player.AddComponent<barkeep::DirectionalMovementInputProvider>();
    auto& mover = player.AddComponent<barkeep::CharacterControllerDirection>();
    mover.SetController(&cc);
    mover.BaseMoveSpeedReference().SetValue(3.0f);
    auto input = std::make_unique<barkeep::JoystickInputSO>();
    provider.Configure(input.get(), &mover, false, 0.1f, 1.0f);
    engine::SceneObject& o = world.CreateObject("Joystick");
    auto& joystick = o.AddComponent<engine::ui::OnScreenJoystick>();
    o.AddComponent<barkeep::JoystickInputBinder>().Configure(&joystick, input.get());
    Frames(1);
    engine::ui::Input::FeedKey(engine::ui::Key::D, true);
    // Exactly one frame runs after the key goes down. With a second one, a stick that is read late
    // would pass unnoticed.
    Frames(1);
    EXPECT_GT(mover.GetTransform().Position().x, 0.0f);
    engine::ui::Input::FeedKey(engine::ui::Key::D, false);
}

TEST_F(DirectionTest, PathFollowerWalksToTheDesiredDistanceAndStops) {
    auto& mover = MakeMover({0, 0, 0}, 2.0f);
    auto& follower = mover.GetObject().AddComponent<barkeep::BezierPathFollower>();
    follower.SetController(&mover);
    // A straight path of length 10 along x, so the distance on the path equals the x position.
    follower.SetPath(engine::BezierPath::FromVertices({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_FLOAT_EQ(follower.CurrentDistanceOnPath(), 0.0f);
    int reached = 0;
    follower.DestinationReached.Subscribe([&] { ++reached; });
    follower.SetDesiredDistanceOnPath(4.0f);
    mover.SetMoveIntensity(1.0f);
    // At speed 2 these frames would carry the mover 6.67 units. Stopping near 4 therefore comes
    // from the follower, which sets the intensity to 0 on arrival.
    Frames(200);
    EXPECT_EQ(reached, 1);
    EXPECT_FLOAT_EQ(follower.CurrentDistanceOnPath(), 4.0f);
    EXPECT_FLOAT_EQ(mover.MoveIntensity(), 0.0f);
    EXPECT_NEAR(mover.GetTransform().Position().x, 4.0f, 0.1f);

    follower.SetDesiredDistanceOnPath(1.0f);  // behind: taken at once
    Frames(1);
    // Walking back from 4 to 1 would take 1.5 seconds, but a target behind the follower is
    // accepted in a single frame and raises the event again.
    EXPECT_EQ(reached, 2);
    EXPECT_FLOAT_EQ(follower.CurrentDistanceOnPath(), 1.0f);
}

}  // namespace
