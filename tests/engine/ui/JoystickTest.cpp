/*
 * Drives the on-screen joystick with touches and keys and checks its direction, its held state and
 * where its widgets go. The fixture halves the canvas scale, so a radius of 200 units is 100
 * pixels and an offset in pixels divided by 100 gives the expected direction. The Pointer helper
 * feeds one action and runs a frame, so the joystick has reacted when it returns.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"

using namespace engine::ui;

namespace {

class JoystickTest : public ui_test::UiTest {
protected:
    JoystickTest() {
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
        Screen::SetSize({540, 960});  // canvas scale 0.5
        RectTransform& area = Widget("JoystickArea", {0, 0});
        // Anchors at opposite corners with a size of 0 stretch the area over the whole canvas.
        area.SetAnchors({0, 0}, {1, 1});
        joystick = &area.GetObject().AddComponent<OnScreenJoystick>();
        joystick->SetRadius(200);  // 100 pixels
        base = &Widget("Base", {300, 300}, &area);
        handle = &Widget("Handle", {100, 100}, base);
        // The base appears right under the finger, so it must not count as UI that a press could
        // hit.
        base->GetObject().AddComponent<Image>().SetRaycastTarget(false);
        joystick->SetWidgets(base, handle);
    }
    void Pointer(PointerAction a, glm::vec2 p) {
        Input::FeedPointer(a, 3, p);
        Frames(1);
    }

    OnScreenJoystick* joystick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(JoystickTest, DragGivesDirectionOverRadiusAndReleaseGivesZero) {
    ASSERT_FLOAT_EQ(joystick->RadiusPixels(), 100);
    EXPECT_FALSE(base->GetObject().ActiveSelf());

    const glm::vec2 p{200, 300};
    Pointer(PointerAction::Down, p);
    ASSERT_TRUE(joystick->IsHeld());
    EXPECT_TRUE(base->GetObject().ActiveSelf());
    // The base jumps to the press point, which becomes the centre; the direction therefore starts
    // at zero.
    EXPECT_NEAR(base->WorldPosition().x, p.x, 1e-3f);
    EXPECT_NEAR(base->WorldPosition().y, p.y, 1e-3f);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));

    Pointer(PointerAction::Move, p + glm::vec2(50, 0));  // half the radius
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->Direction().y, 0.0f, 1e-5f);
    EXPECT_NEAR(handle->WorldPosition().x, p.x + 50, 1e-3f);

    Pointer(PointerAction::Move, p + glm::vec2(0, -300));  // beyond the radius: clamped
    EXPECT_NEAR(joystick->Direction().x, 0.0f, 1e-5f);
    EXPECT_NEAR(joystick->Direction().y, -1.0f, 1e-5f);
    // The handle stops at the 100 pixel radius although the finger is 300 away.
    EXPECT_NEAR(handle->WorldPosition().y, p.y - 100, 1e-3f);

    Pointer(PointerAction::Up, p + glm::vec2(0, -300));
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0));
    EXPECT_FALSE(base->GetObject().ActiveSelf());
}

TEST_F(JoystickTest, KeyboardWinsWhenNotZero) {
    Pointer(PointerAction::Down, {200, 300});
    Pointer(PointerAction::Move, {250, 300});
    Input::FeedKey(Key::W, true);
    Input::FeedKey(Key::A, true);
    Frames(1);
    glm::vec2 d = joystick->Direction();
    // W and A give (-1, 1), scaled to length 1: 1 / sqrt(2) = 0.7071 on each axis.
    EXPECT_NEAR(d.x, -0.70710677f, 1e-5f);
    EXPECT_NEAR(d.y, 0.70710677f, 1e-5f);
    Input::FeedKey(Key::W, false);
    Input::FeedKey(Key::A, false);
    Frames(2);  // two edges of the same key take two frames
    // The touch was held all along, so its 50 / 100 = 0.5 returns once the keys are up.
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-5f);
}

TEST_F(JoystickTest, PressOnUiDoesNotStartTheJoystickAndASecondTouchIsIgnoredWhileHeld) {
    RectTransform& button = Widget("Button", {100, 100});
    button.GetObject().AddComponent<Image>();  // centred on the screen: canvas units -> (270, 480) px
    Input::FeedPointer(PointerAction::Down, 1, {270, 480});
    Frames(1);
    EXPECT_FALSE(joystick->IsHeld());

    // Pointer 1 is still down on the button, yet a press elsewhere can start the joystick.
    Input::FeedPointer(PointerAction::Down, 2, {100, 100});
    Frames(1);
    ASSERT_TRUE(joystick->IsHeld());
    Input::FeedPointer(PointerAction::Down, 4, {400, 100});
    Input::FeedPointer(PointerAction::Move, 2, {100, 150});
    Frames(1);
    // Pointer 2 moved 50 of 100 pixels up. Had pointer 4 taken over, its fresh press would give
    // zero.
    EXPECT_NEAR(joystick->Direction().y, 0.5f, 1e-5f);
    EXPECT_NEAR(joystick->Direction().x, 0.0f, 1e-5f);
}

}  // namespace
