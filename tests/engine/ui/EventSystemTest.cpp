/*
 * Feeds pointer input to images with handlers and checks which component receives which event. A
 * press picks the topmost raycast target under the pointer, and the event climbs from there
 * through the parents to the nearest object that handles it. Input is queued, so a fed pointer
 * action takes effect when Frames runs the next frame. Tests that look between press and release
 * feed the two by hand, while Tap makes a whole click.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Toggle.h"

using namespace engine::ui;

namespace {

// Records every pointer event it receives.
class Probe : public engine::Component,
              public IPointerClickHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IDragHandler {
public:
    // Tests compare the whole list, so an extra event or a changed order fails as well as a
    // missing one.
    std::vector<std::string> log;
    void OnPointerClick(const PointerEvent&) override { log.push_back("click"); }
    void OnPointerDown(const PointerEvent&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { log.push_back("up"); }
    void OnDrag(const PointerEvent&) override { log.push_back("drag"); }
};

// Takes clicks and nothing else, so presses and drags made on it climb to a parent that handles
// them.
class ClickOnly : public engine::Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

class EventSystemTest : public ui_test::UiTest {
protected:
    // This initialiser runs after the UiTest base is built, so world already exists.
    EventSystem& events = world.CreateObject("EventSystem").AddComponent<EventSystem>();

    // A 200 x 100 image centred at screen (540 + x, 960 + y).
    Image& Target(const char* name, glm::vec2 offset = {0, 0}, RectTransform* parent = nullptr) {
        RectTransform& rt = Widget(name, {200, 100}, parent);
        rt.SetAnchoredPosition(offset);
        return rt.GetObject().AddComponent<Image>();
    }
};

TEST_F(EventSystemTest, ClickOnAButtonReachesItsListenerAndTheJoystickIgnoresIt) {
    Image& image = Target("Button", {100, 200});
    Button& button = image.GetObject().AddComponent<Button>();
    int clicks = 0;
    // The listener holds clicks by reference, so the button must not be clicked after the test
    // body ends.
    button.OnClick().Subscribe([&] { ++clicks; });
    OnScreenJoystick& joystick = world.CreateObject("Joystick").AddComponent<OnScreenJoystick>();

    // The offset (100, 200) puts the button's centre at (540 + 100, 960 + 200) = (640, 1160), so
    // the press hits its middle.
    Input::FeedPointer(PointerAction::Down, 0, {640, 1160});
    Frames(1);
    EXPECT_TRUE(events.PressStartedOverUi(0));
    EXPECT_TRUE(events.IsPointerOverUi(0));
    EXPECT_FALSE(joystick.IsHeld());
    // A click also needs the release, so the count stays 0 while the pointer is down.
    EXPECT_EQ(clicks, 0);
    Input::FeedPointer(PointerAction::Up, 0, {640, 1160});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(joystick.IsHeld());
    EXPECT_EQ(joystick.Direction(), glm::vec2(0));

    // The button spans x 540 to 740 and y 1110 to 1210, which this tap misses.
    Tap({100, 100});  // off the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonStillLetsOtherClickHandlersRun) {
    Image& image = Target("Button");
    Button& button = image.GetObject().AddComponent<Button>();
    ClickOnly& other = image.GetObject().AddComponent<ClickOnly>();
    int clicks = 0;
    button.OnClick().Subscribe([&] { ++clicks; });
    button.SetInteractable(false);

    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    // Both handlers sit on the same object; a button that refuses the click must not use it up for
    // its neighbour.
    EXPECT_EQ(other.clicks, 1);

    // An enclosing group can also forbid interaction; the button's own flag is back on.
    button.SetInteractable(true);
    image.GetObject().AddComponent<CanvasGroup>().SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other.clicks, 2);
}

TEST_F(EventSystemTest, TopmostTargetWinsAndEventsBubbleToTheNearestHandler) {
    Image& back = Target("Back");
    Probe& backProbe = back.GetObject().AddComponent<Probe>();
    Image& front = Target("Front");  // drawn later, so on top
    Probe& frontProbe = front.GetObject().AddComponent<Probe>();
    // Label lies over Front and takes the hit, then its events climb to Front's probe. Back lies
    // under both but is no parent of either, so it gets nothing.
    Image& label = Target("Label", {0, 0}, front.Rect());  // child without handlers

    Tap({540, 960});
    EXPECT_TRUE(backProbe.log.empty());
    EXPECT_EQ(frontProbe.log, (std::vector<std::string>{"down", "up", "click"}));

    // A graphic that is no raycast target, or is under a group that does not block raycasts,
    // lets the press through.
    frontProbe.log.clear();
    // Both flags have to go: with Label still a target, the press would hit it and climb to Front
    // again.
    front.SetRaycastTarget(false);
    label.SetRaycastTarget(false);
    Tap({540, 960});
    EXPECT_EQ(backProbe.log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(frontProbe.log.empty());

    backProbe.log.clear();
    back.GetObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_TRUE(backProbe.log.empty());
    // Front and Label are still no targets and Back is now excluded by its group, so the raycast
    // finds nothing and returns null.
    EXPECT_EQ(EventSystem::Raycast(world, {540, 960}), nullptr);
}

TEST_F(EventSystemTest, ReleasingElsewhereOrDraggingAwayCancelsTheClick) {
    Image& image = Target("Target");
    Probe& probe = image.GetObject().AddComponent<Probe>();
    Input::FeedPointer(PointerAction::Down, 0, {540, 960});
    Frames(1);
    Input::FeedPointer(PointerAction::Move, 0, {560, 960});
    Frames(1);
    // The target ends at x = 640, so this release is outside it and gives no click. The pointer
    // also jumps from (560, 960) to (900, 300) in this frame, which accounts for the second drag
    // before the up.
    Input::FeedPointer(PointerAction::Up, 0, {900, 300});
    Frames(1);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down", "drag", "drag", "up"}));

    // A drag taken over by a parent (a scrolling list) releases the press: no click, even when
    // released over the pressed child.
    probe.log.clear();
    // Item covers its parent's centre, so the press lands on Item while the down and the drags
    // climb to the parent's probe.
    Image& item = Target("Item", {0, 0}, image.Rect());
    ClickOnly& itemClick = item.GetObject().AddComponent<ClickOnly>();
    Input::FeedPointer(PointerAction::Down, 0, {540, 960});
    Frames(1);
    Input::FeedPointer(PointerAction::Move, 0, {555, 960});
    Frames(1);
    // Back at the press point, the movement still counts as a drag, because one has already begun.
    Input::FeedPointer(PointerAction::Move, 0, {540, 960});
    Frames(1);
    Input::FeedPointer(PointerAction::Up, 0, {540, 960});
    Frames(1);
    EXPECT_EQ(itemClick.clicks, 0);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down", "drag", "drag", "up"}));

    Tap({540, 960});  // a plain tap on the item still clicks it
    EXPECT_EQ(itemClick.clicks, 1);
}

TEST_F(EventSystemTest, AThrowingListenerIsLoggedAndOtherHandlersStillRun) {
    Image& image = Target("Button");
    Button& button = image.GetObject().AddComponent<Button>();
    ClickOnly& other = image.GetObject().AddComponent<ClickOnly>();
    button.OnClick().Subscribe([] { throw std::runtime_error("listener failed"); });
    Tap({540, 960});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "listener failed"));
    // The count of 1 shows that the exception ended the button's handling alone and not the whole
    // click.
    EXPECT_EQ(other.clicks, 1);
    // Called from code, the exception reaches the caller.
    EXPECT_THROW(button.Click(), std::runtime_error);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndCanChangeSilently) {
    Image& image = Target("Toggle");
    Toggle& toggle = image.GetObject().AddComponent<Toggle>();
    Image& check = Target("Check", {0, 0}, image.Rect());
    // With the check mark out of the raycast, the tap lands on the toggle's own image.
    check.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> changes;
    toggle.OnValueChanged().Subscribe([&](bool on) { changes.push_back(on); });

    ASSERT_TRUE(toggle.IsOn());
    // The silent setter still updates the check graphic; it leaves out the notification alone.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    EXPECT_TRUE(changes.empty());

    Tap({540, 960});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    toggle.SetIsOn(true);  // no change, no notification
    toggle.SetIsOn(false);
    // The tap adds true and the last call false; the silent change and the repeated true add
    // nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
