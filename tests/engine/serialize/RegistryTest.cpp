/*
 * Tests the class registry that content loading relies on: lookup by name, field and method
 * tables, inheritance, kinds and generic names. The classes under test are registered in
 * TestClasses.cpp, so field order, defaults and method names expected here must follow that code.
 * The plain tests only query the registry, while the RegistryWorld tests need a world because
 * instance checks work on real components. Two of those also register further classes, and the
 * registry is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "engine/serialize/ClassRegistry.h"
#include "support/TestWorld.h"

namespace sertest {
namespace {

using engine::ArgType;
using engine::ClassKind;

// Keeps the order in which Fields() lists them, so comparing the result checks order as well as
// names.
std::vector<std::string> FieldNames(const engine::ClassInfo& cls) {
    std::vector<std::string> names;
    for (auto& f : cls.Fields()) names.push_back(f.name);
    return names;
}

TEST(ClassRegistry, ClassesCarryKindFieldsAndDefaults) {
    const engine::ClassInfo* stats = engine::FindClass("Stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Kind(), ClassKind::Record);
    EXPECT_EQ(FieldNames(*stats), (std::vector<std::string>{"hp", "speed", "tags"}));
    EXPECT_EQ(stats->FindField("speed")->type->type, engine::FieldType::Float);
    ASSERT_NE(stats->FindField("speed")->defaultValue, nullptr);
    // The default is held untyped, so the cast is only valid for a field whose type is Float. The
    // pointer is asserted first because a field registered without a default, such as tags, has
    // none.
    EXPECT_EQ(*static_cast<const float*>(stats->FindField("speed")->defaultValue.get()), 1.5f);
    EXPECT_EQ(stats->FindField("tags")->defaultValue, nullptr);
    EXPECT_EQ(stats->FindField("tags")->type->name, "list<int>");

    EXPECT_EQ(engine::FindClass("Settings")->Kind(), ClassKind::Asset);
    EXPECT_EQ(engine::FindClass("Probe")->Kind(), ClassKind::Component);
    EXPECT_EQ(engine::FindClass("NoSuchClass"), nullptr);
    // Roots are known but never made from content.
    EXPECT_FALSE(engine::FindClass("Component")->CanCreate());
    EXPECT_TRUE(engine::FindClass("Probe")->CanCreate());
}

// BigProbe registers only _extra itself. Base fields come first in the list, so _int from Probe
// leads and _extra closes it.
TEST(ClassRegistry, DerivedClassListsBaseFieldsAndMethods) {
    const engine::ClassInfo* big = engine::FindClass("BigProbe");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Base(), engine::FindClass("Probe"));
    auto names = FieldNames(*big);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "_int");
    EXPECT_EQ(names.back(), "_extra");
    EXPECT_TRUE(big->IsA(*engine::FindClass("Probe")));
    EXPECT_TRUE(big->IsA(*engine::FindClass("Component")));
    EXPECT_FALSE(engine::FindClass("Probe")->IsA(*big));

    const engine::ClassInfo* owner = nullptr;
    // The owner output receives the class that declares the method, not the one that was asked.
    // AddScore therefore answers Probe, and SetEnabled, two levels up, answers Component. The
    // argument may be left out, as in the last lookup.
    const engine::MethodInfo* add = big->FindMethod("AddScore", &owner);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(owner, engine::FindClass("Probe"));
    EXPECT_EQ(add->arg, ArgType::Int);
    EXPECT_NE(big->FindMethod("SetEnabled", &owner), nullptr);  // from Component
    EXPECT_EQ(owner, engine::FindClass("Component"));
    EXPECT_EQ(big->FindMethod("Nope"), nullptr);
}

// Registration passes just a name and a member pointer, so the argument kind and its printed name
// must come from the method's signature.
TEST(ClassRegistry, MethodArgumentTypes) {
    const engine::ClassInfo* probe = engine::FindClass("Probe");
    struct Case {
        const char* method;
        ArgType arg;
        const char* typeName;
    } cases[] = {
        {"Hit", ArgType::None, "none"},       {"AddScore", ArgType::Int, "int"},
        {"SetSpeed", ArgType::Float, "float"}, {"Say", ArgType::String, "string"},
        {"Toggle", ArgType::Bool, "bool"},     {"Aim", ArgType::Object, "SceneObject*"},
    };
    for (const Case& c : cases) {
        const engine::MethodInfo* m = probe->FindMethod(c.method);
        ASSERT_NE(m, nullptr) << c.method;
        EXPECT_EQ(m->arg, c.arg) << c.method;
        EXPECT_EQ(m->argTypeName, c.typeName) << c.method;
    }
    EXPECT_EQ(engine::FindClass("SceneObject")->FindMethod("SetActive")->arg, ArgType::Bool);
}

class RegistryWorld : public testing_support::WorldTest {};

TEST_F(RegistryWorld, KindsInterfacesAndGenericNames) {
    engine::SceneObject& o = world.CreateObject("o");
    auto& usable = o.AddComponent<Usable>();
    auto& big = o.AddComponent<BigProbe>();
    auto& pair = o.AddComponent<Pair<int, float>>();

    const engine::KindInfo* iusable = engine::FindKind("IUsable");
    ASSERT_NE(iusable, nullptr);
    // IUsable is no component, only a second base of Usable, so the check has to look at the
    // object's real type. BigProbe lacks that base and must be refused.
    EXPECT_TRUE(iusable->isInstance(usable));
    EXPECT_FALSE(iusable->isInstance(big));

    // Component classes are kinds too, matching derived classes.
    const engine::KindInfo* probeKind = engine::FindKind("Probe");
    ASSERT_NE(probeKind, nullptr);
    EXPECT_TRUE(probeKind->isInstance(big));
    EXPECT_FALSE(probeKind->isInstance(usable));
    EXPECT_EQ(engine::FindKind("Probe"), probeKind);

    EXPECT_EQ(engine::GenericName("Pair", {"int", "float"}), "Pair<int,float>");
    const engine::KindInfo* generic = engine::FindGenericKind("Pair", {"int", "float"});
    ASSERT_NE(generic, nullptr);
    EXPECT_TRUE(generic->isInstance(pair));
    EXPECT_FALSE(generic->isInstance(big));
    // Type arguments are matched in order. Only the int, float pair is registered, so swapping
    // them finds nothing.
    EXPECT_EQ(engine::FindGenericKind("Pair", {"float", "int"}), nullptr);
    EXPECT_EQ(engine::FindGenericClass("Pair", {"int", "float"})->FindField("second")->type->type,
              engine::FieldType::Float);

    EXPECT_EQ(engine::KindOf(big), engine::FindClass("BigProbe"));
    EXPECT_EQ(engine::KindOf(usable), engine::FindClass("Usable"));
    EXPECT_EQ(engine::FullName(big), "BigProbe");
    EXPECT_EQ(engine::FullName(o), "SceneObject");
}

// The first registration wins. The call returns the existing Probe entry instead of a new one and
// logs an error, so content and tests that look up "Probe" keep getting the real class.
TEST_F(RegistryWorld, SecondRegistrationUnderATakenNameIsRejected) {
    struct Other : engine::Component {};
    const engine::ClassInfo& kept = engine::Register<Other, engine::Component>("Probe");
    EXPECT_EQ(&kept, engine::FindClass("Probe"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Probe' is already registered"));
}

TEST_F(RegistryWorld, ClassOfAnswersTheMostDerivedClassAlsoAfterALaterRegistration) {
    // An unregistered class reads as its nearest registered base until it is registered itself;
    // answers remembered for its type must not outlive the registration.
    struct LateProbe : engine::Component {};
    auto& object = world.CreateObject("late");
    auto& late = object.AddComponent<LateProbe>();
    EXPECT_EQ(engine::ClassRegistry::Instance().ClassOf(late), engine::FindClass("Component"));
    // Asking twice matters: the first answer may be remembered, and the registration below then
    // has to replace that remembered answer for the same object.
    EXPECT_EQ(engine::ClassRegistry::Instance().ClassOf(late), engine::FindClass("Component"));
    const engine::ClassInfo& registered = engine::Register<LateProbe, engine::Component>("LateProbe");
    EXPECT_EQ(engine::ClassRegistry::Instance().ClassOf(late), &registered);
    EXPECT_EQ(engine::FullName(late), "LateProbe");
}

}  // namespace
}  // namespace sertest
