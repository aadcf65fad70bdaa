/*
 * Checks what engine::Instantiate makes of a template, a live object and a component, and that a
 * loaded template stays dormant. The copying tests prepare an original, copy it and compare the
 * copy's Probe with the source. References into the copied tree have to move to the copy, while
 * references to anything else stay as they were. The shared Journal shows which OnCreate handlers
 * ran and in what order, so the tests that build live originals clear it just before copying.
 */
#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/core/Transform.h"
#include "engine/serialize/Instantiate.h"

namespace sertest {
namespace {

using engine::SceneObject;

class Copies : public ContentTest {};

// The second load has to return the same pointer, so a path maps to one template object. Two
// frames then pass without a journal entry, which means the template's Probe got neither OnCreate
// nor OnStart.
TEST_F(Copies, TemplateIsParsedOnceAndNeverRuns) {
    engine::Template* t = content.LoadTemplate("templates/Coin.template.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(content.LoadTemplate("templates/Coin.template.json"), t);
    EXPECT_EQ(t->Name(), "Coin");
    ASSERT_NE(t->Root(), nullptr);
    EXPECT_EQ(t->Root()->SceneSlot(), engine::kTemplateScene);
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(t->Root()->GetComponent<Probe>()->IsCreated());
    EXPECT_EQ(world.FindObjectByName("Coin"), nullptr);  // not part of any scene
}

TEST_F(Copies, CopyRemapsInternalReferencesAndFollowsTemplateChanges) {
    engine::Template* t = content.LoadTemplate("templates/Coin.template.json");
    ASSERT_NE(t, nullptr);
    Probe* templProbe = t->Root()->GetComponent<Probe>();
    templProbe->_int = 55;  // game code changes the template at run time
    templProbe->_text = "changed";

    world.SetActiveSceneSlot(3);
    // No parent is passed, so the copy goes to the active slot, 3, and not to the template's own
    // slot. The values come from the template's live objects rather than its JSON, which is why
    // the 55 set above arrives in the copy.
    SceneObject* copy = engine::Instantiate(*t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Coin (Clone)");
    EXPECT_EQ(copy->SceneSlot(), 3);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    Probe* p = copy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->_int, 55);
    EXPECT_EQ(p->_text, "changed");
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
    SceneObject& sparkle = copy->GetTransform().Child(0)->Owner();
    EXPECT_EQ(sparkle.Name(), "Sparkle");
    // Both handles must lead to the copied child. Had they been copied as they are, they would
    // still point into the template, whose objects never get created.
    EXPECT_EQ(p->_object.Get(), &sparkle);
    EXPECT_EQ(p->_probe.Get(), sparkle.GetComponent<Probe>());
    EXPECT_EQ(p->_probe->_int, 9);
    // Creation ran inside the call, with references already set; start waits for the frame.
    EXPECT_TRUE(p->IsCreated());
    EXPECT_TRUE(p->refsSetAtCreate);
    EXPECT_EQ(p->probeIntAtCreate, 9);
    EXPECT_FALSE(p->IsStarted());
    Frames(1);
    EXPECT_TRUE(p->IsStarted());
    // The template itself is untouched by the copy.
    EXPECT_EQ(templProbe->_object.Get(), &t->Root()->GetTransform().Child(0)->Owner());
}

TEST_F(Copies, LiveCopyKeepsOutsideReferencesAndTakesPlacement) {
    SceneObject& outside = world.CreateObject("Outside");
    SceneObject& parent = world.CreateObject("Parent");
    // The offset tells world from local placement. The pose given below is (10, 5, 0) in world
    // space, so under this parent the local position is (0, 5, 0); read as local it would end up
    // at (20, 5, 0).
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& original = world.CreateObject("Original");
    SceneObject& inner = world.CreateObject("Inner", &original.GetTransform());
    Probe& op = original.AddComponent<Probe>();
    op._object = outside;           // outside the copied tree: kept
    op._probe = inner.AddComponent<Probe>();  // inside: remapped
    op._transform = inner.GetTransform();
    op._settings = assets.Load<Settings>("assets/B.json");
    op._rot = engine::Rotation::FromEuler({12.5f, 33.3f, 0.1f});
    // Event calls store their target as an object id, so they need the same treatment as handles:
    // the id of outside is kept and the id of inner is replaced by that of the copied child.
    ASSERT_TRUE(op._onHit.AddCall(&outside, "SetActive", engine::CallArgMode::Constant, engine::MethodArg::Bool(false)));
    ASSERT_TRUE(op._onHit.AddCall(&inner, "SetActive", engine::CallArgMode::Constant, engine::MethodArg::Bool(false)));

    Journal().clear();
    SceneObject* copy = engine::Instantiate(original, &parent.GetTransform(),
                                            {glm::vec3(10, 5, 0), engine::Rotation::FromEuler({0, 45, 0})});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->GetTransform().Parent()->Owner(), &parent);
    EXPECT_EQ(copy->SceneSlot(), parent.SceneSlot());
    EXPECT_NEAR(glm::length(copy->GetTransform().Position() - glm::vec3(10, 5, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 45.0f, 0.01f);

    Probe* cp = copy->GetComponent<Probe>();
    SceneObject& copyInner = copy->GetTransform().Child(0)->Owner();
    EXPECT_EQ(cp->_object.Get(), &outside);
    EXPECT_EQ(cp->_probe.Get(), copyInner.GetComponent<Probe>());
    EXPECT_NE(cp->_probe.Get(), op._probe.Get());
    EXPECT_EQ(cp->_transform.Get(), &copyInner.GetTransform());
    EXPECT_EQ(cp->_settings.Get(), op._settings.Get());
    EXPECT_EQ(cp->_rot, op._rot);  // copies keep rotations exactly
    ASSERT_EQ(cp->_onHit.Calls().size(), 2u);
    EXPECT_EQ(cp->_onHit.Calls()[0].target, outside.Id());
    EXPECT_EQ(cp->_onHit.Calls()[1].target, copyInner.Id());
    // The root is created before its child and already carries its new name when OnCreate runs.
    // The suffix goes to the root alone, so the child is still "Inner".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Original (Clone)", "create Inner"}));

    // The component form returns the copy's matching component.
    Probe* again = engine::Instantiate(op);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, &op);
    EXPECT_EQ(again->_object.Get(), &outside);
}

// Activity is copied along with the object, and creation is tied to activity. The copy stays
// silent until SetActive(true), which runs OnCreate at once, without waiting for a frame.
TEST_F(Copies, InactiveOriginalCopiesInactiveWithoutCreation) {
    SceneObject& original = world.CreateObject("Sleeper");
    original.AddComponent<Probe>();
    original.SetActive(false);
    Journal().clear();
    SceneObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create Sleeper (Clone)"}));
}

}  // namespace
}  // namespace sertest
