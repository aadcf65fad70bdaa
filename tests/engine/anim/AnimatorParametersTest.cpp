/*
 * Checks how an animator stores and reports its parameters and layer weights. The fixture's
 * constructor fills one controller, and Spawn then makes animators that start from its defaults
 * and keep their own values. Tests change values by name or by id, step frames where a transition
 * has to act, and read the result back. Many checks count log records, so the number and order of
 * the faulty calls in a test matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTest.h"
#include "engine/anim/AnimatorPose.h"

namespace animtest {
namespace {

using engine::Animator;
using engine::AnimatorParameterType;
using Mode = engine::AnimatorConditionMode;

class Parameters : public AnimTest {
protected:
    // Defaults are given as floats whatever the type, so 1.0f makes the bool "Sit" start as true.
    // Idle leaves only on the Slap trigger, while Slapping returns by itself once its 0.5 s clip
    // has played to the end.
    Parameters() {
        Param("Sit", AnimatorParameterType::Bool, 1.0f);
        Param("Slap", AnimatorParameterType::Trigger);
        Param("Speed", AnimatorParameterType::Float, 0.5f);
        Param("FightState", AnimatorParameterType::Float);
        Param("Count", AnimatorParameterType::Int, 2.6f);
        engine::AnimatorLayer& base = Layer("Base");
        base.states = {State("Idle", 1.0f, true, {}, {To("Slapping", {Cond("Slap", Mode::If)})}),
                       State("Slapping", 0.5f, false, {}, {AtExit("Idle", 1.0f)})};
        Layer("Holding", 0.25f).states = {State("Hold", 1.0f, true)};
    }
};

TEST_F(Parameters, ByNameAndByIdReachTheSameValue) {
    Animator& a = Spawn();
    // Defaults from the controller (an int default is rounded).
    EXPECT_TRUE(a.GetBool("Sit"));
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    // The default 2.6 becomes 3; cutting off the fraction would give 2.
    EXPECT_EQ(a.GetInteger("Count"), 3);

    const int sit = Animator::StringToHash("Sit");
    const int speed = Animator::StringToHash("Speed");
    a.SetBool(sit, false);
    EXPECT_FALSE(a.GetBool("Sit"));
    a.SetFloat("Speed", 3.25f);
    EXPECT_FLOAT_EQ(a.GetFloat(speed), 3.25f);
    a.SetInteger(Animator::StringToHash("Count"), -7);
    EXPECT_EQ(a.GetInteger("Count"), -7);
    a.SetFloat(Animator::StringToHash("FightState"), 2.0f);
    EXPECT_EQ(a.ReadParameter(Animator::StringToHash("FightState")), 2.0f);
    // An unknown id gives an empty optional and no warning, as the zero count below confirms, so
    // callers can use this to probe.
    EXPECT_EQ(a.ReadParameter(Animator::StringToHash("Nope")), std::nullopt);
    EXPECT_TRUE(a.HasParameter("Slap"));
    // Names are compared with their case.
    EXPECT_FALSE(a.HasParameter("slap"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // Ids are stable across runs: 32-bit FNV-1a of the name's bytes.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    // This value lies above 0x7fffffff, so the id is a negative int. Negative ids are ordinary and
    // must not be taken to mean "not found".
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("Sit"), sit);
    EXPECT_NE(Animator::StringToHash("Sit"), Animator::StringToHash("Slap"));

    // Two animators on one controller keep their own values.
    Animator& b = Spawn("Other");
    // The first animator now holds Sit = false and Speed = 3.25, but the new one still starts from
    // the controller's defaults.
    EXPECT_TRUE(b.GetBool("Sit"));
    EXPECT_FLOAT_EQ(b.GetFloat("Speed"), 0.5f);
}

TEST_F(Parameters, UnknownOrMistypedParametersWarnOncePerNameAndChangeNothing) {
    Animator& a = Spawn();
    // Nine calls through two setters and a getter share a single warning, because it is kept per
    // name and not per call or method.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Drunk", true);
        EXPECT_FALSE(a.GetBool("Drunk"));
        a.SetTrigger("Drunk");
    }
    EXPECT_EQ(Warnings("'Drunk'"), 1u);
    EXPECT_EQ(log.Sink().Records().back().context, "Customer");

    a.SetFloat("Sit", 4.0f);  // a bool, not a float
    a.SetFloat("Sit", 5.0f);
    EXPECT_TRUE(a.GetBool("Sit"));
    EXPECT_EQ(Warnings("'Sit' of '(unnamed controller)' is a bool, not a float"), 1u);

    // An id cannot be turned back into a name here, so the message shows the number. The write and
    // the read again share one warning.
    a.SetInteger(12345, 1);
    a.GetInteger(12345);
    EXPECT_EQ(Warnings("with id 12345"), 1u);
    // One each for 'Drunk', 'Sit' and 12345.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);

    // Without a controller every parameter is unknown; nothing breaks.
    engine::Animator& bare = world.CreateObject("Bare").AddComponent<Animator>();
    bare.SetTrigger("Slap");
    bare.SetTrigger("Slap");
    EXPECT_FALSE(bare.GetBool("Slap"));
    EXPECT_EQ(Warnings("has no controller"), 1u);
    EXPECT_EQ(bare.LayerCount(), 0);
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Parameters, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Animator& a = Spawn();
    a.SetTrigger("Slap");
    // A trigger that has been set but not yet used reads as true.
    EXPECT_TRUE(a.GetBool("Slap"));
    Frames(1);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Slapping"));
    EXPECT_FALSE(a.GetBool("Slap"));
    // 60 frames are 1 s, twice the length of the slap, so the return to Idle is well past.
    Frames(60);  // the slap ends and goes back to Idle, where no trigger is waiting
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
    // Had the trigger survived, Idle would start the slap again within these frames.
    Frames(10);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));

    // A trigger set while no transition can use it waits; ResetTrigger withdraws it.
    a.Play("Slapping");
    a.SetTrigger("Slap");
    // The only way out of Slapping tests no parameter, so nothing uses up the trigger.
    Frames(1);
    EXPECT_TRUE(a.GetBool("Slap"));
    // Must happen before the slap ends, since Idle would otherwise take the waiting trigger and
    // slap again.
    a.ResetTrigger("Slap");
    Frames(60);
    EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a.GetBool("Slap"));
}

TEST_F(Parameters, LayerWeights) {
    Animator& a = Spawn();
    ASSERT_EQ(a.LayerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Holding"), 1);
    EXPECT_EQ(a.GetLayerIndex("Nope"), -1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.25f);
    a.SetLayerWeight(1, 0.75f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.75f);
    // Weights are clamped to 0..1 without an error: 3 becomes 1, and -1 below becomes 0.
    a.SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1.0f);
    a.SetLayerWeight(1, -1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    a.SetLayerWeight(0, 0.2f);  // the base layer plays at full weight
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    a.SetLayerWeight(2, 1.0f);
    EXPECT_EQ(a.GetLayerWeight(-1), 0.0f);
    // The weight was already 0 from the clamped -1, and the ignored call leaves it there.
    a.SetLayerWeight(1, std::nanf(""));
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(log.Contains("SetLayerWeight: layer 2 does not exist (the animator on 'Customer' has 2)"));
    EXPECT_TRUE(log.Contains("GetLayerWeight: layer -1 does not exist"));
    EXPECT_TRUE(log.Contains("is not a number; ignored"));
    // One each for the write to layer 2, the read of layer -1 and the value that is not a number.
    // The clamped weights and the write to the base layer add none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(Parameters, PoseReadsSpeedSittingAndCarrying) {
    Animator& a = Spawn();
    a.SetFloat("Speed", 2.5f);
    a.SetLayerWeight(1, 0.8f);
    // Without a binding argument, the pose takes its speed from "Speed", its sit value from the
    // bool as 1 or 0, and its carry value from the weight of layer 1.
    engine::AnimatorPose pose = engine::ReadAnimatorPose(a);
    EXPECT_FLOAT_EQ(pose.speed, 2.5f);
    EXPECT_FLOAT_EQ(pose.sit, 1.0f);
    EXPECT_FLOAT_EQ(pose.carry, 0.8f);
    EXPECT_TRUE(pose.carrying);
    EXPECT_TRUE(pose.baseState.IsName("Idle"));

    a.SetBool("Sit", false);
    a.SetLayerWeight(1, 0.3f);
    pose = engine::ReadAnimatorPose(a);
    EXPECT_FLOAT_EQ(pose.sit, 0.0f);
    // Together with the 0.8 above, this places the switch to carrying somewhere between weights
    // 0.3 and 0.8, and no more exactly than that.
    EXPECT_FALSE(pose.carrying);

    // A binding naming what this controller lacks reads zeros, quietly.
    engine::AnimatorPoseBinding other;
    other.speedParameter = Animator::StringToHash("Walk Speed");
    // The controller has two layers, so 4 is out of range. GetLayerWeight logs an error for such
    // an index, but the pose reader must not.
    other.carryLayer = 4;
    pose = engine::ReadAnimatorPose(a, other);
    EXPECT_EQ(pose.speed, 0.0f);
    EXPECT_EQ(pose.carry, 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace animtest
