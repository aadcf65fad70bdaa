// The fly-in: icons pop up around the claim position, fly to the kind's display one after the
// other, go back to their pool, and punch the display as each one lands.

#include <cmath>

#include "tests/game/rewards/RewardFixture.h"

namespace rewards_test {
namespace {

using FlyInTest = RewardTest;
using Animation = barkeep::UI_ResourceRewardReceiveAnimation;
using barkeep::RewardEventsChannel;

// A frame of 5 ms is a tenth of the 0.05 s between icons, fine enough to see them appear and land
// one by one.
constexpr float kStep = 0.005f;

// The two counts differ while icons wait for their turn: those are out of the pool but not yet
// visible.
struct IconCensus {
    int visible = 0;
    int out = 0;  // taken from the pool
};

class FlyIn : public FlyInTest {
protected:
    // Looks through the direct children of the pool's parent rectangle, so free icons and icons of
    // each kind are included. Children without the icon component are skipped.
    std::vector<barkeep::UI_ResourceImagePooledObject*> AllIcons() {
        std::vector<barkeep::UI_ResourceImagePooledObject*> icons;
        for (engine::Transform* child : iconPool->ParentRectTransform()->GetTransform().Children())
            if (auto* icon = child->Owner().GetComponent<barkeep::UI_ResourceImagePooledObject>()) icons.push_back(icon);
        return icons;
    }
    // An icon counts as out when it is active in the hierarchy. With the parent layer inactive
    // this reads 0 whatever the icons' own state, so take a census only while the layer is active.
    IconCensus Census() {
        IconCensus c;
        for (auto* icon : AllIcons()) {
            if (icon->GetObject().ActiveInHierarchy()) ++c.out;
            if (icon->IsVisible()) ++c.visible;
        }
        return c;
    }
};

TEST_F(FlyIn, ARewardOfTenSendsTenIconsOnTheDefaultScheduleAndEachArrivalPunches) {
    Display d = MakeDisplay(money, {120, 1800});
    Frames(1);
    // The line from (0, 0) to (100, 100) gives one icon per unit, so a reward of 10 sends 10.
    animation->SetIconCountCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 100.0f));
    barkeep::ObjectPunchScaleTweenSettings punch;
    punch.Duration = 0.02f;  // shorter than the gap between two arrivals, so each one shows
    punch.Vibrato = 1;
    barkeep::ObjectMoveTweenSettings move;
    // Longer than the 0.05 s between departures, so about six icons are in the air together and
    // arrivals overlap with flights.
    move.Duration = 0.3f;
    animation->SetTweens({}, punch, move);

    const glm::vec3 claim{540, 400, 0};
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({money, 10, claim});
    EXPECT_EQ(Census().visible, 1) << "the first icon appears at once";
    EXPECT_EQ(Census().out, 10) << "all ten are taken, hidden until their turn";

    // Appearing: one more every 0.05 s (a wait ends on the first frame at or past it), so all
    // ten are out within 0.5 s; each within 50 units of the claim.
    std::vector<float> appeared{0.0f};
    // At most 200 frames, or 1 s, twice the time allowed; the loop ends sooner once ten icons have
    // been seen.
    for (int frame = 1; frame <= 200 && appeared.size() < 10; ++frame) {
        Frames(1, kStep);
        const int visible = Census().visible;
        if (visible > static_cast<int>(appeared.size())) {
            EXPECT_EQ(visible, static_cast<int>(appeared.size()) + 1) << "one at a time";
            appeared.push_back(static_cast<float>(frame) * kStep);
        }
    }
    ASSERT_EQ(appeared.size(), 10u);
    // A gap may exceed 0.05 s by one frame, because a wait ends on the first frame at or past its
    // time. The 1e-4 absorbs float rounding.
    for (size_t i = 1; i < appeared.size(); ++i) {
        EXPECT_GE(appeared[i] - appeared[i - 1], 0.05f - 1e-4f);
        EXPECT_LE(appeared[i] - appeared[i - 1], 0.05f + kStep + 1e-4f);
    }
    // Nine gaps of 0.05 s make 0.45 s. Even if each ran one 5 ms frame over, the total would be
    // 0.495 s.
    EXPECT_LT(appeared.back(), 0.5f);
    for (auto* icon : AllIcons()) {
        const glm::vec3 p = icon->GetTransform().Position();
        EXPECT_LE(std::hypot(p.x - claim.x, p.y - claim.y), 50.0f + 1e-3f);
        EXPECT_EQ(icon->Image()->Sprite(), "ui/sprites/money_icon.png");
    }

    // Flying: 0.05 s apart, each back in the pool on arrival, each arrival one punch of the icon.
    const engine::tween::Tween pulse = Animation::FindResourceIconPoint(money)->Tween;
    std::vector<float> arrivals;
    int punches = 0;
    float largest = 0.0f;
    // Starts from the tween's present state, so that only a change from resting to playing counts
    // as a punch. This relies on the 0.02 s punch ending before the next arrival 0.05 s later.
    bool playing = pulse.IsPlaying();
    size_t free = FreeIcons(money);
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1, kStep);
        // The free count grows by one when an icon is returned, which is how a landing is noticed.
        // Times are counted from the start of this loop; only their differences are used.
        if (FreeIcons(money) > free) {
            EXPECT_EQ(FreeIcons(money), free + 1) << "one at a time";
            arrivals.push_back(static_cast<float>(frame) * kStep);
            free = FreeIcons(money);
        }
        const bool now = pulse.IsPlaying();
        if (!playing && now) ++punches;
        playing = now;
        largest = std::max(largest, Deviation(d.icon->GetTransform()));
    }
    ASSERT_EQ(arrivals.size(), 10u);
    // Two frames of tolerance either way accept gaps from 0.04 to 0.06 s.
    for (size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.05f, 2 * kStep);
    EXPECT_EQ(punches, 10);
    EXPECT_GT(largest, 0.05f);
    EXPECT_EQ(Census().out, 0);
    EXPECT_LT(Deviation(d.icon->GetTransform()), 1e-5f);
    for (auto* icon : AllIcons()) EXPECT_FLOAT_EQ(Deviation(icon->GetTransform()), 0.0f) << "released at scale 1";
}

TEST_F(FlyIn, IconsLandOnTheDisplaysIcon) {
    MakeDisplay(money, {120, 1800});
    Frames(1);
    animation->SetIconCountCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({money, 1, {540, 400, 0}});
    Frames(2, kStep);
    barkeep::UI_ResourceImagePooledObject* icon = AllIcons().at(0);
    // Remains zero if the icon never was out, and then the position checks below fail, since 0 is
    // not within 15 of 120.
    glm::vec3 last{};
    // Watch it until it lands: its last position before going back is the display's icon.
    for (int i = 0; i < 200 && icon->GetObject().ActiveInHierarchy(); ++i) {
        // Read before the frame is run, so the value left at the end is from one frame before the
        // landing. The 15 units below allow for that last stretch.
        last = icon->GetTransform().Position();
        Frames(1, kStep);
    }
    EXPECT_FALSE(icon->GetObject().ActiveInHierarchy());
    EXPECT_NEAR(last.x, 120.0f, 15.0f);
    EXPECT_NEAR(last.y, 1800.0f, 15.0f);
}

TEST_F(FlyIn, TheCurveDecidesHowManyIconsHalvesToEven) {
    struct Case {
        float curveValue;
        int icons;
    };
    // The curve is constant, so the reward of 10 has no influence. The ties show the rounding: 2.5
    // goes down to 2 and 3.5 up to 4, both even. Negative values give 0.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{0.4f, 0}, Case{-3.0f, 0}, Case{7.0f, 7}}) {
        animation->SetIconCountCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, c.curveValue));
        EXPECT_EQ(animation->IconCount(10), c.icons) << c.curveValue;
    }
}

TEST_F(FlyIn, NothingHappensForAKindWithoutATargetOrWhileDisabled) {
    animation->SetIconCountCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, 5.0f));
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({money, 10, {0, 0, 0}});
    Frames(5);
    EXPECT_EQ(Census().out, 0);

    MakeDisplay(money);
    animation->SetEnabled(false);
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({money, 10, {0, 0, 0}});
    Frames(5);
    EXPECT_EQ(Census().out, 0);
    animation->SetEnabled(true);
    // Exactly five icons, from this event alone: the two earlier ones were dropped, not kept for
    // later.
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({money, 10, {0, 0, 0}});
    EXPECT_EQ(Census().out, 5);
}

TEST_F(FlyIn, AnUnconfiguredKindGetsItsPoolWithTheWarningAndIconsStrandedByADeactivationGoBack) {
    // The fixture gives the pool only money as a key, so gems have no pool until this reward asks
    // for one.
    MakeDisplay(gems);
    animation->SetIconCountCurve(engine::AnimationCurve::Constant(0.0f, 1.0f, 4.0f));
    RewardEventsChannel::RaiseResourceRewardReceivedEvent({gems, 4, {300, 300, 0}});
    EXPECT_EQ(LogCount("did not contain key Gems and caused on-demand creation"), 1u);
    EXPECT_EQ(Census().out, 4);
    // Only 0.01 s, well short of the 0.05 s between icons, so the sequence is still at its
    // beginning when it is cut off.
    Frames(2, kStep);
    animation->GetObject().SetActive(false);  // the routine ends before any icon flies
    // Activated again before counting, because under an inactive layer the census would read 0
    // even for icons that were never returned.
    animation->GetObject().SetActive(true);
    EXPECT_EQ(Census().out, 0);
    EXPECT_EQ(FreeIcons(gems), 4u);
}

TEST_F(FlyIn, TheEventDataTakesApartInOrder) {
    // The binding order is part of the contract: callers unpack kind, amount and position by
    // place, not by name.
    const barkeep::ResourceRewardEventData data(money, 7, {1, 2, 3});
    const auto [kind, amount, position] = data;
    EXPECT_EQ(kind, money);
    EXPECT_EQ(amount, 7);
    EXPECT_EQ(position, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace rewards_test
