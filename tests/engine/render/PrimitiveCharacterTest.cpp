// The primitive stand-in character and its pose floats; headless.

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace {

using namespace engine;
using namespace engine::render;

class PrimitiveCharacterTest : public testing_support::WorldTest {};

TEST_F(PrimitiveCharacterTest, PosesFromSpeedSitAndCarry) {
    auto skin = std::make_shared<Material>("Skin", Color(0.8f, 0.6f, 0.5f));
    SceneObject& o = world.CreateObject("Customer");
    auto& c = o.AddComponent<PrimitiveCharacter>(skin);
    // Each part is a child object of the character, and parts are addressed by a fixed index. The
    // tests rely on 0 being the body and 2 an arm, so reordering the parts breaks them.
    ASSERT_EQ(o.GetTransform().ChildCount(), PrimitiveCharacter::kPartCount);
    for (size_t i = 0; i < PrimitiveCharacter::kPartCount; ++i) ASSERT_NE(c.Part(i), nullptr);
    EXPECT_EQ(c.Part(0)->GetMesh(), Mesh::Primitive(PrimitiveType::Capsule));
    Transform& body = c.Part(0)->GetTransform();
    Transform& arm = c.Part(2)->GetTransform();
    // The rest pose is read before any frame runs; later checks are measured against it.
    const float standingY = body.LocalPosition().y;
    const glm::quat restArm = arm.LocalRotation();

    Frames(5);  // standing still: nothing moves
    // Exact equality: at speed 0 the arm must return precisely its rest rotation, not one swung by
    // a tiny angle.
    EXPECT_EQ(arm.LocalRotation(), restArm);

    c.SetSpeed(2.0f);
    Frames(5);
    EXPECT_GT(Rotation::Angle(arm.LocalRotation(), restArm), 5.0f) << "walking swings the arms";

    // Walking is switched off first so that its swing does not mix with the carrying pose.
    c.SetSpeed(0.0f);
    c.SetSitting(1.0f);
    c.SetCarrying(true);
    // The setters store values, and the pose follows on the next frame; one frame is enough
    // because sitting and carrying are not eased in.
    Frames(1);
    EXPECT_LT(body.LocalPosition().y, standingY - 0.2f);
    // The arm's up axis points back to the shoulder, so its negative runs towards the hand.
    glm::vec3 armDirection = -arm.Up();  // from the shoulder down the arm
    EXPECT_GT(armDirection.z, 0.9f) << "carrying points the arms forward: " << armDirection.x << ","
                                    << armDirection.y << "," << armDirection.z;

    c.SetAngriness(1.0f);
    // No frame runs in between: anger reaches the renderers at once, unlike the pose values. It is
    // set on every part as an override, so the skin, which other characters may share, stays
    // unchanged.
    for (size_t i = 0; i < PrimitiveCharacter::kPartCount; ++i) EXPECT_EQ(c.Part(i)->DrawColor(), kAngryTint);
    EXPECT_FALSE(skin->HasFloat(kAngrinessProperty));
}

// Anger must read without colour: past half the character trembles and raises its fists.
TEST_F(PrimitiveCharacterTest, AngerShowsInThePoseNotOnlyInTheTint) {
    SceneObject& o = world.CreateObject("Customer");
    auto& c = o.AddComponent<PrimitiveCharacter>();
    Transform& body = c.Part(0)->GetTransform();
    Transform& arm = c.Part(2)->GetTransform();
    struct Case {
        float angriness;
        bool shows;
    };
    // 0.5 itself must show nothing, so the effect starts strictly above half. The same character
    // goes through all three cases in rising order.
    for (const Case k : {Case{0.0f, false}, Case{0.5f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(k.angriness);
        c.SetAngriness(k.angriness);
        float least = 1e9f, most = -1e9f;
        // A single frame could catch the trembling at its centre, so the sideways range is
        // collected over 12 frames, 0.2 seconds.
        for (int frame = 0; frame < 12; ++frame) {
            Frames(1);
            least = std::min(least, body.LocalPosition().x);
            most = std::max(most, body.LocalPosition().x);
        }
        const glm::vec3 armDirection = -arm.Up();  // from the shoulder down the arm
        // Comparing with the expected flag tests both directions: calm characters must hold still
        // just as angry ones must shake.
        EXPECT_EQ(most - least > 0.02f, k.shows) << "trembles";
        EXPECT_EQ(armDirection.y > 0.5f, k.shows) << "fists up: " << armDirection.y;
    }
}

}  // namespace

namespace {

using namespace engine;
using namespace engine::render;

// A controller with the parameters and layers customers use: "Speed", "Sit" and a carry layer.
class AnimatedCharacterTest : public testing_support::WorldTest {
protected:
    // The order of the layers matters: "Carry" becomes index 1, the index the test passes to
    // SetLayerWeight.
    AnimatedCharacterTest() {
        controller->parameters = {{"Speed", AnimatorParameterType::Float, 0.0f},
                                  {"Sit", AnimatorParameterType::Bool, 0.0f}};
        for (const char* layer : {"Base", "Carry"}) {
            AnimatorLayer l;
            l.name = layer;
            AnimatorState idle;
            idle.name = "Idle";
            idle.clip.loop = true;
            l.states.push_back(idle);
            controller->layers.push_back(l);
        }
    }

    std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();
};

TEST_F(AnimatedCharacterTest, TheOwnAnimatorPosesTheCharacterButNotItsAnger) {
    SceneObject& o = world.CreateObject("Customer");
    Animator& animator = o.AddComponent<Animator>();
    animator.SetController(controller.get());
    auto& c = o.AddComponent<PrimitiveCharacter>();
    // The character looks for an animator on its own object when it starts, so one frame must run
    // before the binding can be seen.
    Frames(1);
    ASSERT_EQ(c.GetAnimator(), &animator) << "bound at start";
    Transform& body = c.Part(0)->GetTransform();
    Transform& arm = c.Part(2)->GetTransform();
    const float standingY = body.LocalPosition().y;
    const glm::quat restArm = arm.LocalRotation();

    c.SetSpeed(3.0f);  // the animator's values win over the setters
    Frames(5);
    // While an animator is bound its values are copied over the character's each frame, so the 3
    // is replaced by the parameter's 0 and the arms stay at rest.
    EXPECT_EQ(c.Speed(), 0.0f);
    EXPECT_EQ(arm.LocalRotation(), restArm);

    animator.SetFloat("Speed", 2.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(c.Speed(), 2.0f);
    EXPECT_GT(Rotation::Angle(arm.LocalRotation(), restArm), 5.0f) << "walking swings the arms";

    animator.SetFloat("Speed", 0.0f);
    animator.SetBool("Sit", true);
    // The weight of the carry layer, not a parameter, decides how far the arms rise. Half weight
    // gives 40 degrees; the check at full weight needs z above 0.9, roughly 64 degrees or more
    // from hanging.
    animator.SetLayerWeight(1, 0.5f);
    Frames(1);
    EXPECT_LT(body.LocalPosition().y, standingY - 0.2f) << "seated";
    EXPECT_NEAR(Rotation::Angle(arm.LocalRotation(), restArm), 40.0f, 0.5f) << "half the carry layer: arms half up";
    animator.SetLayerWeight(1, 1.0f);
    Frames(1);
    EXPECT_GT((-arm.Up()).z, 0.9f) << "the full carry layer points the arms forward";

    c.SetAngriness(0.7f);
    // Frames run after the setter to show that the bound animator does not overwrite anger as it
    // does speed.
    Frames(2);
    EXPECT_FLOAT_EQ(c.Part(1)->GetFloat(kAngrinessProperty), 0.7f) << "anger stays a material float";
}

TEST_F(AnimatedCharacterTest, AnAnimatorElsewhereCanBeBoundAndUnbound) {
    SceneObject& rig = world.CreateObject("Rig");
    Animator& animator = rig.AddComponent<Animator>();
    animator.SetController(controller.get());
    auto& c = world.CreateObject("Customer").AddComponent<PrimitiveCharacter>();
    // Lets the start-up search finish first, so that the null below is its result and not merely
    // the initial state.
    Frames(1);
    EXPECT_EQ(c.GetAnimator(), nullptr) << "only its own object is searched";

    c.SetAnimator(&animator);
    animator.SetBool("Sit", true);
    // Parameters are read during the frame, so the bound animator's value shows up after one.
    Frames(1);
    EXPECT_FLOAT_EQ(c.Sitting(), 1.0f);

    // Null hands control back to the setters. The value of 0.25 set next would otherwise be
    // overwritten by the animator's 1.
    c.SetAnimator(nullptr);
    c.SetSitting(0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(c.Sitting(), 0.25f) << "unbound: the setters rule again";

    // A destroyed animator reads as absent; the last pose stays.
    c.SetAnimator(&animator);
    // "Sit" is still true on the rig, so this frame brings sitting from 0.25 back to 1. That makes
    // the final check meaningful: a reset to the setter's value would show.
    Frames(1);
    world.DestroyImmediate(rig);
    Frames(1);
    // The character does not keep the animator alive. Once the rig is destroyed the lookup gives
    // null instead of a stale pointer, and frames keep running.
    EXPECT_EQ(c.GetAnimator(), nullptr);
    EXPECT_FLOAT_EQ(c.Sitting(), 1.0f);
}

}  // namespace

namespace {

using namespace engine;
using namespace engine::render;

// Each action of the animator shows in the pose: measured over a second, the body's height
// and sideways sway, the arm's lowest and highest point and its sideways sweep.
class PrimitiveCharacterActionsTest : public testing_support::WorldTest {};

TEST_F(PrimitiveCharacterActionsTest, EachActionHasItsOwnPose) {
    // Lowest and highest values seen over the measured frames. Each pair starts inside out, so the
    // first frame sets both ends. The arm values are components of a direction, between -1 and 1,
    // while the body values are positions.
    struct Extent {
        float bodyLow = 1e9f, bodyHigh = -1e9f, bodyLeft = 1e9f, bodyRight = -1e9f;
        float armLow = 1e9f, armHigh = -1e9f, armLeft = 1e9f, armRight = -1e9f;
        float armForward = -1e9f;
    };
    // Each flag is compared for equality, so an action must show its own features and none of the
    // others.
    struct Case {
        const char* parameter;
        bool seated, armsUp, armsForwardDown, bobs, sweeps, sways;
    };
    const Case cases[] = {
        {"ToiletSit", true, false, true, false, false, false},
        {"Gebineba", false, false, true, true, false, false},
        {"Brooming", false, false, true, false, true, false},
        {"Dance", false, true, false, true, false, true},
    };
    AnimatorController controller;
    for (const char* p : {"ToiletSit", "Gebineba", "Brooming", "Dance"})
        controller.parameters.push_back({p, AnimatorParameterType::Bool, 0.0f});
    AnimatorLayer base;
    base.name = "Base";
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip.loop = true;
    base.states.push_back(idle);
    controller.layers.push_back(base);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.parameter);
        SceneObject& o = world.CreateObject("Character");
        Animator& animator = o.AddComponent<Animator>();
        animator.SetController(&controller);
        auto& c = o.AddComponent<PrimitiveCharacter>();
        // Binds the animator while its parameters are still off, so the height read next is that
        // of a standing character.
        Frames(1);
        Transform& body = c.Part(0)->GetTransform();
        const float standingY = body.LocalPosition().y;
        animator.SetBool(k.parameter, true);
        Extent e;
        // One second of frames, long enough for the periodic motions to show their range.
        // Measuring begins with the first frame after the switch, so a pose that eased in slowly
        // would spoil the extremes.
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const glm::vec3 b = body.LocalPosition();
            // The part is fetched again each frame, and its up axis is negated to point towards
            // the hand.
            const glm::vec3 arm = -c.Part(2)->GetTransform().Up();  // from the shoulder down the arm
            e.bodyLow = std::min(e.bodyLow, b.y);
            e.bodyHigh = std::max(e.bodyHigh, b.y);
            e.bodyLeft = std::min(e.bodyLeft, b.x);
            e.bodyRight = std::max(e.bodyRight, b.x);
            e.armLow = std::min(e.armLow, arm.y);
            e.armHigh = std::max(e.armHigh, arm.y);
            e.armLeft = std::min(e.armLeft, arm.x);
            e.armRight = std::max(e.armRight, arm.x);
            e.armForward = std::max(e.armForward, arm.z);
        }
        // Uses the highest point, so the body must be down in every measured frame, not just at
        // some moment.
        EXPECT_EQ(e.bodyHigh < standingY - 0.2f, k.seated) << "seated";
        // The lowest value is above 0.5, so the arms stay raised throughout, at least 30 degrees
        // over the horizontal.
        EXPECT_EQ(e.armLow > 0.5f, k.armsUp) << "arms up";
        // The arm never rises to the horizontal, while reaching forward past 0.3 is needed in just
        // one frame, which leaves room for sweeping and bobbing.
        EXPECT_EQ(e.armHigh < 0.0f && e.armForward > 0.3f, k.armsForwardDown) << "arms forward and down";
        EXPECT_EQ(e.bodyHigh - e.bodyLow > 0.02f, k.bobs) << "bobs";
        // Measured on the arm's direction and not its position, so a body that sways, as in
        // "Dance", does not count as a sweep.
        EXPECT_EQ(e.armRight - e.armLeft > 0.3f, k.sweeps) << "sweeps from side to side";
        EXPECT_EQ(e.bodyRight - e.bodyLeft > 0.05f, k.sways) << "sways";
        animator.SetBool(k.parameter, false);
    }
}

}  // namespace
