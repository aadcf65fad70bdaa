/*
 * Runs trigger filters against real physics steps: a zone is built inactive, configured and
 * activated, then movers are placed in and out of it with a step after each placement. Listeners
 * append a line per event to a shared journal, so the comparisons cover the order of events as
 * well as who caused them. Configuration has to precede activation, because by the time activation
 * returns the filter's kind name has been looked up and a bad one logged. The later tests follow
 * the same path for counting, colliders that vanish while inside, a layer-only trigger and filters
 * read from scene text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "game/framework/triggers/LayerTrigger.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/framework/triggers/TriggerCounter.h"
#include "tests/game/triggers/TriggerScene.h"

namespace triggers_test {
namespace {

using barkeep::SimpleTrigger;
using barkeep::TriggerType;
using engine::SceneObject;
using Lines = std::vector<std::string>;

class SimpleTriggerTest : public TriggerSceneTest {
protected:
    // A zone with a SimpleTrigger set up by `configure`, whose code events write to the journal.
    template <class T = SimpleTrigger>
    T& Zone(const std::function<void(T&)>& configure) {
        SceneObject& o = InactiveZone("Zone");
        T& trigger = o.AddComponent<T>();
        // Runs while the object is still inactive, so creation sees the finished settings instead
        // of a half-set filter.
        configure(trigger);
        // The "enter" and "exit" prefixes differ from the probe's "designer" prefix, which lets
        // one journal show how code events and designer events interleave.
        trigger.OnEnter.Subscribe([](SceneObject* s) { Journal().push_back("enter " + s->Name()); });
        trigger.OnExit.Subscribe([](SceneObject* s) { Journal().push_back("exit " + s->Name()); });
        o.SetActive(true);
        return trigger;
    }
    // Moves each mover in and out again, one step each way.
    void PassThrough(const std::vector<SceneObject*>& movers) {
        // The whole group moves before the single step, so the enters come out of one step, and
        // the exits out of the next. Expected lists follow the order in which the movers were
        // created, which is also their order in the vector.
        for (SceneObject* m : movers) MoveTo(*m, kInside);
        Steps(1);
        for (SceneObject* m : movers) MoveTo(*m, kOutside);
        Steps(1);
    }
};

TEST_F(SimpleTriggerTest, EachFilterAcceptsOnlyWhatItNames) {
    SceneObject& tagged = Mover("Tagged");
    tagged.SetTag("Player");
    // The parent has no collider, so it cannot touch the zone itself. A filter that climbed from
    // the collider to its parent would show up as an extra "ChildOfTagged".
    SceneObject& taggedParent = world.CreateObject("TaggedParent");
    taggedParent.SetTag("Player");
    SceneObject& child = Mover("ChildOfTagged", &taggedParent.GetTransform());
    SceneObject& onLayer7 = Mover("OnLayer7");
    onLayer7.SetLayer(7);
    SceneObject& visitor = Mover("Visitor");
    visitor.AddComponent<Visitor>();
    // Same trap as the tagged parent, this time for the component filter.
    SceneObject& visitorParent = world.CreateObject("VisitorParent");
    visitorParent.AddComponent<Visitor>();
    SceneObject& visitorChild = Mover("ChildOfVisitor", &visitorParent.GetTransform());
    SceneObject& carrier = Mover("Carrier");
    carrier.AddComponent<Carrier<int>>();
    const std::vector<SceneObject*> all = {&tagged, &child, &onLayer7, &visitor, &visitorChild, &carrier};

    struct Case {
        const char* name;
        std::function<void(SimpleTrigger&)> configure;
        std::vector<std::string> accepted;
    };
    const std::vector<Case> cases = {
        {"tag: only the collider's own object counts, a child of a tagged object is rejected",
         [](SimpleTrigger& t) {
             t.SetTriggerType(TriggerType::Tag);
             t.SetStringValue("Player");
         },
         {"Tagged"}},
        {"layer mask",
         [](SimpleTrigger& t) {
             t.SetTriggerType(TriggerType::Layer);
             t.SetTriggerLayerMask(engine::LayerMask::Of(7));
         },
         {"OnLayer7"}},
        {"component class by name, own object only",
         [](SimpleTrigger& t) {
             t.SetTriggerType(TriggerType::Component);
             t.SetStringValue("Visitor");
         },
         {"Visitor"}},
        {"interface kind by name",
         [](SimpleTrigger& t) {
             t.SetTriggerType(TriggerType::Interface);
             // Visitor inherits IGuest, so it is found through a base class that is not itself a
             // component.
             t.SetStringValue("IGuest");
         },
         {"Visitor"}},
        {"generic kind from base name and parameters",
         [](SimpleTrigger& t) {
             t.SetTriggerType(TriggerType::GenericComponent);
             // Base name and parameters are joined into "Carrier<int>", the name the component is
             // registered under.
             t.SetGenericTypeInfo({"Carrier", {"int"}});
         },
         {"Carrier"}},
        {"default layer mask is layer 0 only",
         [](SimpleTrigger& t) { t.SetTriggerType(TriggerType::Layer); },
         {"Tagged", "ChildOfTagged", "Visitor", "ChildOfVisitor", "Carrier"}},
    };
    // The six cases reuse the same movers, each with a fresh zone. In the default-mask case
    // "OnLayer7" is missing because it is the one mover that was taken off layer 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleTrigger& trigger = Zone(c.configure);
        // Drops the lines left by the previous case.
        Journal().clear();
        PassThrough(all);
        // PassThrough brings everyone in before anyone leaves, so the enters precede the exits.
        // The default-mask case, with five accepted names, expects ten lines: five enters, then
        // five exits.
        Lines expected;
        for (const auto& n : c.accepted) expected.push_back("enter " + n);
        for (const auto& n : c.accepted) expected.push_back("exit " + n);
        EXPECT_EQ(Journal(), expected);
        // Zones share one position, so a zone left over from this case would also report the next
        // case's movers. The step lets the removal take effect first.
        world.Destroy(trigger.GetObject());
        Steps(1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SimpleTriggerTest, UnresolvableKindIsLoggedAndAcceptsNothing) {
    struct Case {
        const char* name;
        TriggerType type;
        std::string value;
        barkeep::GenericTypeInfo generic;
    };
    const Case cases[] = {
        {"unknown component name", TriggerType::Component, "NoSuchThing", {}},
        {"empty interface name", TriggerType::Interface, "", {}},
        {"generic with the wrong parameter", TriggerType::GenericInterface, "", {"Carrier", {"float"}}},
        {"empty generic info (the default type)", TriggerType::GenericInterface, "", {}},
    };
    SceneObject& visitor = Mover("Visitor");
    visitor.AddComponent<Visitor>();
    // The mover carries both marker components, so an empty journal means the filter rejected it
    // and not that there was nothing to match.
    visitor.AddComponent<Carrier<int>>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log accumulates over the loop, so each case is measured against its own starting
        // count.
        const size_t errorsBefore = log.Count(engine::LogLevel::Error);
        // The explicit std::function is needed: T is deduced from this argument, a bare lambda
        // would fail deduction, and the default for T does not rescue that.
        // Zone<barkeep::TriggerCounter> can take a lambda because T is already given there.
        SimpleTrigger& trigger = Zone(std::function<void(SimpleTrigger&)>([&](SimpleTrigger& t) {
            t.SetTriggerType(c.type);
            t.SetStringValue(c.value);
            t.SetGenericTypeInfo(c.generic);
        }));
        // One error per bad setup, already logged when Zone returns and before anything has moved.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), errorsBefore + 1);
        EXPECT_EQ(trigger.ComponentType(), nullptr);
        Journal().clear();
        PassThrough({&visitor});
        EXPECT_TRUE(Journal().empty());
        world.Destroy(trigger.GetObject());
        Steps(1);
    }
    // The generic case is reported under its composed name, which shows that the parameter takes
    // part in the lookup: Carrier<int> is registered, Carrier<float> is not.
    EXPECT_TRUE(log.Contains("no component kind named 'Carrier<float>'"));
}

TEST_F(SimpleTriggerTest, DesignerEventRunsBeforeCodeEventAndCanBeTurnedOff) {
    SceneObject& probeObject = world.CreateObject("ProbeObject");
    Probe& probe = probeObject.AddComponent<Probe>();
    SceneObject& mover = Mover("Guest");
    for (bool useDesignerEvents : {true, false}) {
        SCOPED_TRACE(useDesignerEvents);
        SimpleTrigger& trigger = Zone(std::function<void(SimpleTrigger&)>([&](SimpleTrigger& t) {
            t.SetTriggerType(TriggerType::Layer);
            t.SetUseDesignerEvents(useDesignerEvents);
            // Dynamic hands the event's own argument to Record, so the journal names the object
            // that entered and not a fixed one.
            ASSERT_TRUE(t.OnDesignerEnter.AddCall(&probe, "Record", engine::CallArgMode::Dynamic));
            ASSERT_TRUE(t.OnDesignerExit.AddCall(&probe, "Record", engine::CallArgMode::Dynamic));
        }));
        Journal().clear();
        PassThrough({&mover});
        // With designer events on, the designer line comes before the code line for both enter and
        // exit. With them off, the attached calls stay silent and the code events still arrive.
        const Lines expected = useDesignerEvents ? Lines{"designer Guest", "enter Guest", "designer Guest", "exit Guest"}
                                                 : Lines{"enter Guest", "exit Guest"};
        EXPECT_EQ(Journal(), expected);
        world.Destroy(trigger.GetObject());
        Steps(1);
    }
}

TEST_F(SimpleTriggerTest, CounterReportsFirstEnterAndLastExitOnce) {
    SceneObject& probeObject = world.CreateObject("ProbeObject");
    Probe& probe = probeObject.AddComponent<Probe>();
    auto& counter = Zone<barkeep::TriggerCounter>([&](barkeep::TriggerCounter& t) {
        t.SetTriggerType(TriggerType::Layer);
        // Turns off the plain designer events; OnFirstEnter and OnLastExit are still raised, as
        // the expected journal shows.
        t.SetUseDesignerEvents(false);
        ASSERT_TRUE(t.OnFirstEnter.AddCall(&probe, "Record", engine::CallArgMode::Dynamic));
        ASSERT_TRUE(t.OnLastExit.AddCall(&probe, "Record", engine::CallArgMode::Dynamic));
    });
    SceneObject& a = Mover("A");
    SceneObject& b = Mover("B");
    Steps(1);
    // One move per step takes the count through 0, 1, 2, 1, 0, so both the transitions that report
    // and those that do not are visited.
    MoveTo(a, kInside);
    Steps(1);
    MoveTo(b, kInside);
    Steps(1);
    EXPECT_EQ(counter.Count(), 2);
    MoveTo(a, kOutside);
    Steps(1);
    EXPECT_EQ(counter.Count(), 1);
    MoveTo(b, kOutside);
    Steps(1);
    // "designer A" marks 0 to 1 and "designer B" marks 1 to 0; B's enter and A's exit leave the
    // count above zero and add no designer line. The counter's own events come after the code
    // event, unlike the plain designer events.
    EXPECT_EQ(Journal(), (Lines{"enter A", "designer A", "enter B", "exit A", "exit B", "designer B"}));
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(SimpleTriggerTest, ColliderDestroyedInsideCounterGivesTheLastExit) {
    auto& counter = Zone<barkeep::TriggerCounter>([](barkeep::TriggerCounter& t) {
        t.SetTriggerType(TriggerType::Layer);
    });
    int lastExits = 0;
    std::string lastExitName;
    counter.OnLastExit.AddListener([&](SceneObject* s) {
        ++lastExits;
        // The name is copied during the event, because the object may be gone by the time the
        // checks run.
        lastExitName = s ? s->Name() : "null";
    });
    SceneObject& a = Mover("A");
    SceneObject& b = Mover("B");
    MoveTo(a, kInside);
    MoveTo(b, kInside);
    Steps(1);
    ASSERT_EQ(counter.Count(), 2);
    world.Destroy(a);
    Steps(1);
    EXPECT_EQ(counter.Count(), 1);
    // Destroying A takes the count from 2 to 1, which is not a last exit.
    EXPECT_EQ(lastExits, 0);
    b.GetComponent<engine::Collider>()->SetEnabled(false);  // a disabled collider leaves too
    Steps(1);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(lastExits, 1);
    EXPECT_EQ(lastExitName, "B");

    // B has not moved, so enabling its collider again counts as a fresh enter and sets up a second
    // last exit.
    b.GetComponent<engine::Collider>()->SetEnabled(true);
    Steps(1);
    ASSERT_EQ(counter.Count(), 1);
    world.Destroy(b);  // the last one inside is destroyed: its exit still arrives
    Steps(1);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(lastExits, 2);
    EXPECT_EQ(lastExitName, "B");
}

TEST_F(SimpleTriggerTest, LayerTriggerReportsOnlyMaskedLayers) {
    SceneObject& zone = InactiveZone("LayerZone");
    auto& trigger = zone.AddComponent<barkeep::LayerTrigger>();
    // One bit per layer: 8 + 512 = 520 lets layers 3 and 9 through, while L0 on layer 0 has no bit
    // in the mask.
    trigger.SetTriggerLayerMask({(1u << 3) | (1u << 9)});
    Lines seen;
    // Subscribed before activation, and collected locally instead of in the journal.
    trigger.EnterEvent().Subscribe([&](SceneObject* s) { seen.push_back("enter " + s->Name()); });
    trigger.ExitEvent().Subscribe([&](SceneObject* s) { seen.push_back("exit " + s->Name()); });
    zone.SetActive(true);
    SceneObject& l3 = Mover("L3");
    l3.SetLayer(3);
    SceneObject& l0 = Mover("L0");
    SceneObject& l9 = Mover("L9");
    l9.SetLayer(9);
    for (SceneObject* m : {&l3, &l0, &l9}) MoveTo(*m, kInside);
    Steps(1);
    for (SceneObject* m : {&l3, &l0, &l9}) MoveTo(*m, kOutside);
    Steps(1);
    EXPECT_EQ(seen, (Lines{"enter L3", "enter L9", "exit L3", "exit L9"}));
}

TEST_F(SimpleTriggerTest, FiltersLoadFromContent) {
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/triggers/fixtures"};
    engine::Content content{world, assets};
    // Neither object has a collider, since the checks concern how the filter is resolved.
    // "ByDefault" lists no fields, so it shows the component's built-in settings.
    const char* scene = R"({ "objects": [
        { "name": "Generic", "components": [ { "class": "TriggerCounter", "fields": {
            "_triggerType": 1, "_genericTypeInfo": { "TypeName": "Carrier", "GenericParameterTypeNames": ["int"] } } } ] },
        { "name": "ByDefault", "components": [ { "class": "SimpleTrigger" } ] } ] })";
    ASSERT_TRUE(content.LoadSceneText(scene, "triggers.scene.json", 0).Ok());
    auto* generic = world.FindObjectByName("Generic")->GetComponent<barkeep::TriggerCounter>();
    ASSERT_NE(generic, nullptr);
    // No step has run since loading, so loading alone resolves the kind.
    ASSERT_NE(generic->ComponentType(), nullptr);
    EXPECT_EQ(generic->ComponentType()->name, "Carrier<int>");
    // The default filter is a generic interface with no name: a configuration error.
    auto* byDefault = world.FindObjectByName("ByDefault")->GetComponent<SimpleTrigger>();
    EXPECT_EQ(byDefault->GetTriggerType(), TriggerType::GenericInterface);
    EXPECT_EQ(byDefault->ComponentType(), nullptr);
    // The single error belongs to "ByDefault", whose kind is null; "Generic" resolved without
    // adding one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace triggers_test
