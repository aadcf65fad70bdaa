/*
 * Checks how fed pointer, key and text input turns into the state that game code reads each frame.
 * Feed calls queue their input, and the next Frames call applies it, so the tests alternate
 * between feeding, stepping and reading. Edges such as Began, Ended, key down and key up last one
 * frame, and so does typed text.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/UiRuntime.h"

using namespace engine::ui;

namespace {

class InputTest : public ui_test::UiTest {
protected:
    InputTest() { UiRuntime::Install(world); }
};

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    Input::FeedPointer(PointerAction::Down, 0, {10, 20});
    EXPECT_EQ(Input::TouchCount(), 0);  // fed input waits for the next frame
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::FirstTouchBegan());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Frames(1);
    EXPECT_FALSE(Input::FirstTouchBegan());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::FeedPointer(PointerAction::Move, 0, {15, 20});
    Input::FeedPointer(PointerAction::Move, 0, {18, 24});
    Frames(1);
    // The two moves merge into one: from (10, 20) to (18, 24) the delta is (8, 4), while
    // startPosition keeps the press point.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.delta, glm::vec2(8, 4));
    EXPECT_EQ(t.startPosition, glm::vec2(10, 20));

    Input::FeedPointer(PointerAction::Up, 0, {18, 24});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch stays readable for one frame, so its release can be seen, and is then
    // removed.
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
    Input::FeedPointer(PointerAction::Down, 0, {1, 1});
    Input::FeedPointer(PointerAction::Up, 0, {1, 1});
    Input::FeedPointer(PointerAction::Down, 1, {5, 5});
    Frames(1);
    // The release waits a frame so that Began is not lost, and the press of pointer 1, fed after
    // it, waits too, which keeps the input in order.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::FirstTouchBegan());  // the first touch is the one ending
}

TEST_F(InputTest, BadInputIsLoggedAndNeutral) {
    Touch t = Input::GetTouch(0);
    // An index out of range gives a touch with id -1 and a log entry instead of a failure.
    EXPECT_EQ(t.id, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
    Input::FeedPointer(PointerAction::Down, 0, {std::nanf(""), 0});
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a finite number"));
    Input::FeedPointer(PointerAction::Move, 7, {1, 1});  // a pointer that is not down: hover, ignored
    Input::FeedPointer(PointerAction::Up, 7, {1, 1});
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeysHaveEdgesAndTypedTextLastsOneFrame) {
    Input::FeedKey(Key::Enter, true);
    Input::FeedText("hé");
    Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::Enter));
    EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
    EXPECT_EQ(Input::TypedText(), "hé");
    Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::Enter));
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
    EXPECT_EQ(Input::TypedText(), "");
    Input::FeedKey(Key::Enter, false);
    Frames(1);
    // In the frame of the release the up edge is set and the key no longer counts as held.
    EXPECT_TRUE(Input::GetKeyUp(Key::Enter));
    EXPECT_FALSE(Input::GetKey(Key::Enter));
}

TEST_F(InputTest, TypedTextIsBoundedPerFrameAndCutBeforeAWholeCharacter) {
    // One byte short of the limit, so a single byte still fits in this frame. The limit holds for
    // the frame's calls together, not for one call.
    const std::string many(Input::kMaxTypedBytesPerFrame - 1, 'a');
    Input::FeedText(many);
    // The literal is split because a hex escape would take the following b as another digit.
    Input::FeedText("\xc3\xa9" "b");  // "éb": the é does not fit whole, so neither it nor b goes in
    Frames(1);
    EXPECT_EQ(Input::TypedText(), many);
    // The é takes two bytes and b one, which makes 3.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "3 bytes dropped"));
    Input::FeedText("next");  // the next frame has room again
    Frames(1);
    EXPECT_EQ(Input::TypedText(), "next");
}

}  // namespace
