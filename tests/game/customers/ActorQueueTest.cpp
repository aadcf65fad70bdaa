// The line itself: places along the path, serving one actor at a time, pausing, ejecting, the
// path mover, and money taken by a line.

#include <glm/gtc/epsilon.hpp>
#include <gmock/gmock.h>

#include "CustomersFixture.h"
#include "game/bar/queue/ActorQueue.h"
#include "game/bar/queue/QueueActor.h"
#include "game/framework/movement/DirectionControllers.h"
#include "game/framework/movement/BezierPathFollower.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"

namespace customers_test {
namespace {

// An actor that records where it is sent; the test says when it arrives and finishes.
class LineActor : public barkeep::QueueActorNavmeshBase {
public:
    // Every position the line hands out is kept in order, so the last entry is the actor's current
    // place.
    std::vector<glm::vec3> destinations;
    int acts = 0;
    void UpdateDestination(const glm::vec3& position) override { destinations.push_back(position); }
    void Act() override {
        ++acts;
        // Only the start is reported here. The action stays open until the test calls Finish(),
        // which lets a test hold the front of the line for as long as it likes.
        RaiseActionStartedEvent();
    }
    void Arrive() { RaiseDestinationReachedEvent(); }
    void Finish() { RaiseActionFinishedEvent(); }
    // An actor that was sent nowhere yields a point far from any place on the path, so a place
    // check fails cleanly instead of calling back() on an empty vector.
    glm::vec3 Place() const { return destinations.empty() ? glm::vec3(-99.0f) : destinations.back(); }
};

class TestLine : public barkeep::ActorQueueNavmeshBase<LineActor> {};

// Acting raises no event here, so an actor that has begun to act is not reported as finished and
// keeps the front of its line.
class PathActor : public barkeep::QueueActorPathBase {
public:
    int acts = 0;
    void Act() override { ++acts; }
};

class TestPathLine : public barkeep::ActorQueuePathBase<PathActor> {};

// Compares all three components within 1e-3, so a place must also have y = 0 and z = 0. It suits
// only lines laid along the x axis.
MATCHER_P(IsAt, x, "") { return glm::all(glm::epsilonEqual(arg, glm::vec3(x, 0.0f, 0.0f), 1e-3f)); }

class ActorQueueTest : public CustomersTest {
protected:
    // MakeLine() runs while the fixture is still being constructed. It may use world, which comes
    // from the base fixture, but not actors, which is declared below and does not exist yet.
    TestLine& line = MakeLine();
    std::vector<LineActor*> actors;

    TestLine& MakeLine() {
        auto& l = world.CreateObject("Line").AddComponent<TestLine>();
        // From x = 0 to x = 10: places at 10, 8, 6, ... and the start (0) for every place past it.
        l.SetPath(engine::BezierPath::FromVertices({{0, 0, 0}, {10, 0, 0}}));
        l.SetSpacing(2.0f, 0.0f);
        // The tests wait 0.2 s or more after an arrival or a finish, which is longer than either
        // of these delays. Raising them means lengthening those waits too.
        l.SetDelays(0.1f, 0.1f);
        return l;
    }
    LineActor& Join(const std::string& name) {
        auto& actor = world.CreateObject(name).AddComponent<LineActor>();
        actors.push_back(&actor);
        // Joining assigns a place at once, so the returned actor can be asked for its Place()
        // without stepping the world first.
        line.Join(&actor);
        return actor;
    }
};

TEST_F(ActorQueueTest, PlacesRunBackFromThePathEndAndClampAtItsStart) {
    Steps(1);
    LineActor& a = Join("A");
    EXPECT_THAT(a.Place(), IsAt(10.0f)) << "an empty line's newcomer goes to the front";
    Steps(1);
    ASSERT_EQ(line.CurrentActor(), &a);
    // A holds place 0 at 10, so B to F get 8, 6, 4, 2 and 0. G would land at 10 - 6 * 2 = -2 and
    // is clamped to 0, the same spot as F.
    for (const char* name : {"B", "C", "D", "E", "F", "G"}) Join(name);
    EXPECT_THAT(actors[1]->Place(), IsAt(8.0f));
    EXPECT_THAT(actors[2]->Place(), IsAt(6.0f));
    EXPECT_THAT(actors[5]->Place(), IsAt(0.0f));
    EXPECT_THAT(actors[6]->Place(), IsAt(0.0f)) << "beyond the start: on the start, on top of the previous one";
}

TEST_F(ActorQueueTest, ServesTheFrontThenEveryoneMovesUp) {
    Steps(1);
    LineActor& a = Join("A");
    Steps(1);
    LineActor& b = Join("B");
    LineActor& c = Join("C");
    // A full second without Arrive() shows that the line waits for the arrival event and not for
    // time to pass.
    Seconds(1.0f);
    EXPECT_EQ(a.acts, 0) << "acts only once at its place";
    a.Arrive();
    Seconds(0.2f);
    EXPECT_EQ(a.acts, 1);
    EXPECT_THAT(b.Place(), IsAt(8.0f)) << "the others wait while the front acts";
    Seconds(1.0f);
    EXPECT_EQ(line.CurrentActor(), &a);

    // Finishing frees the front: B moves from 8 to 10 and C from 6 to 8. B has not reported its
    // arrival at the new place, so its count stays 0.
    a.Finish();
    Seconds(0.2f);
    EXPECT_EQ(line.CurrentActor(), &b);
    EXPECT_THAT(b.Place(), IsAt(10.0f));
    EXPECT_THAT(c.Place(), IsAt(8.0f));
    EXPECT_EQ(a.acts, 1);
    EXPECT_EQ(b.acts, 0);
}

TEST_F(ActorQueueTest, NewcomerTakesPlaceOneWhileThePreviousFrontIsStillReferenced) {
    Steps(1);
    LineActor& a = Join("A");
    Steps(1);
    a.Arrive();
    Seconds(0.2f);
    a.Finish();
    Seconds(0.3f);
    ASSERT_EQ(line.CurrentActor(), &a) << "kept until the next actor is taken";
    // A is finished but still the current actor, so B is counted behind it and gets 10 - 2 = 8.
    // The next step takes B as current and sends it on to 10.
    LineActor& b = Join("B");
    EXPECT_THAT(b.Place(), IsAt(8.0f));
    Steps(1);
    EXPECT_EQ(line.CurrentActor(), &b);
    EXPECT_THAT(b.Place(), IsAt(10.0f));
}

TEST_F(ActorQueueTest, PausedLineLetsTheFrontArriveButNotAct) {
    line.SetIsPaused(true);
    Steps(1);
    LineActor& a = Join("A");
    Steps(1);
    a.Arrive();
    Seconds(1.0f);
    // The arrival is remembered during the pause, so after resuming A acts without having to
    // arrive a second time.
    EXPECT_TRUE(line.CurrentActorReachedDestination());
    EXPECT_EQ(a.acts, 0);
    line.SetIsPaused(false);
    Steps(2);
    EXPECT_EQ(a.acts, 1);
}

TEST_F(ActorQueueTest, EjectedActorsLeaveTheLine) {
    Steps(1);
    LineActor& a = Join("A");
    Steps(1);
    LineActor& b = Join("B");
    LineActor& c = Join("C");
    line.EjectElement(&b);
    // The waiting count leaves out the current actor: with B ejected, C alone is counted although
    // A is still being served.
    EXPECT_EQ(line.WaitingCount(), 1u);
    EXPECT_THAT(c.Place(), IsAt(6.0f)) << "keeps its place until the next actor is taken";

    line.EjectElement(&a);  // the current actor: the line starts over with the next one
    // No step runs between the ejection and these checks, so EjectElement itself takes the next
    // actor and sends it to the front.
    EXPECT_EQ(line.CurrentActor(), &c);
    EXPECT_THAT(c.Place(), IsAt(10.0f));
    c.Arrive();
    Seconds(0.2f);
    EXPECT_EQ(c.acts, 1);
    EXPECT_EQ(a.acts, 0);
}

TEST_F(ActorQueueTest, FrontGoneWhileAwaitedDoesNotStallTheLine) {
    Steps(1);
    LineActor& a = Join("A");
    Steps(1);
    LineActor& b = Join("B");
    // A is destroyed before it arrives, so neither its arrival nor its finish will be reported.
    // The line has to notice the loss itself and go on to B.
    world.Destroy(a.GetObject());
    Seconds(0.3f);
    EXPECT_EQ(line.CurrentActor(), &b);
}

TEST_F(ActorQueueTest, PathActorAlreadyStandingAtItsPlaceStillReportsArrival) {
    auto& pathLine = world.CreateObject("Path Line").AddComponent<TestPathLine>();
    // The line and both followers share one path, so a distance along the line means the same
    // point for each of them.
    const engine::BezierPath path = engine::BezierPath::FromVertices({{0, 0, 0}, {10, 0, 0}});
    pathLine.SetPath(path);
    pathLine.SetSpacing(2.0f, 0.0f);
    Steps(1);

    engine::SceneObject& o = world.CreateObject("Slider");
    o.GetTransform().SetPosition({10, 0, 0});
    auto& follower = o.AddComponent<barkeep::BezierPathFollower>();
    follower.SetPath(path);
    auto& actor = o.AddComponent<PathActor>();
    actor.SetPathFollower(&follower);
    pathLine.Join(&actor);
    // The follower is already at distance 10, the front place, so there is no movement left to end
    // in an arrival. The act counted below shows that the arrival was reported all the same.
    EXPECT_FLOAT_EQ(follower.CurrentDistanceOnPath(), 10.0f);
    Seconds(0.5f);
    EXPECT_EQ(actor.acts, 1);

    auto& second = world.CreateObject("Second").AddComponent<PathActor>();
    auto& secondFollower = second.GetObject().AddComponent<barkeep::BezierPathFollower>();
    secondFollower.SetPath(path);  // stands at the start, distance 0
    second.SetPathFollower(&secondFollower);
    // The first actor still holds the front, so this one is sent to 10 - 2 = 8 while standing at 0
    // and must not act yet.
    pathLine.Join(&second);
    Steps(1);
    EXPECT_FALSE(secondFollower.HasReachedDesiredDistance()) << "sent to place 1, 8 along the path";
    EXPECT_EQ(second.acts, 0);
}

TEST_F(ActorQueueTest, LineTakesMoneyOnlyWithAMoneyStack) {
    barkeep::Queue& queue = MakeQueue(0.0f, 5.0f);
    auto* pool = barkeep::ResourceObjectPool::Instance();
    barkeep::Resource* money = assets.Load<barkeep::Resource>("resources/Money.json");
    ASSERT_TRUE(pool && money);
    // Baseline of free money objects. Anything taken from the pool by the line would lower this
    // count.
    const size_t free = pool->GetPool(money)->CountInactive();
    queue.TryReceiveMoney(3, {1, 0, 1});
    Seconds(0.5f);
    EXPECT_EQ(pool->GetPool(money)->CountInactive(), free) << "no money stack: nothing taken";

    auto& stack = world.CreateObject("Toilet Money").AddComponent<barkeep::MultiColumnResourceStack>();
    stack.SetVisibleCapacity(false, 0);
    queue.SetMoneyStack(&stack, 0.1f);
    queue.TryReceiveMoney(3, {1, 0, 1});
    // The first object is on the stack when the call returns; the other two follow over the next
    // half second.
    EXPECT_EQ(stack.ObjectCount(), 1) << "one at a time";
    Seconds(0.5f);
    EXPECT_EQ(stack.ObjectCount(), 3);
}

}  // namespace
}  // namespace customers_test
