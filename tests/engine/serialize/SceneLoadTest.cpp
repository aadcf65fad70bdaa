/*
 * Loads scenes from fixture files and inline JSON, then checks the objects built and the issues
 * reported. Loading has two stages that the tests tell apart: objects, fields and references are
 * filled in first, and only then does creation code run. Probe records in OnCreate what it could
 * see, and the Journal records the order. A bad part of a file gives an issue and is skipped,
 * while a fatal issue makes the load as a whole fail. Scene slots keep the loaded content apart
 * and allow it to be unloaded again.
 */
#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/core/Transform.h"

namespace sertest {
namespace {

using engine::SceneObject;

class SceneLoad : public ContentTest {};

TEST_F(SceneLoad, BuildsObjectsAndSetsEverythingBeforeCreation) {
    engine::LoadReport report = content.LoadScene("scenes/basic.scene.json", 0);
    // The streamed text is evaluated only when the assertion fails, so Issues()[0] is not read
    // from an empty list.
    ASSERT_TRUE(report.Ok()) << report.Issues()[0].Text();

    SceneObject* first = world.FindObjectByName("First");
    SceneObject* second = world.FindObjectByName("Second");
    SceneObject* child = world.FindObjectByName("Child");
    ASSERT_TRUE(first && second && child);
    EXPECT_EQ(first->Layer(), 3);
    EXPECT_EQ(first->Tag(), "Player");
    EXPECT_EQ(first->SceneSlot(), 0);
    EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().y, 90.0f, 0.01f);
    EXPECT_EQ(&child->GetTransform().Parent()->Owner(), first);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FALSE(child->GetComponent<Probe>()->Enabled());

    Probe* a = first->GetComponent<Probe>();
    Probe* b = second->GetComponent<Probe>();
    // First is created before Second, yet its reference to Second's probe and that probe's
    // fields were already set when its OnCreate ran.
    EXPECT_TRUE(a->refsSetAtCreate);
    // Second's probe holds 7 and was already filled when First's OnCreate read it through the
    // reference. In the other direction Second's handler saw a probe holding 1. A missing
    // reference would have left -1 in either case.
    EXPECT_EQ(a->probeIntAtCreate, 7);
    EXPECT_TRUE(b->refsSetAtCreate);
    EXPECT_EQ(b->probeIntAtCreate, 1);
    EXPECT_EQ(a->_object.Get(), second);
    EXPECT_EQ(a->_transform.Get(), &second->GetTransform());
    // IUsable is the second base of Usable, so its subobject usually has another address than the
    // component. The handle must give the adjusted pointer.
    EXPECT_EQ(a->_usable.Get(), static_cast<IUsable*>(second->GetComponent<Usable>()));
    ASSERT_NE(a->_settings.Get(), nullptr);
    EXPECT_EQ(a->_settings->gain, 2.5f);
    ASSERT_NE(a->_prefab.Get(), nullptr);
    EXPECT_EQ(a->_prefab.Get()->Root()->Name(), "Coin");

    // Creation ran once per active object, in listing order; the inactive child's did not.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create First", "create Second"}));
    Frames(1);
    EXPECT_EQ(Journal().back(), "start Second");
}

// With runCreation off the objects are still built, but no handler runs. Unloading the slot takes
// effect at once, as the lookup right after it finds nothing without a frame in between.
TEST_F(SceneLoad, WithoutCreationNothingRuns) {
    engine::LoadReport report = content.LoadScene("scenes/basic.scene.json", 4, {.runCreation = false});
    ASSERT_TRUE(report.Ok());
    EXPECT_TRUE(Journal().empty());
    world.UnloadSceneSlot(4);
    EXPECT_EQ(world.FindObjectByName("First"), nullptr);
}

// Each bad input is reported with file, JSON path and reason, and logged as an error.
TEST_F(SceneLoad, ProblemsAreReportedWithFileAndPath) {
    // The expected text is matched as a substring, so a case may give just the start of a message,
    // as "wrong ref type" does. The fatal flag is set for the cases where a whole file is
    // unusable: it is missing, malformed or no scene at all. A bad entry inside a readable file is
    // not fatal.
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
        bool fatal;
    } cases[] = {
        {"unknown class", R"({"objects": [{"components": [{"class": "Nope"}]}]})",
         "bad.json: /objects/0/components/0/class: unknown component class 'Nope'", false},
        {"unknown field", R"({"objects": [{"components": [{"class": "Probe", "fields": {"_speed": 2}}]}]})",
         "bad.json: /objects/0/components/0/fields/_speed: unknown field '_speed' of class Probe", false},
        {"wrong type", R"({"objects": [{"components": [{"class": "Probe", "fields": {"_int": "three"}}]}]})",
         "bad.json: /objects/0/components/0/fields/_int: expected an integer", false},
        {"dangling ref", R"({"objects": [{"components": [{"class": "Probe", "fields": {"_probe": {"ref": 9}}}]}]})",
         "bad.json: /objects/0/components/0/fields/_probe: dangling reference: no object or component with id 9",
         false},
        {"wrong ref type", R"({"objects": [{"id": 1, "components": [{"class": "Probe", "fields": {"_usable": {"ref": 1}}}]}]})",
         "bad.json: /objects/0/components/0/fields/_usable: the referenced SceneObject", false},
        {"duplicate id", R"({"objects": [{"id": 1}, {"id": 1}]})", "bad.json: /objects/1/id: duplicate id 1", false},
        {"unknown asset",
         R"({"objects": [{"components": [{"class": "Probe", "fields": {"_settings": {"asset": "nope.json"}}}]}]})",
         "bad.json: /objects/0/components/0/fields/_settings: unknown asset 'nope.json'", false},
        {"asset file missing",
         R"({"objects": [{"components": [{"class": "Probe", "fields": {"_settings": {"asset": "gone.json"}}}]}]})",
         "gone.json: /: file not found", true},
        {"unknown template",
         R"({"objects": [{"components": [{"class": "Probe", "fields": {"_prefab": {"template": "t.json"}}}]}]})",
         "bad.json: /objects/0/components/0/fields/_prefab: unknown template 't.json'", false},
        {"unknown method",
         R"({"objects": [{"id": 1, "components": [{"class": "Probe", "fields": {"_onHit": {"calls": [{"target": {"ref": 1}, "method": "Fly"}]}}}]}]})",
         "bad.json: /objects/0/components/0/fields/_onHit/calls/0: unknown method 'Fly' on SceneObject", false},
        {"unknown object key", R"({"objects": [{"colour": 1}]})", "bad.json: /objects/0/colour: unknown key 'colour'",
         false},
        {"bad layer", R"({"objects": [{"layer": 40}]})", "bad.json: /objects/0/layer: layer must be 0..31", false},
        {"malformed JSON", R"({"objects": [)", "bad.json: /: malformed JSON", true},
        {"not a scene", R"([1, 2])", R"(bad.json: /: expected {"objects": [...]})", true},
    };
    for (const Case& c : cases) {
        // Each case loads into slot 2 and unloads it at the end, so objects do not pile up from
        // one case to the next. The log does keep earlier errors, so every expected text must
        // differ from those before it.
        engine::LoadReport report = content.LoadSceneText(c.json, "bad.json", 2);
        EXPECT_TRUE(report.Contains(c.expected)) << c.name << ": "
                                                 << (report.Ok() ? "no issue" : report.Issues()[0].Text());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected)) << c.name;
        // A report may hold several issues, so the flag is taken from the one whose text matches.
        // For a missing asset file that issue is filed under gone.json, the asset, and not under
        // the scene that refers to it.
        bool fatal = false;
        for (auto& issue : report.Issues())
            if (issue.Text().find(c.expected) != std::string::npos) fatal = issue.fatal;
        EXPECT_EQ(fatal, c.fatal) << c.name;
        world.UnloadSceneSlot(2);
    }
}

// One unknown class and one wrong value give exactly two issues. The second component still loads,
// _int stays at its default 0, and _float, listed after the bad field, is still read as 2.5.
TEST_F(SceneLoad, GoodPartsOfAFileLoadDespiteBadOnes) {
    engine::LoadReport report = content.LoadSceneText(
        R"({"objects": [{"name": "Keep", "components": [{"class": "Nope"}, {"class": "Probe", "fields": {"_int": "x", "_float": 2.5}}]}]})",
        "mixed.json", 0);
    EXPECT_EQ(report.Issues().size(), 2u);
    EXPECT_FALSE(report.Failed());
    Probe* p = ProbeOn("Keep");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_int, 0);
    EXPECT_EQ(p->_float, 2.5f);
}

// The path in the message is "/" because there is no document to point into. Nothing may be left
// in the world after such a load.
TEST_F(SceneLoad, MissingFileFailsTheLoad) {
    engine::LoadReport report = content.LoadScene("scenes/none.scene.json", 0);
    EXPECT_TRUE(report.Failed());
    EXPECT_TRUE(report.Contains("scenes/none.scene.json: /: file not found"));
    EXPECT_TRUE(world.Roots().empty());
}

}  // namespace
}  // namespace sertest
