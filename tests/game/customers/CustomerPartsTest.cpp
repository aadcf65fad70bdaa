// The animator front, the random look and the alert box.

#include "CustomersFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveCharacter.h"
#include "game/bar/customers/CustomerVisual.h"

namespace customers_test {
namespace {

// Adds a character that has an animator and its front to the shared fixture. The visual and alert
// box tests build their own objects instead.
class CustomerPartsTest : public CustomersTest {
protected:
    // Puts both components on one object, gives the animator its controller before the front
    // receives the animator, and hands the front back through the reference parameter. The
    // controller is the fixture's own member, so it has to outlive the character; the fixture's
    // destructor sees to that.
    engine::Animator& MakeAnimated(barkeep::CharAnimatorManager*& front) {
        engine::SceneObject& o = world.CreateObject("Character");
        auto& animator = o.AddComponent<engine::Animator>();
        animator.SetController(&controller);
        front = &o.AddComponent<barkeep::CharAnimatorManager>();
        front->SetAnimator(&animator);
        return animator;
    }
};

TEST_F(CustomerPartsTest, LayersFadeOverTheGivenOrDefaultTime) {
    barkeep::CharAnimatorManager* front = nullptr;
    engine::Animator& animator = MakeAnimated(front);
    Steps(1);
    front->RaiseUpLayer(1, 0.5f);
    Seconds(0.25f);
    // 0.25 s is half of the 0.5 s fade, so an even fade would be near 0.5. The wide bounds leave
    // room for easing and for the rounding of seconds to whole steps.
    const float halfway = animator.GetLayerWeight(1);
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);

    front->RaiseDownLayer(1, -1.0f);  // the front's own 0.25 s
    Seconds(0.15f);
    EXPECT_LT(animator.GetLayerWeight(1), 1.0f);
    EXPECT_GT(animator.GetLayerWeight(1), 0.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);

    front->RaiseUpLayer(2, 1.0f);
    Seconds(0.5f);
    front->RaiseDownLayer(2, 0.0f);  // replaces the running fade
    // Runs past the end of the first fade: 0.5 s and 0.6 s make 1.1 s, more than its 1 s. Had that
    // fade kept running, it would have ended at weight 1 and the check for 0 would fail.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(2), 0.0f);
}

TEST_F(CustomerPartsTest, FloatsAreSetAtOnceOrEased) {
    barkeep::CharAnimatorManager* front = nullptr;
    engine::Animator& animator = MakeAnimated(front);
    Steps(1);
    // No frame runs between this call and the check, so a time of zero has to write the value
    // immediately.
    front->SetFloat("Speed", 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.0f);
    // Eases from 2 to 0 over 1 s; half way an even ease would be near 1, which the bounds of 0.3
    // and 1.7 surround.
    front->SetFloat("Speed", 0.0f, 1.0f);
    Seconds(0.5f);
    EXPECT_GT(animator.GetFloat("Speed"), 0.3f);
    EXPECT_LT(animator.GetFloat("Speed"), 1.7f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
    front->SetBool("Sit", true);
    EXPECT_TRUE(animator.GetBool("Sit"));
}

TEST_F(CustomerPartsTest, LookIsPickedFromTheListsOnTheFirstFrame) {
    engine::SceneObject& o = world.CreateObject("Customer Look");
    auto& character = o.AddComponent<engine::render::PrimitiveCharacter>();
    engine::SceneObject& hat = world.CreateObject("Hat", &o.GetTransform());
    auto& hatRenderer = hat.AddComponent<engine::render::MeshRenderer>();
    auto& visual = o.AddComponent<barkeep::CustomerVisual>();
    const engine::Color red{0.9f, 0.1f, 0.1f, 1.0f};
    // Each list holds a single entry, so the random pick can have only one result and the test
    // needs no seed. The looks are set before the first step because that step applies them.
    visual.SetLooks(&hatRenderer, {"Cone"}, &character, {red});
    Steps(1);
    EXPECT_EQ(hatRenderer.GetMesh(), engine::render::Mesh::Primitive(engine::render::PrimitiveType::Cone));
    ASSERT_NE(character.Part(0), nullptr);
    EXPECT_EQ(character.Part(0)->DrawColor(), red);

    engine::SceneObject& other = world.CreateObject("Odd Look");
    auto& odd = other.AddComponent<engine::render::MeshRenderer>();
    // The mesh name is unknown, there is no character and the colour list is empty. The step must
    // still complete, with the bad name reported once.
    other.AddComponent<barkeep::CustomerVisual>().SetLooks(&odd, {"Teapot"}, nullptr, {});
    Steps(1);
    EXPECT_EQ(LogCount("unknown mesh 'Teapot'"), 1u);
}

TEST_F(CustomerPartsTest, AlertBoxShowsAndHidesItsObject) {
    engine::SceneObject& o = world.CreateObject("Customer");
    engine::SceneObject& box = world.CreateObject("Alert", &o.GetTransform());
    auto& alert = o.AddComponent<barkeep::CustomerAlertBox>();
    alert.SetAlertBox(&box);
    alert.SetActiveAlertBox(true);
    EXPECT_TRUE(alert.IsShown());
    alert.SetActiveAlertBox(false);
    EXPECT_FALSE(box.ActiveSelf());

    auto& empty = world.CreateObject("No Box").AddComponent<barkeep::CustomerAlertBox>();
    // Without a box the request is reported in the log once, and there is no object to show.
    empty.SetActiveAlertBox(true);
    EXPECT_EQ(LogCount("no alert box object"), 1u);
}

}  // namespace
}  // namespace customers_test
