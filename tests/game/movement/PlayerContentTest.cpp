/*
 * Drives the real player template with fed pointer events and checks what comes out at the far
 * end: position, animator values and tray capacity. Each test loads the floor scene afresh, and
 * SetUp lets two frames pass so that the character stands on the ground before anything is
 * measured. Push and Release turn a wish such as half a radius to the right into pointer events,
 * which the joystick reads during the frames that follow. Distances and durations are counted in
 * frames of 1/60 s.
 */
#include <memory>
#include <string>

#include "MovementFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Input.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Screen.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/units/Unit.h"
#include "game/framework/units/UnitStatModifier.h"

namespace {

using barkeep::ResourceState;
using engine::ui::PointerAction;

// The test floor with the player template spawned in it, steered through the on-screen joystick.
class PlayerContentTest : public movement_test::MovementTest {
protected:
    engine::SceneObject* player = nullptr;
    engine::ui::OnScreenJoystick* joystick = nullptr;
    const glm::vec2 press{400, 500};

    // The ASSERT checks stop a test here if the scene lacks the player or the joystick, because
    // the tests use both pointers without checking them again.
    void SetUp() override {
        engine::PhysicsWorld::Of(world);
        engine::ui::Screen::SetSize({1080, 1920});
        const engine::LoadReport report = content.LoadScene("test/TestFloor.scene.json", world.ActiveSceneSlot());
        ASSERT_TRUE(report.Ok());
        player = world.FindObjectByName("Player [Auto Spawned]");
        ASSERT_NE(player, nullptr);
        engine::SceneObject* stick = world.FindObjectByName("Joystick");
        ASSERT_NE(stick, nullptr);
        joystick = stick->GetComponent<engine::ui::OnScreenJoystick>();
        ASSERT_NE(joystick, nullptr);
        Frames(2);  // started and grounded
    }
    // Pointer state is fed through static calls on Input, so a finger left down by one test would
    // still be down in the next without the reset.
    void TearDown() override {
        engine::ui::Input::Reset();
        world.DestroyAllObjects();
    }
    // Holds the stick pushed by `push` of its radius (x right, y up on screen).
    void Push(glm::vec2 push) {
        // The press sets the place the push is measured from. It gets a frame of its own before
        // the move, so the stick sees a press followed by a drag. Push({0.5f, 0}) ends half a
        // radius to the right of (400, 500).
        engine::ui::Input::FeedPointer(PointerAction::Down, 1, press);
        Frames(1);
        engine::ui::Input::FeedPointer(PointerAction::Move, 1, press + push * joystick->RadiusPixels());
        Frames(1);
    }
    void Release() {
        engine::ui::Input::FeedPointer(PointerAction::Up, 1, press);
        Frames(2);
    }
    glm::vec3 Position() const { return player->GetTransform().Position(); }
};

TEST_F(PlayerContentTest, AFivePercentPushLeavesThePlayerStandingAndHalfMovesAtFullSpeed) {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    const glm::vec3 start = Position();
    Push({0.05f, 0});
    Frames(30);
    // Exact equality is intended: a push this small must give no movement at all, not merely a
    // slow one.
    EXPECT_EQ(Position(), start);

    Release();
    Push({0.5f, 0});
    // Taken after Push has already run its frames, so the distance covers 30 whole frames of
    // walking: 4 x 0.5 s = 2.0.
    const glm::vec3 from = Position();
    Frames(30);  // half a second at MoveSpeed 4
    EXPECT_NEAR(Position().x - from.x, 2.0f, 1e-3f);
    EXPECT_NEAR(Position().z, from.z, 1e-4f);
    auto* mover = player->GetComponent<barkeep::UnitMovementDirection>();
    EXPECT_FLOAT_EQ(mover->CurrentMoveSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(player->GetComponent<engine::Animator>()->GetFloat("Speed"), 4.0f);

    Release();
    EXPECT_FLOAT_EQ(mover->MoveIntensity(), 0.0f);
}

TEST_F(PlayerContentTest, ThePlayerSlidesAlongAWallInsteadOfStopping) {
    Push(glm::normalize(glm::vec2(1, 1)));  // towards the inner wall at x = 3, and along it
    // At speed 4 the diagonal gives 4 x 0.707 = 2.83 along each axis. After 70 frames (1.17 s) the
    // free axis has covered about 3.3, which lies between the two z limits below.
    Frames(70);  // reaches the wall after about 0.85 s, its end (z = 4) only after 1.4 s
    const glm::vec3 p = Position();
    EXPECT_NEAR(p.x, 3.0f - 0.2f - 0.4f, 0.05f) << "held at the wall face by its radius";
    EXPECT_GT(p.z, 3.0f) << "kept going along the wall after touching it at z = 2.4";
    EXPECT_LT(p.z, 4.0f);
}

TEST_F(PlayerContentTest, AStatModifierRaisesTheTrayCapacityForItsDuration) {
    MakePools();
    auto* carrier = player->GetComponent<barkeep::ResourceCarrierPlayer>();
    auto* unit = player->GetComponent<barkeep::Unit>();
    ASSERT_TRUE(carrier && unit);
    EXPECT_EQ(carrier->Capacity(), 5);
    // Five glasses fill the unmodified tray exactly, so any room found later comes from the
    // modifier.
    for (int i = 0; i < 5; ++i) carrier->ReceiveResourceObject(Glass(ResourceState::Full));
    EXPECT_TRUE(carrier->CapacityIsFull());

    auto boost = std::make_shared<barkeep::UnitStatModifierInt>();
    boost->TargetUnitStatType = barkeep::UnitStatType::StackCapacity;
    boost->ModifierValue = 3;
    boost->DurationValue = 2.0f;
    unit->AddStatModifier(boost);
    EXPECT_EQ(carrier->Capacity(), 8);
    EXPECT_TRUE(carrier->CanReceiveResource());
    // 115 frames are 1.92 s, just inside the 2 s duration, and ten more make 2.08 s, just past it.
    Frames(115);
    EXPECT_EQ(carrier->Capacity(), 8);
    Frames(10);
    // The capacity falls back to 5 while five glasses are held, so the tray is full again without
    // having received anything.
    EXPECT_EQ(carrier->Capacity(), 5);
    EXPECT_FALSE(carrier->CanReceiveResource());
    EXPECT_TRUE(log.Contains("carrier warning: Tray is full!\nDeliver some glasses first."));

    // Carrying raised the arms' layer through the template's layer raiser and showed the platter.
    EXPECT_FLOAT_EQ(player->GetComponent<engine::Animator>()->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(world.FindObjectByName("Platter")->ActiveSelf());
}

}  // namespace
