/*
 * Builds tweens from settings records, steps the world frame by frame and compares the target with
 * where it should be at that moment. Settings reach the tween system by two routes: a record's own
 * create method, or the VaskelTweenExtensions helpers, which take the target first. Both rely on a
 * tween system being installed, and checks on motion come after a call to Frames. Travels are
 * checked part-way as well as at the end, because their move time and rotation time can differ.
 */
#include <string>
#include <vector>

#include "StacksFixture.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShapes.h"
#include "game/framework/tweensettings/VaskelTweenExtensions.h"

namespace {

using barkeep::TravelType;
using stacks_test::ExpectNear;

class TweenSettingsTest : public stacks_test::StacksTest {};

// Travel takes the move time first, here 0.2 s, and the rotation time second, 0.5 s. The position
// is checked before a single frame has run, so building the sequence must already place the
// object; only the turn is left to the frames.
TEST_F(TweenSettingsTest, SpawnTravelPlacesAtOnceAndStillTurnsOverTheRotationTime) {
    engine::SceneObject& glass = world.CreateObject("glass");
    auto settings = Travel(TravelType::Spawn, 0.2f, 0.5f);
    auto seq = settings.CreateLocalMoveSequence(glass.GetTransform(), {1, 2, 3}, {0, 90, 0});
    ExpectNear(glass.GetTransform().LocalPosition(), {1, 2, 3});

    Frames(15);  // 0.25 s: halfway through the turn, the punch is over
    EXPECT_TRUE(seq.IsPlaying());
    // The easing of the turn is not set here, so the bounds are wide. They rule out a turn that
    // has hardly begun or has already jumped to its end.
    const float yaw = glass.GetTransform().LocalEulerAngles().y;
    EXPECT_GT(yaw, 10.0f);
    EXPECT_LT(yaw, 80.0f);
    ExpectNear(glass.GetTransform().LocalScale(), {1, 1, 1}, 1e-3f);

    // That makes 35 frames, about 0.58 s, which is past the 0.5 s turn, so the sequence has ended.
    Frames(20);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(glass.GetTransform().LocalEulerAngles().y, 90.0f, 1e-2f);
    ExpectNear(glass.GetTransform().LocalPosition(), {1, 2, 3});
}

TEST_F(TweenSettingsTest, TravelWhoseRotationOutlastsItsMoveCompletesWithTheRotation) {
    for (TravelType type : {TravelType::Jump, TravelType::Move}) {
        engine::SceneObject& glass = world.CreateObject("glass");
        int completed = 0;
        auto seq = Travel(type, 0.2f, 0.5f).CreateLocalMoveSequence(glass.GetTransform(), {0, 1, 0}, {0, 180, 0});
        // The callback writes to a local of this loop pass, so the sequence has to complete before
        // the pass ends. The 18 + 14 = 32 frames, about 0.53 s, outlast the 0.5 s turn.
        seq.OnComplete([&] { ++completed; });
        Frames(18);  // 0.3 s: the move is done, the turn is not
        ExpectNear(glass.GetTransform().LocalPosition(), {0, 1, 0});
        EXPECT_EQ(completed, 0) << static_cast<int>(type);
        Frames(14);
        EXPECT_EQ(completed, 1) << static_cast<int>(type);
        EXPECT_NEAR(glass.GetTransform().LocalEulerAngles().y, 180.0f, 1e-2f);
    }
}

TEST_F(TweenSettingsTest, CallbackAtTheStartOfATravelFiresAgainWhenPlayedBackwards) {
    engine::SceneObject& glass = world.CreateObject("glass");
    int atStart = 0;
    auto seq = Travel(TravelType::Move, 0.1f, 0.1f).CreateLocalMoveSequence(glass.GetTransform(), {0, 1, 0}, {});
    seq.InsertCallback(0.0f, [&] { ++atStart; });
    // Without this the sequence would be killed on completion and could not be played backwards
    // afterwards.
    seq.SetAutoKill(false);
    Frames(10);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(atStart, 1);
    // Rewinding reaches time 0 again, which crosses the callback a second time and brings the
    // object back to its starting position.
    seq.PlayBackwards();
    Frames(10);
    EXPECT_EQ(atStart, 2);
    ExpectNear(glass.GetTransform().LocalPosition(), {0, 0, 0});
}

TEST_F(TweenSettingsTest, LocalJumpAndMoveKeepTheParentUnlessOneIsGiven) {
    engine::SceneObject& shelf = world.CreateObject("shelf");
    shelf.GetTransform().SetPosition({5, 0, 0});
    engine::SceneObject& tray = world.CreateObject("tray");
    engine::SceneObject& glass = world.CreateObject("glass", &shelf.GetTransform());

    barkeep::ObjectJumpTweenSettings jump;
    barkeep::VaskelTweenExtensions::DOLocalJump(glass.GetTransform(), jump, {0, 1, 0});
    EXPECT_EQ(glass.GetTransform().Parent(), &shelf.GetTransform());
    barkeep::ObjectMoveTweenSettings move;
    barkeep::VaskelTweenExtensions::DOLocalMove(glass.GetTransform(), move, {0, 2, 0});
    EXPECT_EQ(glass.GetTransform().Parent(), &shelf.GetTransform());
    // Ends the jump and the move started above, so that they cannot keep writing the local
    // position while the next move runs.
    tweens->KillAll(glass.Id());

    // The glass has not moved yet, so it stands where the shelf does, at x = 5. The tray was never
    // moved, so keeping the world position means a local position of (5, 0, 0) under it, and the
    // move then starts from there.
    barkeep::VaskelTweenExtensions::DOLocalMove(glass.GetTransform(), move, {0, 0, 1}, &tray.GetTransform());
    EXPECT_EQ(glass.GetTransform().Parent(), &tray.GetTransform());
    ExpectNear(glass.GetTransform().Position(), {5, 0, 0});  // world position kept on re-parenting
    Frames(30);
    ExpectNear(glass.GetTransform().LocalPosition(), {0, 0, 1});
}

TEST_F(TweenSettingsTest, WithoutATweenSystemARecordLogsAndBuildsNothing) {
    // The system has to leave the world and the fixture's own pointer has to be dropped before
    // Current() returns null. The assertion below stops the test if that precondition does not
    // hold.
    world.RemoveSystem(tweens);
    tweens.reset();
    ASSERT_EQ(engine::tween::TweenSystem::Current(), nullptr);
    engine::SceneObject& glass = world.CreateObject("glass");
    // The call still returns a tween object, but an inactive one, so a caller can query it without
    // checking for a missing system first.
    auto tween = barkeep::ObjectScaleTweenSettings{}.CreateTween(glass.GetTransform());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("no tween system is installed"));
}

// The travel's Ease (or Curve, with UseCurve) shapes the whole travel: with InQuad an object
// is a quarter of the way at half time, whatever moves it.
TEST_F(TweenSettingsTest, TravelIsEasedByItsEaseOrCurve) {
    struct Case {
        TravelType type;
        engine::Ease ease;
        bool useCurve;
        float atHalf;  // fraction of the way at half time
    };
    // At half time InQuad gives 0.5 * 0.5 = 0.25, so the object is at x = 1 with a yaw of 22.5
    // degrees. The last row keeps InQuad but turns the curve on, and expects 0.75, x = 3 and 67.5
    // degrees: the curve replaces the ease and is not combined with it.
    for (const Case& c : {Case{TravelType::Move, engine::Ease::Linear, false, 0.5f},
                          Case{TravelType::Move, engine::Ease::InQuad, false, 0.25f},
                          Case{TravelType::Jump, engine::Ease::InQuad, false, 0.25f},
                          Case{TravelType::Move, engine::Ease::InQuad, true, 0.75f}}) {
        engine::SceneObject& glass = world.CreateObject("glass");
        // Move and rotation get the same time, so one fraction holds for both the position and the
        // yaw.
        auto settings = Travel(c.type, 0.5f, 0.5f);
        settings.Ease = {c.ease};
        settings.UseCurve = c.useCurve;
        settings.Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 0.75f);  // 0.75 by half time, then held
        auto seq = settings.CreateLocalMoveSequence(glass.GetTransform(), {4, 0, 0}, {0, 90, 0});
        Frames(15, 1.0f / 60.0f);  // 0.25 s
        EXPECT_NEAR(glass.GetTransform().LocalPosition().x, 4.0f * c.atHalf, 1e-4f)
            << static_cast<int>(c.type) << " " << engine::EaseName(c.ease) << " curve " << c.useCurve;
        EXPECT_NEAR(glass.GetTransform().LocalEulerAngles().y, 90.0f * c.atHalf, 1e-2f);
        Frames(15, 1.0f / 60.0f);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenSettingsTest, PunchSettingsFollowTheirEase) {
    engine::SceneObject& linear = world.CreateObject("linear");
    engine::SceneObject& eased = world.CreateObject("eased");
    barkeep::ObjectPunchScaleTweenSettings punch;
    punch.Duration = 1.0f;
    punch.Vibrato = 3;
    punch.Ease = engine::Ease::Linear;
    punch.CreateTween(linear.GetTransform());
    // The record is reused after the first tween was built from it. The linear target must still
    // follow the linear wave below, so a later change to the record does not reach a tween that
    // already exists.
    punch.Ease = engine::Ease::InQuad;
    barkeep::VaskelTweenExtensions::DOPunchScale(eased.GetTransform(), punch);
    Frames(30, 1.0f / 60.0f);  // half time: the eased punch is where the linear one was at a quarter
    // InQuad maps half time to 0.25, hence the wave at a quarter. The 3 is the Vibrato set above,
    // while 0.2 and 1.0 have to agree with record fields that this test leaves at their defaults.
    const float quarter = 1.0f + 0.2f * engine::tween::PunchWave(0.25f, 3, 1.0f);
    EXPECT_NEAR(eased.GetTransform().LocalScale().x, quarter, 1e-4f);
    EXPECT_NEAR(linear.GetTransform().LocalScale().x, 1.0f + 0.2f * engine::tween::PunchWave(0.5f, 3, 1.0f), 1e-4f);
}

// An animator stand-in with layer weights.
class FakeAnimator : public engine::Component {
public:
    float GetLayerWeight(int layer) const { return weights[static_cast<size_t>(layer)]; }
    void SetLayerWeight(int layer, float w) { weights[static_cast<size_t>(layer)] = w; }
    // Two layers, so only indices 0 and 1 are valid; the accessors above do no range check.
    std::vector<float> weights{0.0f, 0.0f};
};

TEST_F(TweenSettingsTest, LayerOperationsTweenTheGivenLayer) {
    auto& animator = world.CreateObject("customer").AddComponent<FakeAnimator>();
    barkeep::VaskelTweenExtensions::DOEnableLayer(animator, 1, true, 0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(animator.weights[1], 1.0f);
    EXPECT_FLOAT_EQ(animator.weights[0], 0.0f);
    // Both tweens run on one animator at the same time but on different layers. Each has to reach
    // its own target, so starting the second must not stop the first.
    barkeep::VaskelTweenExtensions::DOEnableLayer(animator, 1, false, 0.1f);
    barkeep::VaskelTweenExtensions::DOLayerWeight(animator, 0, 0.5f, 0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(animator.weights[1], 0.0f);
    EXPECT_FLOAT_EQ(animator.weights[0], 0.5f);
}

}  // namespace
