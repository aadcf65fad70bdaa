/*
 * Checks the order, removal and lifetime rules of Event. Subscribers run in the order they were
 * added, and a raise works on a copy of the list, so a handler can subscribe or unsubscribe
 * without disturbing the raise that called it. Removal goes by object and method or by the token
 * that Subscribe returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void On(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(EventTest, SubscriptionOrderDuplicatesAndRemovalByIdentity) {
    Event<int> e;
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::On);  // twice: runs twice
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1"}));

    out.clear();
    // With a, b, a in the list, the result a2, b2 shows that the last match is removed. Removing
    // the first would leave b before a.
    EXPECT_TRUE(e.Unsubscribe(&a, &Listener::On));  // one occurrence only
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2"}));
    EXPECT_TRUE(e.Unsubscribe(&a, &Listener::On));
    EXPECT_FALSE(e.Unsubscribe(&a, &Listener::On));
    EXPECT_EQ(e.Count(), 1u);
    e.Clear();
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise(3);  // no subscribers: nothing happens
}

TEST(EventTest, RaiseIteratesASnapshotSoHandlersMayChangeTheList) {
    Event<> e;
    std::vector<std::string> out;
    EventToken self;
    // The token is declared first and captured by reference, because it gets its value after the
    // handler has been made.
    self = e.Subscribe([&] {
        out.push_back("self");
        e.Unsubscribe(self);  // removes itself mid-raise
        e.Subscribe([&] { out.push_back("added"); });
    });
    EventToken second = e.Subscribe([&] { out.push_back("second"); });
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"self", "second"})) << "changes apply from the next raise";
    out.clear();
    e.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"second", "added"}));

    // A kept snapshot runs the subscribers of its moment.
    auto snapshot = e.Snapshot();
    e.Unsubscribe(second);
    out.clear();
    snapshot.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"second", "added"}));
}

TEST(EventTest, MemberSubscriberThatIsAGoneObjectIsSkipped) {
    ScopedLogCapture log;
    World world;
    struct Sub : Component {
        int hits = 0;
        void Hit() { ++hits; }
    };
    Event<> e;
    SceneObject& o = world.CreateObject("O");
    Sub& s = o.AddComponent<Sub>();
    e.Subscribe(&s, &Sub::Hit);
    e.Raise();
    EXPECT_EQ(s.hits, 1);
    world.DestroyImmediate(o);
    e.Raise();  // would be a use-after-free without the liveness check (ASan)
    // The entry of the gone object stays in the list and still counts: a raise skips it but does
    // not remove it.
    EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
