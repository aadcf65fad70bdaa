/*
 * Covers how money lying in piles reaches the wallet. Collecting credits the values at once, and
 * the objects then leave one after another along a time curve, fly to the hand and return to their
 * pool. What the player sees and hears is timed separately: the effect starts at a fraction of the
 * total time, and sounds play on landing. Zones call the picker when it enters and again at a
 * regular check while it stays. Tests either walk the player into a zone or call CollectObjects
 * directly. Steps last 0.02 s.
 */
#include <limits>
#include <string>
#include <vector>

#include "PickupFixture.h"
#include "engine/math/AnimationCurve.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/effects/PlayablePooledResourcePickup.h"
#include "game/framework/effects/PlayableTextWithImage.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/pickup/CollectableResourceObjectStack.h"

namespace {

using barkeep::CollectableResourceObjectPicker;
using barkeep::CollectableResourceObjectStack;
using barkeep::CollectableResourceObjectStack_WithChecker;
using barkeep::ResourceObject;

class CollectablePickerTest : public pickup_test::PickupTest {
protected:
    engine::SceneObject* player = nullptr;
    engine::SceneObject* hand = nullptr;
    CollectableResourceObjectPicker* picker = nullptr;
    // Each new wallet total as it is announced. Its length tells how many times the wallet
    // changed, which the final amount alone would hide.
    std::vector<int> amounts;

    void SetUp() override {
        // The base runs first because the character and the money resource used below come from
        // it.
        PickupTest::SetUp();
        player = &Character("Player");
        hand = &world.CreateObject("Hand", &player->GetTransform());
        picker = &player->AddComponent<CollectableResourceObjectPicker>();
        // Picked objects are parented to the hand, so an object's parent tells whether it has left
        // the pile.
        picker->SetPickedObjectsParent(&hand->GetTransform());
        // T(n) = n / 10 seconds, so objects leave 0.1 s apart; each flight lasts 0.2 s.
        picker->SetTotalPickTimeCurve(engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 1.0f));
        barkeep::ObjectJumpTweenSettings jump;
        jump.Duration = 0.2f;
        barkeep::ObjectScaleTweenSettings shrink;
        shrink.Duration = 0.1f;
        shrink.EndScale = glm::vec3(0.0f);
        picker->SetTweens(jump, shrink, 0.1f);
        money->AmountChanged().Subscribe([this](int amount) { amounts.push_back(amount); });
    }

    // The zone gets its pile and resource while inactive and is switched on last. With checker
    // set, the object built is of the derived type, so a caller that asked for it may cast the
    // returned reference back.
    CollectableResourceObjectStack& Zone(barkeep::SingleColumnResourceStack& pile, bool checker = false) {
        engine::SceneObject& o = InactiveZone("Pile Zone", {0, 0.5f, 0});
        CollectableResourceObjectStack* zone = checker ? &o.AddComponent<CollectableResourceObjectStack_WithChecker>()
                                                       : &o.AddComponent<CollectableResourceObjectStack>();
        zone->SetResourceStack(&pile);
        zone->SetResource(money);
        o.SetActive(true);
        return *zone;
    }
    void Enter() { player->GetTransform().SetPosition({0, 0.5f, 0}); }
    // Well outside the zone at the origin, so the exit is noticed on the next step.
    void Leave() { player->GetTransform().SetPosition({50, 0.5f, 50}); }
};

TEST_F(CollectablePickerTest, APileIsCreditedAtOnceThenFliesInTopFirstAndReturnsToItsPool) {
    std::vector<ResourceObject*> objects = TakeMoney(5, 10);
    barkeep::SingleColumnResourceStack& pile = Pile({0, 0, 0}, objects);
    Zone(pile);
    Steps(1);
    EXPECT_TRUE(amounts.empty());

    Enter();
    Steps(1);  // the enter arrives after this frame's physics step
    EXPECT_EQ(money->Amount(), 50);
    // The objects are credited one by one, which gives five rising totals instead of a single jump
    // to 50.
    EXPECT_EQ(amounts, (std::vector<int>{10, 20, 30, 40, 50}));
    // The pile gives up its whole list at once, although the objects are still lying there and
    // wait for their turn.
    EXPECT_FALSE(pile.HasObject());
    EXPECT_EQ(picker->PendingCount(), 5);  // nothing leaves in the routine's first frame

    Steps(1);
    EXPECT_EQ(picker->PendingCount(), 4);
    EXPECT_EQ(objects[4]->GetTransform().Parent(), &hand->GetTransform());  // the top of the pile first
    // The bottom object keeps the pile as its parent until it leaves, even though the pile no
    // longer counts it.
    EXPECT_EQ(objects[0]->GetTransform().Parent(), &pile.GetTransform());

    // With departures at 0, 0.1, 0.2, 0.3 and 0.4 s, four are gone at 0.38 s and the last goes
    // within the next three steps.
    Steps(18);  // 0.38 s of flight: four have left
    EXPECT_EQ(picker->PendingCount(), 1);
    Steps(3);  // past 0.4 s, before T = 0.5 s: the last one leaves
    EXPECT_EQ(picker->PendingCount(), 0);
    EXPECT_EQ(objects[0]->GetTransform().Parent(), &hand->GetTransform());
    EXPECT_TRUE(objects[0]->GetObject().ActiveSelf());  // still flying
    EXPECT_LT(FreeMoney(), 5u);

    // The last object left at 0.4 s and lands at 0.6 s, and by now about 0.74 s have passed.
    Steps(15);  // the last flight (0.2 s) has landed
    EXPECT_EQ(FreeMoney(), 5u);
    EXPECT_EQ(money->Amount(), 50);
    // Still five changes: landing does not credit anything a second time.
    EXPECT_EQ(amounts.size(), 5u);
}

TEST_F(CollectablePickerTest, ThePickupEffectShowsTheSumPerKindWithClampedBursts) {
    Playables();
    // The effect starts after this share of the total time, so the wait grows with the number of
    // objects collected.
    picker->SetParticles(CollectableResourceObjectPicker::ParticlesPlayMode::PartialTime, 0.5f);  // 0.25 s of T
    hand->GetTransform().SetLocalPosition({0, 1, 0});

    auto* gems = assets.Load<barkeep::Resource>("Gems.json");  // a kind without a collect effect
    std::vector<ResourceObject*> objects = TakeMoney(5, 10);
    // The gem goes into the middle of the money, so the sum of a kind must not depend on its
    // objects lying next to each other.
    objects.insert(objects.begin() + 2, barkeep::ResourceObjectPool::Get(gems, 4));
    picker->CollectObjects(objects);
    EXPECT_EQ(gems->Amount(), 4);

    // Half of 0.6 s is 0.3 s. Twelve steps (0.24 s) are too early, and five more (0.34 s) are past
    // it.
    Steps(12);  // the effect waits half of T(6) = 0.6 s
    EXPECT_EQ(Playing("MoneyCollect"), 0u);
    Steps(5);
    ASSERT_EQ(Playing("MoneyCollect"), 1u);  // one kind with an effect: one pickup
    EXPECT_EQ(Playing("MoneyText"), 1u);

    // Under the hand, at the hand, with bursts clamp(ceil(0.2 x 50)) = 10 and clamp(ceil(0.15 x 50)) = 8.
    auto* pickup = hand->GetTransform().ChildCount() > 0
                       ? hand->GetTransform().Child(hand->GetTransform().ChildCount() - 1)
                             ->Owner()
                             .GetComponent<barkeep::PlayablePooledResourcePickup>()
                       : nullptr;
    // Flying objects are children of the hand as well, so the pickup is looked up as the last
    // child. Null means that another object was last or that the hand had no children.
    ASSERT_NE(pickup, nullptr);
    const glm::vec3 at = pickup->GetTransform().Position();
    // The player stands at x = 50 and height 0.5, and the hand was raised by 1, which gives 1.5.
    EXPECT_NEAR(at.x, 50.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.5f, 1e-4f);
    ASSERT_EQ(pickup->Particles()->BurstCount(), 2u);
    EXPECT_EQ(pickup->Particles()->Bursts()[0].count, 10);
    EXPECT_EQ(pickup->Particles()->Bursts()[1].count, 8);
    barkeep::PlayableTextWithImageAnimation* text = nullptr;
    // The text is a root object and not a child of the hand. Clones resting in their pool have the
    // same name, so the active one is taken.
    for (const auto& root : world.Roots())
        if (root->Name() == "Money Text (Clone)" && root->ActiveSelf())
            text = root->GetComponent<barkeep::PlayableTextWithImageAnimation>();
    ASSERT_NE(text, nullptr);
    // Money only: 5 x 10. The gem's 4 is credited but not mixed into this sum.
    EXPECT_EQ(text->Label()->GetText(), "+50");
    EXPECT_EQ(text->Icon()->Sprite(), "icons/money.png");

    Steps(60);  // both lifetimes (1 s) are over: back in their pools, the pickup off the hand
    EXPECT_EQ(Playing("MoneyCollect"), 0u);
    EXPECT_EQ(Playing("MoneyText"), 0u);
    EXPECT_EQ(pickup->GetTransform().Parent(), nullptr);

    // The bursts stay within their limits.
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(0.2f, 1, 2, 30), 2);
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(0.2f, 1000, 2, 30), 30);
    // 1.5 times the largest int does not fit an int, so the result has to be limited before it is
    // converted. The smallest int likewise ends at the lower limit of 2 and not at a wrapped
    // value.
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(1.5f, std::numeric_limits<int>::max(), 2, 30), 30);
    EXPECT_EQ(CollectableResourceObjectPicker::BurstCount(1.5f, std::numeric_limits<int>::min(), 2, 30), 2);
    EXPECT_EQ(CollectableResourceObjectPicker::FormatAmount(25), "+25");
}

TEST_F(CollectablePickerTest, AnObjectOfValueZeroFliesAndReturnsWithoutTouchingTheWallet) {
    std::vector<ResourceObject*> objects = TakeMoney(1, 0);
    picker->CollectObjects(objects);
    // Adding zero announces no change, so listeners of the wallet hear nothing, neither now nor at
    // the landing.
    EXPECT_TRUE(amounts.empty());
    Steps(30);
    EXPECT_EQ(FreeMoney(), 1u);
    EXPECT_EQ(money->Amount(), 0);
    EXPECT_TRUE(amounts.empty());
}

TEST_F(CollectablePickerTest, AFullWalletStaysAtTheMaximumAndThePileSumDoesNotWrap) {
    constexpr int kMax = std::numeric_limits<int>::max();
    std::vector<int> collected;
    const engine::EventToken token = CollectableResourceObjectPicker::Collected().Subscribe(
        [&](barkeep::Resource*, int value) { collected.push_back(value); });
    money->InitializeValue(kMax - 1);
    // Three times the largest int. The wallet stops at the maximum with the first object, and the
    // reported sum stops there too instead of turning negative.
    picker->CollectObjects(TakeMoney(3, kMax));
    EXPECT_EQ(money->Amount(), kMax);
    // A single entry: the event is raised once with the sum of the kind, not once per object.
    EXPECT_EQ(collected, (std::vector<int>{kMax}));
    // The event is static and outlives the test, while the listener refers to the local vector, so
    // it has to be removed here.
    CollectableResourceObjectPicker::Collected().Unsubscribe(token);
    Steps(30);
    EXPECT_EQ(FreeMoney(), 3u);
}

TEST_F(CollectablePickerTest, EveryKthLandedObjectPlaysTheSoundWithTheIntervalRoundedToEven) {
    struct Case {
        float curveValue;
        size_t sounds;  // of five objects
    };
    barkeep::AudioClipDatabase clips;
    clips.SetEntries({{.Key = "coin"}});
    engine::SceneObject& audio = world.CreateObject("Audio");
    // Inactive while the clips are set up, so the manager wakes with its database in place.
    audio.SetActive(false);
    audio.AddComponent<barkeep::AudioManager>().Setup(&clips, nullptr, nullptr, nullptr);
    audio.SetActive(true);  // without sound output, each play is a debug line "sound coin"
    // The sound plays for the first landing and then for each k-th one after it. 2.5 rounds to 2,
    // so objects 1, 3 and 5 sound; rounding up to 3 would give only two sounds. 3.5 rounds to 4,
    // so objects 1 and 5 sound. An interval of 0 gives one sound in all.
    for (const Case& c : {Case{1.0f, 5}, Case{2.5f, 3}, Case{3.5f, 2}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.curveValue);
        // Each case counts from an empty log, otherwise the sounds of the earlier cases would be
        // added.
        log.Sink().Clear();
        picker->SetAudio(engine::AnimationCurve::Constant(0.0f, 10.0f, c.curveValue), "coin");
        picker->CollectObjects(TakeMoney(5, 1));
        EXPECT_EQ(LogCount("sound coin"), 0u);  // sounds play on landing
        // 0.8 s is enough for the last departure at 0.4 s and its flight of 0.2 s, so the next
        // case starts with nothing in the air.
        Steps(40);
        EXPECT_EQ(LogCount("sound coin"), c.sounds);
    }
}

TEST_F(CollectablePickerTest, StayingInTheZoneCollectsNewMoneyAtTheCheckIntervalUntilThePickerLeaves) {
    barkeep::SingleColumnResourceStack& pile = Pile({0, 0, 0}, TakeMoney(2, 10));
    CollectableResourceObjectStack& zone = Zone(pile);  // checks every second from its start
    Steps(2);
    Enter();
    Steps(1);
    EXPECT_EQ(money->Amount(), 20);
    EXPECT_EQ(zone.Picker(), picker);

    // New money on the pile does not trigger a collection by itself; it waits for the next check.
    pile.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 5));
    zone.Get(2);  // two more from the pool, with the values they already have
    EXPECT_EQ(pile.ObjectCount(), 3);
    Steps(40);  // 0.86 s since the zone started
    EXPECT_EQ(pile.ObjectCount(), 3);
    EXPECT_EQ(money->Amount(), 20);
    Steps(15);  // past the first second
    EXPECT_EQ(pile.ObjectCount(), 0);
    // A lower limit only, because the values of the two objects from zone.Get are not set here: 20
    // from before and 5 from the new object are certain.
    EXPECT_GE(money->Amount(), 25);

    Leave();
    Steps(1);
    EXPECT_EQ(zone.Picker(), nullptr);
    pile.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 5));
    // 1.2 s include at least one check, but with no picker in the zone the object stays on the
    // pile.
    Steps(60);
    EXPECT_EQ(pile.ObjectCount(), 1);
}

TEST_F(CollectablePickerTest, APileWhoseCheckerIsFalseIsNotCollectedWhileThePlayerStandsInIt) {
    barkeep::SingleColumnResourceStack& pile = Pile({0, 0, 0}, TakeMoney(3, 10));
    // The cast holds because Zone was asked for the checker type.
    auto& zone = static_cast<CollectableResourceObjectStack_WithChecker&>(Zone(pile, true));
    zone.CanCollect().SetValue(false);
    Steps(1);
    Enter();
    // 2.4 s cover the entry and two regular checks, and the false condition holds back both ways
    // of collecting.
    Steps(120);
    EXPECT_EQ(pile.ObjectCount(), 3);
    EXPECT_EQ(money->Amount(), 0);

    zone.CanCollect().SetValue(true);
    // Longer than one interval. The player did not have to leave and come back, so the zone kept
    // its picker while collecting was barred.
    Steps(60);  // the next check collects for the picker still inside
    EXPECT_EQ(pile.ObjectCount(), 0);
    EXPECT_EQ(money->Amount(), 30);
}

TEST_F(CollectablePickerTest, AnObjectWithoutAPickerEnteringThePileChangesNothing) {
    barkeep::SingleColumnResourceStack& pile = Pile({0, 0, 0}, TakeMoney(2, 10));
    CollectableResourceObjectStack& zone = Zone(pile);
    // Has the same body as the player but no picker, so it can set off the trigger without being
    // able to collect.
    engine::SceneObject& stranger = Character("Stranger");
    Steps(1);
    stranger.GetTransform().SetPosition({0, 0.5f, 0});
    Steps(60);
    EXPECT_EQ(zone.Picker(), nullptr);
    EXPECT_EQ(pile.ObjectCount(), 2);
}

TEST_F(CollectablePickerTest, ObjectsThatHaveNotLeftGoBackToTheirPoolWhenThePickerIsDeactivated) {
    picker->CollectObjects(TakeMoney(5, 10));
    // Departures at 0 and 0.1 s have happened and the one at 0.2 s has not.
    Steps(7);  // 0.14 s: two have left
    EXPECT_EQ(picker->PendingCount(), 3);
    player->SetActive(false);
    EXPECT_EQ(picker->PendingCount(), 0);
    // Checked without another step: the three waiting objects return during the deactivation
    // itself, while the two already flying are not back yet.
    EXPECT_EQ(FreeMoney(), 3u);
    EXPECT_EQ(money->Amount(), 50);  // the wallet keeps what was credited
}

}  // namespace
