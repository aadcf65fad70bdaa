// The wallet display: abbreviated amount, one pulse per change, icons from the kind.

#include "tests/game/rewards/RewardFixture.h"

namespace rewards_test {
namespace {

using DisplayTest = RewardTest;

TEST_F(DisplayTest, ShowsTheAbbreviatedAmountAndPulsesOncePerChange) {
    struct Case {
        int start;
        int next;
        const char* before;
        const char* after;
    };
    // The second case crosses the border where abbreviation begins: 999 is written in full and
    // 1000 as "1K", without a decimal.
    const Case cases[] = {
        {0, 1500, "0", "1.5K"},
        {999, 1000, "999", "1K"},
        {1200000, 2500000, "1.2M", "2.5M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Set before the display exists, so the first text comes from the starting value and not
        // from a change.
        money->InitializeValue(c.start);
        Display d = MakeDisplay(money);
        Frames(1);  // start: the text is written and the pulse prepared
        EXPECT_EQ(d.text->GetText(), c.before);
        // A reference into the display, valid until the display is destroyed at the end of the
        // case.
        const engine::tween::Tween& pulse = d.display->ScaleTween();
        ASSERT_TRUE(pulse.IsActive());
        EXPECT_FALSE(pulse.IsPlaying());
        EXPECT_FLOAT_EQ(Deviation(d.text->GetTransform()), 0.0f);

        money->SetAmount(c.next);
        // Checked without running a frame: the text is rewritten within SetAmount.
        EXPECT_EQ(d.text->GetText(), c.after);
        // Thirty frames of 1/60 s are half a second, enough for the pulse to finish and return to
        // scale 1.
        Pulses p = Watch(pulse, d.text->GetTransform(), 30, 1.0f / 60.0f);
        EXPECT_EQ(p.starts, 1);
        EXPECT_GT(p.largestSwing, 0.02f);
        EXPECT_LT(Deviation(d.text->GetTransform()), 1e-5f) << "the pulse ends at the rest scale";
        EXPECT_TRUE(pulse.IsActive()) << "the pulse is reused";

        money->SetAmount(c.next);  // the same value: no change, no pulse
        EXPECT_EQ(Watch(pulse, d.text->GetTransform(), 10, 1.0f / 60.0f).starts, 0);

        // Both changes come before Watch begins, so it finds the tween already playing and counts
        // that as one start.
        money->Add(1);
        money->Add(1);  // two changes within one frame restart the same pulse
        EXPECT_EQ(Watch(pulse, d.text->GetTransform(), 30, 1.0f / 60.0f).starts, 1);
        // Removed before the next case, so that its InitializeValue meets only the new display.
        world.Destroy(d.display->GetObject());
        Frames(1);
    }
}

TEST_F(DisplayTest, ShowsTheKindsIconsAndStopsListeningWhenDestroyed) {
    Display d = MakeDisplay(money);
    engine::ui::Image& back = d.display->GetObject().AddComponent<engine::ui::Image>();
    // Configured again to add the background image, which MakeDisplay leaves null.
    d.display->Configure(money, d.icon, &back, d.text);
    Frames(1);
    EXPECT_EQ(d.icon->Sprite(), "ui/sprites/money_icon.png");
    EXPECT_EQ(back.Sprite(), "ui/sprites/icon_disc.png");

    world.Destroy(d.display->GetObject());
    Frames(1);
    // The kind outlives its displays, so a subscription left behind would call into a destroyed
    // one.
    EXPECT_FALSE(money->AmountChanged().HasSubscribers());
    money->SetAmount(5);  // nothing left to update
}

TEST_F(DisplayTest, TheNumberFormatIsUsed) {
    money->InitializeValue(1234);
    // Left inactive so that the format is in place before the text is first written. With one
    // decimal, 1234 is 1.234 thousand and shows as "1.2K".
    Display d = MakeDisplay(money, {120, 1800}, false);
    d.display->SetNumberFormat("0.0");
    d.display->GetObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(d.text->GetText(), "1.2K");
}

}  // namespace
}  // namespace rewards_test
