/*
 * Checks the stacks that hold resource objects: where slots lie, which object a take returns,
 * which events fire, and how travel, merging, leaning and pulses behave over time. Objects enter
 * either at once through InitializeWithObjects or by a timed travel through ReceiveObject, which
 * counts them on receipt and reports completion on arrival. Tests with travel therefore run
 * frames, 60 to the second, before they look at final positions. The final test drives the
 * animation handler of a single object directly, to fix the order of its completion and kill
 * callbacks.
 */
#include <limits>
#include <string>
#include <vector>

#include "StacksFixture.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ObjectStackExtensions.h"
#include "game/framework/stacks/ObjectStackShiftSource.h"
#include "game/framework/stacks/RandomizedObjectStack.h"
#include "game/framework/stacks/SharedAnimation.h"
#include "game/framework/stacks/ResourceStacks.h"

namespace {

using barkeep::ResourceObject;
using barkeep::TravelType;
using stacks_test::ExpectNear;

class StackTest : public stacks_test::StacksTest {
protected:
    template <class S>
    S& MakeStack(const std::string& name = "Stack") {
        // The stack's object has no parent and is enabled from the start. Names need not be
        // unique: one test makes two stacks called Stack in the same world.
        return world.CreateObject(name).AddComponent<S>();
    }
    // Records receive-completed per object name.
    std::vector<std::string> completed;
    // The callback captures this fixture and appends to one shared list, so a test that watches
    // several stacks in turn has to clear the list between them.
    void Watch(barkeep::IDelayedObjectReceiver<ResourceObject>& stack) {
        stack.ObjectReceiveCompleted().Subscribe(
            [this](ResourceObject* o) { completed.push_back(o->GetTransform().Owner().Name()); });
    }
};

TEST_F(StackTest, ColumnSlotsStepByTheOffsetAndCountIncludesTravellingObjects) {
    auto& column = MakeStack<barkeep::SingleColumnResourceStack>();
    column.SetReceiveAnimationSettings(Travel(TravelType::Move, 0.2f, 0.2f));
    for (int i = 0; i < 3; ++i) column.ReceiveObject(&MakeObject("g" + std::to_string(i), {2, 0, 0}));
    // No frame has run yet, so the three objects are still on their way, but their slots are
    // already taken.
    EXPECT_EQ(column.ObjectCount(), 3);
    // Twenty frames are about 0.33 s, longer than the 0.2 s travel, so the objects rest at heights
    // 0, 0.25 and 0.5.
    Frames(20);
    for (int i = 0; i < 3; ++i)
        ExpectNear(column.GetObjectList()[static_cast<size_t>(i)]->GetTransform().LocalPosition(),
                   {0, 0.25f * static_cast<float>(i), 0});
}

TEST_F(StackTest, TakingIndexZeroWhileOneStillTravelsCompletesItOnceAfterTheAdjustment) {
    // Runs once with the remaining objects moved straight to their new slots and once with that
    // move animated; the order and number of completions must be the same.
    for (bool animate : {false, true}) {
        completed.clear();
        auto& column = MakeStack<barkeep::SingleColumnResourceStack>();
        Watch(column);
        column.SetReceiveAnimationSettings(Travel(TravelType::Move, 0.1f, 0.1f));
        column.SetAdjustment(animate, Travel(TravelType::Move, 0.2f, 0.2f));
        ResourceObject& a = MakeObject("a");
        ResourceObject& b = MakeObject("b");
        column.ReceiveObject(&a);
        column.ReceiveObject(&b);
        // Ten frames are about 0.17 s, enough for a and b to finish their 0.1 s travel before c is
        // received.
        Frames(10);
        ResourceObject& c = MakeObject("c", {3, 3, 3});
        column.ReceiveObject(&c);  // still travelling when a is taken
        EXPECT_EQ(completed, (std::vector<std::string>{"a", "b"}));

        // Taking a shifts the others down one slot: b goes from 1 to 0, and c, which is still
        // heading for slot 2, must end in slot 1 at height 0.25.
        EXPECT_EQ(column.GetObject(0), &a);
        Frames(30);
        // The full list is compared, so a completion of c that was lost in the shift or reported
        // twice would show up here.
        EXPECT_EQ(completed, (std::vector<std::string>{"a", "b", "c"})) << "animate " << animate;
        ExpectNear(b.GetTransform().LocalPosition(), {0, 0, 0});
        ExpectNear(c.GetTransform().LocalPosition(), {0, 0.25f, 0});
        EXPECT_FALSE(column.IsInReceiveWaitlist(&c));
    }
}

TEST_F(StackTest, ColumnGivesFromTheTopAndRejectsAnIndexOutside) {
    auto& column = MakeStack<barkeep::SingleColumnResourceStack>();
    std::vector<ResourceObject*> given;
    column.OnGiveObject().Subscribe([&](ResourceObject* o) { given.push_back(o); });
    EXPECT_EQ(column.GetObject(), nullptr);
    ResourceObject& a = MakeObject("a");
    ResourceObject& b = MakeObject("b");
    // Objects given this way are placed at once, which is why b's position can be checked without
    // running a frame.
    column.InitializeWithObjects({&a, &b});
    ExpectNear(b.GetTransform().LocalPosition(), {0, 0.25f, 0});
    EXPECT_EQ(column.GetObject(5), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "outside the stack"));
    EXPECT_EQ(column.GetObject(), &b);
    // The take from the empty column and the one at index 5 returned null and raised no event, so
    // b is the single entry.
    EXPECT_EQ(given, (std::vector<ResourceObject*>{&b}));
    EXPECT_EQ(barkeep::ObjectStackExtensions::FindFirstIndex(column, [&](ResourceObject& o) { return &o == &a; }), 0);
    EXPECT_EQ(barkeep::ObjectStackExtensions::FindLastIndex(column, [](ResourceObject&) { return false; }), -1);
}

TEST_F(StackTest, DefaultGridFillsAlongXThenZThenUp) {
    auto& grid = MakeStack<barkeep::MultiColumnResourceStack>();
    struct Case {
        int index;
        glm::vec3 position;
    };
    // The expected slots fit a centred 3 by 3 layer with 0.3 between neighbours. Index 8 is column
    // 2, row 2, so x and z are (2 - 1) * 0.3 = 0.3; index 9 starts again at the first corner, one
    // layer up at y = 0.3.
    for (const Case& c : {Case{0, {-0.3f, 0, -0.3f}}, Case{1, {0, 0, -0.3f}}, Case{3, {-0.3f, 0, 0}},
                          Case{8, {0.3f, 0, 0.3f}}, Case{9, {-0.3f, 0.3f, -0.3f}}}) {
        SCOPED_TRACE(c.index);
        ExpectNear(grid.GetObjectPosition(c.index), c.position);
    }
}

TEST_F(StackTest, GridGivesTheTopWhateverTheIndexAndEmptiesOnGetEvery) {
    auto& grid = MakeStack<barkeep::MultiColumnResourceStack>();
    std::vector<ResourceObject*> objects;
    for (int i = 0; i < 7; ++i) objects.push_back(&MakeObject("m" + std::to_string(i)));
    grid.InitializeWithObjects(objects);
    // The index is ignored: asking for 5 out of seven objects gives the last one, objects[6].
    EXPECT_EQ(grid.GetObject(5), objects[6]);

    size_t givenAll = 0;
    int givenOne = 0;
    // Subscribed after the single take above, so the counters see just the call that empties the
    // grid. It reports its six objects together through the list event and does not raise the
    // single-object event.
    grid.OnGiveObjects().Subscribe([&](const std::vector<ResourceObject*>& all) { givenAll = all.size(); });
    grid.OnGiveObject().Subscribe([&](ResourceObject*) { ++givenOne; });
    EXPECT_EQ(grid.GetEveryObject().size(), 6u);
    EXPECT_EQ(givenAll, 6u);
    EXPECT_EQ(givenOne, 0);
    EXPECT_FALSE(grid.HasObject());
}

TEST_F(StackTest, BaseStacksRefuseAnIndexedTake) {
    auto& stack = MakeStack<barkeep::RandomizedObjectStack<ResourceObject>>();
    // The randomized grid is a grid: it takes from the top. The base refusal is reached
    // through the base class.
    barkeep::ObjectStackBase<ResourceObject>& base = stack;
    // Naming the class in the call switches off virtual dispatch, so the base version runs instead
    // of the override. The stack is empty and null alone would prove little; the logged message
    // shows which version ran.
    EXPECT_EQ(base.ObjectStackBase::GetObject(2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetObject(int index) is not supported by Object Stack of type"));
}

TEST_F(StackTest, VisibleCapacityMergesIntoTheBottomObjectAndReturnsTheNewOne) {
    auto* money = assets.Load<barkeep::Resource>("Money.json");
    engine::SceneObject& pools = world.CreateObject("Pools");
    pools.SetActive(false);
    auto& pool = pools.AddComponent<barkeep::ResourceObjectPool>();
    pool.Configure(engine::TemplateRef(Template("ResourceObject.template.json")), 4, 100);
    pool.SetKeys({money});
    pools.SetActive(true);

    auto& pile = MakeStack<barkeep::MultiColumnResourceStack>("Pile");
    // Nine objects stay visible; a further one is merged by value instead of getting a slot.
    pile.SetVisibleCapacity(true, 9);
    pile.SetReceiveAnimationSettings(Travel(TravelType::Jump, 0.1f, 0.1f));
    Watch(pile);
    int received = 0;
    pile.ObjectReceived().Subscribe([&](ResourceObject*) { ++received; });
    for (int i = 0; i < 9; ++i) pile.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 1, {0, 0, 2}));
    ResourceObject* tenth = barkeep::ResourceObjectPool::Get(money, 5, {0, 0, 2});
    pile.ReceiveObject(tenth);
    // The tenth object is neither counted nor announced as received. Its value goes into the
    // bottom object as soon as it is accepted: 1 + 5 = 6.
    EXPECT_EQ(pile.ObjectCount(), 9);
    EXPECT_EQ(received, 9);
    EXPECT_EQ(pile.GetObjectList()[0]->Value(), 6);
    EXPECT_EQ(pile.IndexOffset(), 1);
    // The merged object stays visible while it travels and goes back to its pool on arrival.
    EXPECT_TRUE(tenth->GetObject().ActiveSelf());

    Frames(10);
    // Completion does fire for the merged object, so there are ten completions against nine
    // received events.
    EXPECT_EQ(completed.size(), 10u);
    EXPECT_FALSE(tenth->GetObject().ActiveSelf());  // back in its pool
    // The pool hands out the most recently released instance first, so getting the tenth object
    // back confirms that it was returned and not just hidden.
    EXPECT_EQ(barkeep::ResourceObjectPool::Get(money, 1), tenth);
}

TEST_F(StackTest, AMergedBottomObjectsValueStopsAtTheIntMaximum) {
    auto* money = assets.Load<barkeep::Resource>("Money.json");
    engine::SceneObject& pools = world.CreateObject("Pools");
    pools.SetActive(false);
    auto& pool = pools.AddComponent<barkeep::ResourceObjectPool>();
    pool.Configure(engine::TemplateRef(Template("ResourceObject.template.json")), 2, 10);
    pool.SetKeys({money});
    pools.SetActive(true);

    auto& pile = MakeStack<barkeep::MultiColumnResourceStack>("Pile");
    pile.SetVisibleCapacity(true, 1);
    // With a capacity of 1 this object is the bottom one, and its value is one below the largest
    // int. Adding 5 in plain int arithmetic would overflow, which is undefined in C++, so the
    // merge has to stop at the maximum.
    pile.ReceiveObject(barkeep::ResourceObjectPool::Get(money, std::numeric_limits<int>::max() - 1, {0, 0, 2}));
    pile.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 5, {0, 0, 2}));
    ASSERT_EQ(pile.ObjectCount(), 1);
    EXPECT_EQ(pile.GetObjectList()[0]->Value(), std::numeric_limits<int>::max());
}

TEST_F(StackTest, MeshHeightColumnStepsByTheBottomKindsHeight) {
    auto* money = assets.Load<barkeep::Resource>("Money.json");  // mesh height 0.3
    auto& column = MakeStack<barkeep::CustomOffsetSingleColumnResourceStack>();
    column.SetLayout({0, 0.1f, 0}, {0, 5, 0});
    ExpectNear(column.GetObjectPosition(2), {0, 0.1f, 0});  // empty: every slot at the start
    // Passing the kind gives the slot an empty column would have with that kind at the bottom:
    // start 0.1 plus two heights of 0.3 makes 0.7.
    ExpectNear(column.GetObjectPositionForDebug(2, money), {0, 0.7f, 0});
    ResourceObject& bundle = MakeObject("bundle");
    bundle.InitializeWithKey(money);
    column.InitializeWithObjects({&bundle});
    // Now that a real bundle lies at the bottom, the normal call gives the same 0.7 as the debug
    // call.
    ExpectNear(column.GetObjectPosition(2), {0, 0.7f, 0});
}

TEST_F(StackTest, RandomizedSlotsRepeatPerSlotWhenAsked) {
    barkeep::RandomVectorOptions options;
    options.min = {-1, -1, -1};
    options.max = {1, 1, 1};
    // y is left out of the randomising, so its offset stays exactly 0 even though its range is -1
    // to 1.
    options.randomize = {true, false, true};
    options.repeat = {true, true, true};
    const glm::vec3 first = barkeep::RandomSlotOffset(options, 3, 3, {1, 0, 2});
    // The same slot gives the same offset on a second call, so an object does not jump when its
    // position is worked out again; a different slot, checked below, gives a different one.
    ExpectNear(barkeep::RandomSlotOffset(options, 3, 3, {1, 0, 2}), first);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_NE(barkeep::RandomSlotOffset(options, 3, 3, {2, 0, 2}), first);
    // An empty value switches randomising off on the three axes, and the offset becomes zero
    // whatever the range says.
    options.randomize = {};
    ExpectNear(barkeep::RandomSlotOffset(options, 3, 3, {1, 0, 2}), {0, 0, 0});
}

// Lets a test set the movement intensity by hand, in place of a moving character.
class FakeIntensity : public barkeep::MoveIntensitySource {
public:
    float MoveIntensity() const override { return intensity; }
    float intensity = 0.0f;
};

TEST_F(StackTest, LeaningColumnSettlesAtTheJointsRestHeightPlusCorrection) {
    engine::SceneObject& carrier = world.CreateObject("Carrier");
    auto& intensity = carrier.AddComponent<FakeIntensity>();
    engine::SceneObject& joint = world.CreateObject("Joint", &carrier.GetTransform());
    engine::SceneObject& back = world.CreateObject("Back", &carrier.GetTransform());
    auto& shift = back.AddComponent<barkeep::ObjectStackShiftSource>();
    // The shift source reads how fast the carrier moves from the first source and drives the
    // second, the joint, whose height it later reads back.
    shift.SetSources(&intensity, &joint.GetTransform());
    auto& column = back.AddComponent<barkeep::ShiftedSingleColumnResourceStack>();
    ResourceObject& a = MakeObject("a");
    ResourceObject& b = MakeObject("b");
    column.InitializeWithObjects({&a, &b});

    intensity.intensity = 1.0f;
    Frames(30);  // half a second at full speed builds half the force
    EXPECT_NEAR(shift.CollectedForce(), 0.5f, 0.02f);
    EXPECT_NEAR(shift.ShiftMultiplier(), shift.CollectedForce(), 1e-6f);

    intensity.intensity = 0.0f;
    Frames(1);
    // Unlike the gradual build-up, the collected force drops to 0 in the first frame without
    // movement; its last value is handed to the joint as a height of about 0.5.
    EXPECT_EQ(shift.CollectedForce(), 0.0f);
    EXPECT_NEAR(joint.GetTransform().LocalPosition().y, 0.5f, 0.02f);  // the joint carries the sway
    joint.GetTransform().SetLocalPosition({0, 0, 0});  // the joint's own motion brings it back to rest
    Frames(2);
    // With the joint back at height 0 the multiplier does not fall to 0 but rests at 0.1, and that
    // remainder is what keeps the column leaning by 3 * 0.1 = 0.3.
    EXPECT_NEAR(shift.ShiftMultiplier(), 0.1f, 1e-6f);
    // b at height 1 leans back by curve(1/40) * 3 * 0.1.
    ExpectNear(b.GetTransform().LocalPosition(), {0, 0.25f, -0.3f});
    ExpectNear(a.GetTransform().LocalPosition(), {0, 0, -0.3f});  // the curve is flat: the bottom leans too
}

// A stack keeps exactly one pulse tween per pulse asset however often it is disabled and
// enabled again, and the pulse still plays afterwards.
TEST_F(StackTest, PulsesKeepOneTweenPerStackAcrossDisableAndEnable) {
    barkeep::SharedPunchscaleAnimation pulse;
    auto& a = MakeStack<barkeep::SingleColumnResourceStack>("A");
    auto& b = MakeStack<barkeep::SingleColumnResourceStack>("B");
    for (auto* stack : {&a, &b}) {
        stack->SetReceiveAnimationSettings(Travel(TravelType::Move, 0.1f, 0.1f));
        stack->SetPulseAnimations(&pulse, nullptr);
        // The stack was already enabled when it got its pulse, so it has to be switched off and on
        // once to register.
        stack->SetEnabled(false);  // registers with the pulse when enabled again
        stack->SetEnabled(true);
    }
    EXPECT_EQ(tweens->ActiveTweenCount(), 2u);
    // If a cycle left its old tween behind, ten of them would raise the count from 2 to 12.
    for (int i = 0; i < 10; ++i) {
        a.SetEnabled(false);
        a.SetEnabled(true);
    }
    Frames(1);
    EXPECT_EQ(tweens->ActiveTweenCount(), 2u);
    a.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(tweens->ActiveTweenCount(), 1u);  // a disabled stack keeps no pulse
    a.SetEnabled(true);

    a.ReceiveObject(&MakeObject("g"));
    // Nine frames are 0.15 s: six for the travel and about three of the pulse, so the scale is
    // caught while it is raised.
    Frames(9);  // arrived at 0.1 s, then pulsing
    EXPECT_GT(a.GetTransform().LocalScale().x, 1.01f);
    // Both stacks share the pulse asset, but an arrival on one must not scale the other.
    EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(1.0f));
    Frames(20);
    ExpectNear(a.GetTransform().LocalScale(), {1, 1, 1});
    // A finished pulse keeps its tween for the next arrival, so the count is still one per stack.
    EXPECT_EQ(tweens->ActiveTweenCount(), 2u);
}

// A stack disabled mid-pulse is left at its rest scale.
TEST_F(StackTest, DisablingAStackMidPulseRestoresItsScale) {
    barkeep::SharedPunchscaleAnimation pulse;
    auto& a = MakeStack<barkeep::SingleColumnResourceStack>("A");
    a.SetReceiveAnimationSettings(Travel(TravelType::Move, 0.1f, 0.1f));
    a.SetPulseAnimations(&pulse, nullptr);
    a.SetEnabled(false);
    a.SetEnabled(true);
    a.ReceiveObject(&MakeObject("g"));
    Frames(8);
    ASSERT_GT(a.GetTransform().LocalScale().x, 1.01f);
    a.SetEnabled(false);
    // No frame runs after the disable, so the scale has to be restored by the disable itself and
    // not by a later tween update.
    ExpectNear(a.GetTransform().LocalScale(), {1, 1, 1});
}

TEST_F(StackTest, HandlerRunsCompletionBeforeKillAndCancelChoosesWhetherToComplete) {
    ResourceObject& glass = MakeObject("glass");
    barkeep::ObjectAnimationHandler& handler = glass.AnimationHandler();
    std::vector<std::string> order;
    // Subscribed once for the three rounds below, which is why the order list is cleared before
    // each new round.
    handler.OnAnimationKill().Subscribe([&] { order.push_back("kill"); });
    // Builds a new sequence on each call, because every BeginAnimation below takes one of its own.
    auto travel = [&] { return Travel(TravelType::Move, 0.1f, 0.1f).CreateLocalMoveSequence(glass.GetTransform(), {0, 1, 0}, {}); };

    handler.BeginAnimation(travel(), [&] { order.push_back("complete"); });
    EXPECT_TRUE(handler.IsAnimating());
    Frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(handler.IsAnimating());

    order.clear();
    handler.BeginAnimation(travel(), [&] { order.push_back("complete"); });
    // Cancelling with true runs the completion and then the kill inside the call; no frame passes
    // before the check.
    handler.CancelAnimation(true);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));

    order.clear();
    handler.BeginAnimation(travel(), [&] { order.push_back("complete"); });
    glass.GetTransform().SetLocalScale({2, 2, 2});
    handler.CancelAnimation(false);
    // Runs past the 0.1 s the travel would have taken, so a completion that fired late in spite of
    // the cancel would appear in the list.
    Frames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"kill"}));
    // The scale was set to 2 during the travel, so finding 1 here shows that cancelling also
    // resets the object's scale.
    ExpectNear(glass.GetTransform().LocalScale(), {1, 1, 1});
}

}  // namespace
