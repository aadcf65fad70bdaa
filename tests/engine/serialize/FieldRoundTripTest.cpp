/*
 * Writes a Probe with all kinds of fields to text and reads it back, then feeds the reader single
 * fields in other spellings and with wrong values. The round trip goes through a whole scene,
 * because references between objects can only be resolved with the objects around them. The other
 * tests use a Probe outside any scene and read straight into it. Both ways depend on the
 * registered class description to map field names to members.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ContentTest.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/ContentReader.h"
#include "engine/serialize/ContentWriter.h"

namespace sertest {
namespace {

using engine::SceneObject;

class FieldRoundTrip : public ContentTest {};

// Every field type survives write-then-read, references included (remapped to the read copy).
TEST_F(FieldRoundTrip, EveryFieldTypeSurvivesWriteThenRead) {
    SceneObject& root = world.CreateObject("Root");
    SceneObject& child = world.CreateObject("Kid", &root.GetTransform());
    Probe& p = root.AddComponent<Probe>();
    // The child and its components serve as targets for the references below, so the references
    // stay inside the tree that is written.
    Probe& kidProbe = child.AddComponent<Probe>();
    Usable& usable = child.AddComponent<Usable>();
    Settings* settings = assets.Load<Settings>("assets/A.json");
    ASSERT_NE(settings, nullptr);

    p._int = -42;
    // 0.1 has no exact binary form, yet the check below asks for equality, so the text must keep
    // enough digits to give back the same float.
    p._float = 0.1f;
    p._bool = true;
    // Covers what JSON text must escape, a line break and quotes, and a two-byte UTF-8 character.
    p._text = "two\nlines \"quoted\" \xc3\xa9";
    p._mood = Mood::Sleepy;
    p._v2 = {1.5f, -2};
    p._v3 = {1, 2, 3};
    p._v4 = {4, 5, 6, 7};
    p._rot = engine::Rotation::FromEuler({10, 20, 30});
    p._color = {0.25f, 0.5f, 0.75f, 0.125f};
    p._pair = {3, -4};
    // Has the top bit set, so it does not fit a signed 32-bit integer and must be handled as
    // unsigned.
    p._mask = engine::LayerMask{0x80000001u};
    p._ease = {engine::Ease::OutBack, 2.5f};
    // The last key holds an infinite value, for which JSON has no number, so it needs a form of
    // its own in the file.
    p._curve = engine::AnimationCurve({{0, 10, 38, 38},
                                       {5, 200, 0, std::numeric_limits<float>::infinity()}});
    p._stats = {99, 3.25f, {1, 2}};
    p._statList = {{1, 1.0f, {}}, {2, 2.0f, {7}}};
    p._floats = {0.5f, 1e-7f, 3e9f};
    p._object = child;
    p._probe = kidProbe;
    // The handle is typed by an interface, so the reader has to find the component that implements
    // it.
    p._usable = engine::Handle<IUsable>(&usable);
    p._transform = child.GetTransform();
    p._settings = settings;
    p._prefab = engine::TemplateRef(content.LoadTemplate("templates/Coin.template.json"));
    auto heal = std::make_shared<Heal>();
    heal->power = 2;
    heal->amount = 11;
    p._effect = heal;
    auto burn = std::make_shared<Burn>();
    burn->duration = 0.75f;
    // The null in the middle must keep its place in the list, and the two other entries must come
    // back as their own classes.
    p._effects = {burn, nullptr, heal};
    ASSERT_TRUE(p._onScore.AddCall(&kidProbe, "AddScore", engine::CallArgMode::Dynamic));
    ASSERT_TRUE(p._onHit.AddCall(&child, "SetActive", engine::CallArgMode::Constant, engine::MethodArg::Bool(false)));

    const std::string text = engine::WriteScene({&root});
    world.SetActiveSceneSlot(1);
    engine::LoadReport report = content.LoadSceneText(text, "roundtrip", 1);
    ASSERT_TRUE(report.Ok()) << text;

    SceneObject* copyRoot = nullptr;
    // Original and copy have the same name and live in the same world, so the copy is found by its
    // slot and not by name.
    for (SceneObject* r : world.Roots())
        if (r->SceneSlot() == 1) copyRoot = r;
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_EQ(copyRoot->GetTransform().ChildCount(), 1u);
    SceneObject& copyKid = copyRoot->GetTransform().Child(0)->Owner();
    Probe* q = copyRoot->GetComponent<Probe>();
    ASSERT_NE(q, nullptr);
    // Guards against comparing the original with itself, which would make all checks below pass.
    ASSERT_NE(q, &p);

    EXPECT_EQ(q->_int, -42);
    EXPECT_EQ(q->_float, 0.1f);
    EXPECT_TRUE(q->_bool);
    EXPECT_EQ(q->_text, p._text);
    EXPECT_EQ(q->_mood, Mood::Sleepy);
    EXPECT_EQ(q->_v2, p._v2);
    EXPECT_EQ(q->_v3, p._v3);
    EXPECT_EQ(q->_v4, p._v4);
    EXPECT_LT(engine::Rotation::Angle(q->_rot, p._rot), 0.01f);  // files keep Euler degrees
    EXPECT_EQ(q->_color, p._color);
    EXPECT_EQ(q->_pair, p._pair);
    EXPECT_EQ(q->_mask, p._mask);
    EXPECT_EQ(q->_ease, p._ease);
    EXPECT_EQ(q->_curve, p._curve);
    EXPECT_EQ(q->_stats.hp, 99);
    EXPECT_EQ(q->_stats.speed, 3.25f);
    EXPECT_EQ(q->_stats.tags, (std::vector<int>{1, 2}));
    ASSERT_EQ(q->_statList.size(), 2u);
    EXPECT_EQ(q->_statList[1].tags, (std::vector<int>{7}));
    EXPECT_EQ(q->_floats, p._floats);
    // References must lead to the copied child, not to the one they pointed at when written.
    EXPECT_EQ(q->_object.Get(), &copyKid);
    EXPECT_EQ(q->_probe.Get(), copyKid.GetComponent<Probe>());
    EXPECT_EQ(q->_usable.Get(), static_cast<IUsable*>(copyKid.GetComponent<Usable>()));
    EXPECT_EQ(q->_transform.Get(), &copyKid.GetTransform());
    EXPECT_EQ(q->_settings.Get(), settings);  // assets keep their identity
    EXPECT_EQ(q->_prefab.Get(), p._prefab.Get());
    auto* healCopy = dynamic_cast<Heal*>(q->_effect.get());
    ASSERT_NE(healCopy, nullptr);
    EXPECT_EQ(healCopy->power, 2.0f);
    EXPECT_EQ(healCopy->amount, 11);
    ASSERT_EQ(q->_effects.size(), 3u);
    ASSERT_NE(dynamic_cast<Burn*>(q->_effects[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<Burn*>(q->_effects[0].get())->duration, 0.75f);
    EXPECT_EQ(q->_effects[1], nullptr);
    EXPECT_NE(dynamic_cast<Heal*>(q->_effects[2].get()), nullptr);
    ASSERT_EQ(q->_onScore.Calls().size(), 1u);
    // Calls store their target as an id, and that has to be the id of the copy as well.
    EXPECT_EQ(q->_onScore.Calls()[0].target, copyKid.GetComponent<Probe>()->Id());
    ASSERT_EQ(q->_onHit.Calls().size(), 1u);
    EXPECT_EQ(q->_onHit.Calls()[0].target, copyKid.Id());
    EXPECT_EQ(q->_onHit.Calls()[0].constant.boolValue, false);
}

// Alternative spellings the reader accepts, and what they produce.
TEST_F(FieldRoundTrip, ReaderAcceptsAlternativeForms) {
    // This Probe belongs to no object. Fields can be read into it, since the reader needs only the
    // class description and the address.
    Probe p;
    const engine::ClassInfo& cls = *engine::FindClass("Probe");
    // Each call reads one small object into the same Probe; fields not named in it keep what
    // earlier calls set.
    auto read = [&](const std::string& json) { return engine::ReadFields(cls, &p, json, &assets); };

    ASSERT_TRUE(read(R"({"_text": ["first line", "second line"]})").Ok());
    EXPECT_EQ(p._text, "first line\nsecond line");

    // Four numbers are taken as a quaternion, three as angles. For a turn of 90 degrees about z, z
    // and w are the sine and cosine of 45 degrees, 0.7071068.
    ASSERT_TRUE(read(R"({"_rot": [0, 0, 0.7071068, 0.7071068]})").Ok());  // raw x, y, z, w
    EXPECT_NEAR(engine::Rotation::ToEuler(p._rot).z, 90.0f, 0.01f);
    ASSERT_TRUE(read(R"({"_rot": [0, 90, 0]})").Ok());  // Euler degrees
    EXPECT_NEAR(engine::Rotation::ToEuler(p._rot).y, 90.0f, 0.01f);

    ASSERT_TRUE(read(R"({"_ease": "InOutSine"})").Ok());
    EXPECT_EQ(p._ease.ease, engine::Ease::InOutSine);
    // A bare name gives no overshoot, so the default is filled in.
    EXPECT_EQ(p._ease.overshoot, engine::kDefaultOvershoot);
    // An ease may also be given by number; 27 is read as OutBack.
    ASSERT_TRUE(read(R"({"_ease": {"ease": 27, "overshoot": 3}})").Ok());
    EXPECT_EQ(p._ease, (engine::EaseSpec{engine::Ease::OutBack, 3.0f}));

    // Alpha may be left out; the result must equal Color::Red().
    ASSERT_TRUE(read(R"({"_color": [1, 0, 0]})").Ok());
    EXPECT_EQ(p._color, engine::Color::Red());
    // Keys may consist of two numbers only, without the further values used in the round trip.
    ASSERT_TRUE(read(R"({"_curve": [[0, 1], [2, 3]]})").Ok());
    EXPECT_EQ(p._curve.KeyCount(), 2u);
    ASSERT_TRUE(read(R"({"_effect": null, "_settings": null, "_prefab": null})").Ok());
    EXPECT_EQ(p._effect, nullptr);
}

// A bad value leaves its field as it was; the report names the path.
TEST_F(FieldRoundTrip, TypeMismatchKeepsFieldAndNamesPath) {
    Probe p;
    // Values that the inputs below do not contain, so that an unwanted write would show.
    p._float = 4.0f;
    p._v3 = {1, 2, 3};
    p._ease = {engine::Ease::Linear, 1.0f};
    const engine::ClassInfo& cls = *engine::FindClass("Probe");
    // A fragment starts with the label passed to ReadFields, then the path of the bad value inside
    // the text. 3000000000 is a whole number but over 2147483647, the largest 32-bit int.
    struct Case {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"_float": "fast"})", "label: /_float: expected a number"},
        {R"({"_v3": [1, 2]})", "label: /_v3: expected an array of 3 numbers"},
        {R"({"_v3": [1, "x", 3]})", "label: /_v3/1: expected a number"},
        {R"({"_int": 3000000000})", "label: /_int: integer 3000000000 is out of range"},
        {R"({"_ease": "Wobbly"})", "label: /_ease: unknown ease 'Wobbly'"},
        {R"({"_ease": {"ease": 99}})", "label: /_ease/ease: unknown ease value 99"},
        {R"({"_stats": {"hp": true}})", "label: /_stats/hp: expected an integer"},
        {R"({"_effect": {"$type": "Nope"}})", "label: /_effect/$type: unknown record class 'Nope'"},
        {R"({"_effect": {"$type": "Stats"}})", "label: /_effect/$type: class 'Stats' cannot be created as polymorphic"},
        {R"({"_object": {"ref": 1}})", "label: /_object: references to scene objects are not allowed here"},
        {R"({"_settings": {"asset": "assets/Missing.json"}})", "label: /_settings: unknown asset"},
    };
    // All cases read into the same Probe, so the checks after the loop cover the whole table.
    for (const Case& c : cases) {
        engine::LoadReport report = engine::ReadFields(cls, &p, c.json, &assets, "label");
        EXPECT_TRUE(report.Contains(c.fragment)) << c.json << "\n" << (report.Ok() ? "" : report.Issues()[0].Text());
        // Problems must reach the log as errors too, not only the returned report.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.fragment)) << c.json;
    }
    EXPECT_EQ(p._float, 4.0f);
    // In [1, "x", 3] the first and last numbers are good, but the vector must not be changed in
    // part.
    EXPECT_EQ(p._v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(p._int, 0);
    EXPECT_EQ(p._ease, (engine::EaseSpec{engine::Ease::Linear, 1.0f}));
    // hp was not set in this test, so 10 is the value it has from its class.
    EXPECT_EQ(p._stats.hp, 10);
}

}  // namespace
}  // namespace sertest
