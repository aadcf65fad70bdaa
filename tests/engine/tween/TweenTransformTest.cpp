/*
 * Runs transform tweens on scene objects and checks positions, rotations and scales partway and at
 * the end. Step takes a count and an optional step length, 0.125 s if left out. Partway values are
 * mostly compared with a tolerance, while many end values must match exactly, since a finished
 * tween should leave its target or its start and not an accumulated approximation. Rotations are
 * read back as Euler angles, which wrap, so checks close to 0 degrees go through DeltaAngle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenShapes.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_tests {
namespace {

using engine::Ease;
using engine::tween::AxisConstraint;
using engine::tween::LoopType;
using engine::tween::RotateMode;
using engine::tween::ShakeMode;
using engine::tween::Tween;

// Compares each axis separately, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

float Yaw(const engine::Transform& t) { return engine::Rotation::ToEuler(t.Rotation()).y; }

// The tray at x = 10 separates the two spaces. Halfway, the world move has gone from (10,0,0)
// towards (0,4,0) and is at (5,2,0), while the local move reads (0,2,0) under the same parent.
TEST_F(TweenTest, WorldAndLocalMovesUnderAMovedParent) {
    engine::SceneObject& tray = Object("tray");
    tray.GetTransform().SetPosition({10, 0, 0});
    engine::SceneObject& world1 = world.CreateObject("a", &tray.GetTransform());
    engine::SceneObject& local1 = world.CreateObject("b", &tray.GetTransform());
    engine::SceneObject& height = world.CreateObject("c", &tray.GetTransform());
    height.GetTransform().SetLocalPosition({1, 2, 3});
    tweens->Move(world1, {0, 4, 0}, 0.5f).SetEase(Ease::Linear);
    tweens->LocalMove(local1, {0, 4, 0}, 0.5f).SetEase(Ease::Linear);
    tweens->LocalMoveY(height, 6.0f, 0.5f).SetEase(Ease::Linear);
    Step(2);
    ExpectNear(world1.GetTransform().Position(), {5, 2, 0});
    ExpectNear(local1.GetTransform().LocalPosition(), {0, 2, 0});
    ExpectNear(height.GetTransform().LocalPosition(), {1, 4, 3});
    Step(2);
    EXPECT_EQ(world1.GetTransform().Position(), glm::vec3(0, 4, 0));
    // The local target (0,4,0) plus the tray's offset of 10.
    EXPECT_EQ(local1.GetTransform().Position(), glm::vec3(10, 4, 0));
    EXPECT_EQ(height.GetTransform().LocalPosition(), glm::vec3(1, 6, 3));
}

// A single-axis move may write only its own axis and must read the others afresh on every update.
// If it stored the whole start position, the sideways change to x = 3 and z = 1 would be undone by
// the next step.
TEST_F(TweenTest, WorldMoveYKeepsTheOtherAxesLive) {
    engine::SceneObject& cup = Object();
    tweens->MoveY(cup, 2.0f, 0.5f);
    Step(1);
    // Passes the current y back in, so only x and z are disturbed.
    cup.GetTransform().SetPosition({3, cup.GetTransform().Position().y, 1});  // moved sideways meanwhile
    Step(3);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(3, 2, 1));
}

// Two jumps share 1 s, so each arc lasts 0.5 s and peaks at 0.25 s. There the ground path has
// covered a quarter of 4, which gives (1,2,0).
TEST_F(TweenTest, JumpPeaksAtItsPowerAndLands) {
    engine::SceneObject& cup = Object();
    tweens->Jump(cup, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    float highest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // Eight of these steps land exactly on the first peak at 0.25 s; a step that straddled it
        // would make the highest sample fall short of 2.
        Step(1, 1.0f / 32.0f);  // each jump takes 16 frames
        highest = std::max(highest, cup.GetTransform().Position().y);
    }
    EXPECT_NEAR(highest, 2.0f, 1e-5f);  // the first arc's top, at a quarter of the time
    ExpectNear(cup.GetTransform().Position(), {1, 2, 0});
    Step(8, 1.0f / 32.0f);
    EXPECT_NEAR(cup.GetTransform().Position().y, 0.0f, 1e-5f);  // between the two jumps
    Step(16, 1.0f / 32.0f);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(4, 0, 0));
}

// The target is in the new parent's space: local (0,1,0) under a tray at x = 5 is world (5,1,0).
TEST_F(TweenTest, JumpCanReparentFirstKeepingTheWorldPosition) {
    engine::SceneObject& cup = Object();
    engine::SceneObject& tray = Object("tray");
    cup.GetTransform().SetPosition({1, 0, 0});
    tray.GetTransform().SetPosition({5, 0, 0});
    tweens->LocalJump(cup, {0, 1, 0}, 1.0f, 1, 0.5f, tray);
    Step(1);
    EXPECT_EQ(cup.GetTransform().Parent(), &tray.GetTransform());
    // Total time is now 0.625 s, beyond the 0.5 s duration, so the landing is final.
    Step(4);
    ExpectNear(cup.GetTransform().LocalPosition(), {0, 1, 0});
    ExpectNear(cup.GetTransform().Position(), {5, 1, 0});
}

// Covers both rotation rules: the default mode takes the shorter arc, 40 degrees from 350 to 30,
// while Beyond360 keeps full turns that a plain comparison of orientations would lose.
TEST_F(TweenTest, RotationShortestWayAndBeyond360) {
    engine::SceneObject& shortest = Object("a");
    engine::SceneObject& spin = Object("b");
    shortest.GetTransform().SetEulerAngles({0, 350, 0});
    tweens->Rotate(shortest, {0, 30, 0}, 1.0f).SetEase(Ease::Linear);
    Tween s = tweens->LocalRotate(spin, {0, 720, 0}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    // Makes the 720 degrees an amount to add to the starting rotation.
    s.SetRelative();
    float previous = 0.0f, travelled = 0.0f;
    for (int i = 0; i < 4; ++i) {
        Step(1, 0.0625f);
        const float yaw = Yaw(spin.GetTransform());
        // Yaw wraps, so the turn is summed from signed differences between frames. This works only
        // while a frame turns less than 180 degrees; here it is 720 * 0.0625 = 45.
        travelled += engine::DeltaAngle(previous, yaw);  // 45 degrees per frame, always forwards
        previous = yaw;
    }
    EXPECT_NEAR(travelled, 180.0f, 1e-2f);
    // A quarter of the 40 degrees from 350 to 30: through 0, not back round through 180.
    EXPECT_NEAR(engine::DeltaAngle(Yaw(shortest.GetTransform()), 0.0f), 0.0f, 1e-2f);
    Step(12, 0.0625f);
    EXPECT_NEAR(engine::DeltaAngle(Yaw(shortest.GetTransform()), 30.0f), 0.0f, 1e-3f);
    // Two full turns end at the starting orientation, so only the sum taken earlier proves that
    // the object turned at all.
    EXPECT_NEAR(engine::DeltaAngle(Yaw(spin.GetTransform()), 0.0f), 0.0f, 1e-3f);
}

// The tween adds the increment of each update instead of writing an absolute angle. It gives 30 +
// 45 = 75 halfway, then the outside turn of 10 and the remaining 45 make 130; an absolute write
// would end at 120.
TEST_F(TweenTest, RotateAddTurnsOnTopOfTheCurrentRotation) {
    engine::SceneObject& sign = Object();
    sign.GetTransform().SetLocalEulerAngles({0, 30, 0});
    tweens->RotateAddLocalY(sign, 90.0f, 0.5f).SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(Yaw(sign.GetTransform()), 75.0f, 1e-3f);
    sign.GetTransform().Rotate({0, 10, 0});  // someone else turns it meanwhile: both add up
    Step(2);
    EXPECT_NEAR(Yaw(sign.GetTransform()), 130.0f, 1e-3f);
}

// Both objects look from the origin. Free aim points straight at (5,5,5); the Y constraint ignores
// the height difference and only yaws, by 45 degrees because x and z are equal, with pitch staying
// at 0.
TEST_F(TweenTest, LookAtWithAnAxisConstraint) {
    engine::SceneObject& free = Object("free");
    engine::SceneObject& yawOnly = Object("yaw");
    const glm::vec3 point(5, 5, 5);
    tweens->LookAt(free, point, 0.5f);
    tweens->LookAt(yawOnly, point, 0.5f, AxisConstraint::Y);
    Step(4);
    ExpectNear(free.GetTransform().Forward(), glm::normalize(point), 1e-4f);
    const glm::vec3 euler = engine::Rotation::ToEuler(yawOnly.GetTransform().Rotation());
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(0.0f, euler.x), 0.0f, 1e-3f);
}

TEST_F(TweenTest, ScaleToVectorUniformAndFromZero) {
    engine::SceneObject& a = Object("a");
    engine::SceneObject& b = Object("b");
    engine::SceneObject& c = Object("c");
    c.GetTransform().SetLocalScale({2, 2, 2});
    tweens->Scale(a, {1, 2, 3}, 0.5f);
    // The first 0.5 is the uniform scale, the second the duration.
    tweens->Scale(b, 0.5f, 0.5f);
    // The scale the object has now becomes the end value and the tween starts from zero: a quarter
    // of the way to 2 is 0.5.
    tweens->ScaleFromZero(c, 0.5f).SetEase(Ease::Linear);
    Step(1);
    EXPECT_EQ(c.GetTransform().LocalScale(), glm::vec3(0.5f));
    Step(3);
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(1, 2, 3));
    EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(0.5f));
    EXPECT_EQ(c.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToTheStartScale) {
    engine::SceneObject& cup = Object();
    // Uneven values without an exact binary form, so a return by adding and subtracting offsets
    // could leave a rounding error that the exact comparison at the end would catch.
    const glm::vec3 start(0.7f, 1.3f, 0.9f);
    cup.GetTransform().SetLocalScale(start);
    tweens->PunchScale(cup, {0.5f, 0.5f, 0.5f}, 1.0f, 6, 0.5f);
    float largest = 0.0f;
    // 59 steps stop just short of the 1 s duration, and the two after the loop go clearly past it,
    // so rounding in the summed step times cannot decide whether the tween has ended.
    for (int i = 0; i < 59; ++i) {
        Step(1, 1.0f / 60.0f);
        largest = std::max(largest, cup.GetTransform().LocalScale().x - start.x);
    }
    EXPECT_GT(largest, 0.35f);
    EXPECT_LE(largest, 0.5f);
    Step(2, 1.0f / 60.0f);
    EXPECT_EQ(cup.GetTransform().LocalScale(), start);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsExactlyToTheStart) {
    for (ShakeMode mode : {ShakeMode::Full, ShakeMode::Harmonic}) {
        engine::SceneObject& cup = Object();
        const glm::vec3 start(0.3f, 1.1f, -2.7f);
        cup.GetTransform().SetLocalPosition(start);
        tweens->ShakePosition(cup, 0.5f, {0.2f, 0.1f, 0.2f}, 20, 90.0f, false, true, mode);
        float moved = 0.0f;
        for (int i = 0; i < 29; ++i) {
            Step(1, 1.0f / 60.0f);
            const glm::vec3 d = cup.GetTransform().LocalPosition() - start;
            // The limit is per axis, not on the length of the offset; the small extra allows for
            // rounding when the start is subtracted again.
            ASSERT_LE(std::abs(d.x), 0.2f + 1e-5f);
            ASSERT_LE(std::abs(d.y), 0.1f + 1e-5f);
            moved = std::max(moved, glm::length(d));
        }
        // Guards against a shake that passes the bounds by not moving at all.
        EXPECT_GT(moved, 0.05f);
        Step(2, 1.0f / 60.0f);
        EXPECT_EQ(cup.GetTransform().LocalPosition(), start);
    }
}

TEST_F(TweenTest, ShakeFollowsTheGameSeedAndSnaps) {
    auto run = [&](uint32_t seed, bool snapping) {
        // The shake takes its randomness from this global generator, so seeding it before the
        // tween is made is what makes two runs equal.
        engine::Random::Seed(seed);
        engine::SceneObject& cup = Object();
        tweens->ShakePosition(cup, 1.0f, glm::vec3(3.0f), 10, 90.0f, snapping);
        Step(3, 1.0f / 30.0f);
        return cup.GetTransform().LocalPosition();
    };
    EXPECT_EQ(run(5, false), run(5, false));
    EXPECT_NE(run(5, false), run(6, false));
    const glm::vec3 snapped = run(5, true);
    // Starting from the origin, snapped offsets give whole-number positions, so rounding must
    // change nothing.
    EXPECT_EQ(snapped, glm::round(snapped));
}

// Neither tween sets a target by hand; the object's id is attached on creation, which is what lets
// lookup and killing by id find both.
TEST_F(TweenTest, TransformTweensTargetTheirObject) {
    engine::SceneObject& cup = Object();
    tweens->Move(cup, {1, 0, 0}, 1.0f);
    tweens->Scale(cup, 2.0f, 1.0f);
    EXPECT_TRUE(tweens->IsTweening(cup.Id()));
    EXPECT_EQ(tweens->KillAll(cup.Id()), 2);
    EXPECT_FALSE(tweens->IsTweening(cup.Id()));
}

TEST_F(TweenTest, YoyoMoveReturnsToItsStart) {
    engine::SceneObject& cup = Object();
    cup.GetTransform().SetPosition({0.1f, 0.2f, 0.3f});
    tweens->Move(cup, {5, 5, 5}, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine);
    Step(4);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(5, 5, 5));
    Step(4);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(0.1f, 0.2f, 0.3f));
}

// A punch follows its ease: the swing shape is evaluated at the eased time.
TEST_F(TweenTest, PunchFollowsItsEase) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutCubic}) {
        engine::SceneObject& cup = Object();
        tweens->PunchScale(cup, {0.5f, 0.5f, 0.5f}, 1.0f, 3, 1.0f).SetEase(ease);
        Step(3);  // 0.375 s
        // The ease is applied to the time fraction before the shape is sampled, not to the
        // resulting offset: InQuad at 0.375 samples the punch at 0.140625.
        const float expected = 1.0f + 0.5f * engine::tween::PunchWave(engine::Evaluate(ease, 0.375f), 3, 1.0f);
        EXPECT_NEAR(cup.GetTransform().LocalScale().x, expected, 1e-5f) << engine::EaseName(ease);
        Step(5);
        EXPECT_EQ(cup.GetTransform().LocalScale(), glm::vec3(1.0f));
    }
}

// Has no behaviour; it supplies a component id that differs from its object's id, so a tween can
// be targeted at the component.
class Marker : public engine::Component {};

// Counts three kills under tray: the move on cup, the tween targeted at the marker component, and
// the outer sequence, which counts as one together with everything nested in it.
TEST_F(TweenTest, KillAllInHierarchyFindsChildrenComponentsAndSequencesHoldingThem) {
    engine::SceneObject& tray = Object("tray");
    engine::SceneObject& cup = world.CreateObject("cup", &tray.GetTransform());
    engine::SceneObject& other = Object("other");
    float v = 0.0f;
    tweens->Move(cup, {1, 0, 0}, 1.0f).OnComplete(Record("cup done"));
    tweens->To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(tray.AddComponent<Marker>().Id());
    engine::tween::Sequence inner = tweens->NewSequence();
    inner.Append(tweens->Scale(cup, 2.0f, 1.0f));
    engine::tween::Sequence outer = tweens->NewSequence();
    // Both the sequence's target and its first child belong to other, outside the tray. Only the
    // scale inside inner refers to cup, so the search has to descend through nested sequences and
    // then kill the outermost one.
    outer.Append(tweens->Move(other, {0, 1, 0}, 1.0f)).Join(inner).SetTarget(other.Id());
    Tween unrelated = tweens->Move(other, {0, 0, 1}, 1.0f);
    Step(2);
    EXPECT_EQ(tweens->KillAllInHierarchy(tray), 3);
    EXPECT_FALSE(outer.IsActive());
    // Shares its target with the killed sequence but touches nothing under tray, so it must
    // survive.
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_TRUE(events.empty());  // killed, not completed
    // The first call already removed everything that referred to cup, including the nested scale.
    EXPECT_EQ(tweens->KillAllInHierarchy(cup), 0);
}

}  // namespace
}  // namespace tween_tests
