// The process-wide registry of fly-in targets that displays and icon points fill while enabled.

#include "game/framework/ui/resources/UI_ResourceIconPoint.h"
#include "tests/game/rewards/RewardFixture.h"

namespace rewards_test {
namespace {

using RegistryTest = RewardTest;
using Animation = barkeep::UI_ResourceRewardReceiveAnimation;

// Null both when the kind has no entry and when its entry holds no live rectangle. Tests that must
// know the entry itself is gone call FindResourceIconPoint.
engine::ui::RectTransform* TargetOf(barkeep::Resource* kind) {
    const Animation::RectTransformAndTween* holder = Animation::FindResourceIconPoint(kind);
    return holder ? holder->RectTransform.Get() : nullptr;
}

// There is one target per kind. Enabling a display replaces the target, and disabling one removes
// it only if it is that display's own.
TEST_F(RegistryTest, TheDisplayEnabledLastIsTheTargetAndOthersLeaveItAlone) {
    Display first = MakeDisplay(money);
    EXPECT_EQ(TargetOf(money), first.icon->Rect());
    Display second = MakeDisplay(money);
    EXPECT_EQ(TargetOf(money), second.icon->Rect());

    first.display->SetEnabled(false);  // not the target: nothing changes
    EXPECT_EQ(TargetOf(money), second.icon->Rect());
    first.display->SetEnabled(true);  // enabled again: the target once more
    EXPECT_EQ(TargetOf(money), first.icon->Rect());

    first.display->GetObject().SetActive(false);
    EXPECT_EQ(TargetOf(money), nullptr) << "the target left; the other display does not come back by itself";
    // The second display was active all along, but registers only on being enabled, so it has to
    // go off and on to become the target.
    second.display->GetObject().SetActive(false);
    second.display->GetObject().SetActive(true);
    EXPECT_EQ(TargetOf(money), second.icon->Rect());

    world.Destroy(second.display->GetObject());
    Frames(1);
    EXPECT_EQ(Animation::FindResourceIconPoint(money), nullptr);
}

TEST_F(RegistryTest, DisplaysThatDoNotRegisterAndIconPoints) {
    engine::ui::RectTransform& panel = engine::ui::CreateUiObject("Panel", root);
    // Inactive while the point is added and configured, so that it registers with its kind and
    // rectangle already set.
    panel.GetObject().SetActive(false);
    auto& point = panel.GetObject().AddComponent<barkeep::UI_ResourceIconPoint>();
    point.Configure(gems, &panel);
    panel.GetObject().SetActive(true);
    EXPECT_EQ(TargetOf(gems), &panel);

    // Built inactive so that registration can be turned off before the display is first enabled;
    // otherwise it would take the gems target from the panel.
    Display quiet = MakeDisplay(gems, {100, 100}, false);
    quiet.display->SetRegisterAsResourceIconPoint(false);
    quiet.display->GetObject().SetActive(true);
    EXPECT_EQ(TargetOf(gems), &panel);

    // The quiet display is still active here, yet the kind is left without a target.
    point.SetEnabled(false);
    EXPECT_EQ(Animation::FindResourceIconPoint(gems), nullptr);
}

TEST_F(RegistryTest, UnregisteringKillsThePreparedPunchWithoutCompletingIt) {
    Display d = MakeDisplay(money);
    // A constant 0 sends no icons, so the reward prepares the punch and nothing lands to play it.
    animation->SetIconCountCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    barkeep::RewardEventsChannel::RaiseResourceRewardReceivedEvent({money, 5, {500, 500, 0}});
    // A copy of the tween handle, since the registry entry it comes from is gone after the display
    // is disabled.
    const engine::tween::Tween punch = Animation::FindResourceIconPoint(money)->Tween;
    EXPECT_TRUE(punch.IsActive());
    EXPECT_FALSE(punch.IsPlaying()) << "prepared paused";
    d.display->SetEnabled(false);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(RegistryTest, MissingKindsOrRectanglesAreRefusedWithAnError) {
    // One call lacks the kind and the other the rectangle; each must log its own error, hence the
    // count of 2.
    Animation::RegisterResourceIconPoint(nullptr, &root);
    Animation::RegisterResourceIconPoint(money, nullptr);
    EXPECT_EQ(LogCount("an icon point needs a resource kind and a rectangle"), 2u);
    EXPECT_EQ(Animation::FindResourceIconPoint(money), nullptr);
}

}  // namespace
}  // namespace rewards_test
