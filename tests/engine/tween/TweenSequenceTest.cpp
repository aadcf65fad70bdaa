/*
 * Plays sequences on the fixture's manual clock and compares the values their children write, and
 * the names their callbacks record, with a timeline worked out by hand. Called with a count alone,
 * Step advances 0.125 s per step, so Step(4) is half a second. Children are added and options set
 * before the first step, because a sequence that has started refuses further children. Times are
 * mostly binary fractions such as 0.125 and 0.25, which lets many checks use exact equality where
 * decimal steps would leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_tests {
namespace {

using engine::Ease;
using engine::tween::LoopType;
using engine::tween::Sequence;
using engine::tween::Tween;
using Strings = std::vector<std::string>;

// Join starts the rotation together with the move instead of after it, so the length is the longer
// of 0.5 and 1.0 s, not their sum. At 0.5 s the move has landed while the linear turn is at 45 of
// 90 degrees.
TEST_F(TweenTest, SequenceCompletesWithItsLongestChild) {
    engine::SceneObject& cup = Object();
    Sequence s = tweens->NewSequence();
    s.Append(tweens->Move(cup, {1, 0, 0}, 0.5f))
        .Join(tweens->Rotate(cup, {0, 90, 0}, 1.0f).SetEase(Ease::Linear))
        .OnComplete(Record("complete"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(4);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(1, 0, 0));
    EXPECT_NEAR(engine::Rotation::ToEuler(cup.GetTransform().Rotation()).y, 45.0f, 1e-3f);
    // The shorter child has finished here, which must not count as completion of the sequence.
    EXPECT_TRUE(events.empty());
    Step(4);
    EXPECT_EQ(events, (Strings{"complete"}));
    EXPECT_NEAR(engine::Rotation::ToEuler(cup.GetTransform().Rotation()).y, 90.0f, 1e-3f);
    // Auto-kill was left at its default, so completing also ends the handle; a test that needs the
    // sequence afterwards has to switch it off.
    EXPECT_FALSE(s.IsActive());
}

// The second move must take its start when its turn comes, at 0.5 s, not when it is created.
// Created at the origin, it would otherwise run from (0,0,0) and pass x = 1 halfway instead of
// holding x = 2.
TEST_F(TweenTest, AppendedMovesChainFromEachOthersEnd) {
    engine::SceneObject& cup = Object();
    Sequence s = tweens->NewSequence();
    s.Append(tweens->Move(cup, {2, 0, 0}, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .Append(tweens->Move(cup, {2, 2, 0}, 0.25f).SetEase(Ease::Linear));
    // 0.375 s lies inside the interval, which spans 0.25 to 0.5 s.
    Step(3);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(2, 0, 0));  // holding during the interval
    // 0.625 s is halfway through the second move, which spans 0.5 to 0.75 s.
    Step(2);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(2, 1, 0));
    Step(1);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(2, 2, 0));
}

// Before the prepend, the first child spans 0 to 0.25, the inserted one 0.5 to 0.75, and the
// callbacks sit at 0, 0.25 and 0.625. PrependInterval shifts all of them by 0.125, so the length
// becomes 0.75 + 0.125 = 0.875. The callback inserted afterwards at 0 is not shifted and therefore
// comes first.
TEST_F(TweenTest, CallbacksFireAtTheirTimesAndChildrenKeepTheirOrder) {
    float value = 0.0f;
    // Both children read and write the same variable, so the second one's start shows when its
    // getter was read: 1.0 if read after the first child ended, 0.0 if read at creation.
    auto child = [&](float end) {
        return tweens->To([&] { return value; }, [&](float v) { value = v; }, end, 0.25f).SetEase(Ease::Linear);
    };
    Sequence s = tweens->NewSequence();
    s.AppendCallback(Record("at 0"))
        .Append(child(1.0f).OnStart(Record("child start")).OnComplete(Record("child complete")))
        .AppendCallback(Record("at 0.25"))
        .Insert(0.5f, child(2.0f))
        .InsertCallback(0.625f, Record("at 0.625"))
        .PrependInterval(0.125f)
        .InsertCallback(0.0f, Record("at 0 inserted"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.875f);
    Step(1);  // everything but the last insert moved 0.125 later
    EXPECT_EQ(events, (Strings{"at 0 inserted", "at 0", "child start"}));
    Step(3);
    EXPECT_EQ(events.back(), "at 0.25");
    // The child's end and the appended callback share the time 0.375; entries at equal times run
    // in the order they were added, so completion is recorded first.
    EXPECT_EQ(events[events.size() - 2], "child complete");
    EXPECT_EQ(value, 1.0f);
    Step(2);
    EXPECT_EQ(events.back(), "at 0.625");
    EXPECT_EQ(value, 1.5f);  // the inserted child started from 1 at 0.625 (0.5 + the prepended 0.125)
}

// The delay comes before the timeline, and OnStart waits for it. After 0.375 s nothing has
// happened; after 0.625 s the child has played 0.125 of its 0.5 s, which gives 0.25.
TEST_F(TweenTest, SequenceDelayThenOnStart) {
    float value = 0.0f;
    Sequence s = tweens->NewSequence();
    s.Append(tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear));
    s.SetDelay(0.5f).OnStart(Record("start"));
    Step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(value, 0.0f);
    Step(2);
    EXPECT_EQ(events, (Strings{"start"}));
    EXPECT_EQ(value, 0.25f);
}

TEST_F(TweenTest, CallbackAtZeroFiresAgainWhenPlayedBackwardsToTheStart) {
    engine::SceneObject& cup = Object();
    Sequence s = tweens->NewSequence();
    s.InsertCallback(0.0f, Record("zero"))
        .Append(tweens->Move(cup, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .SetAutoKill(false);
    Step(4);
    EXPECT_EQ(events, (Strings{"zero"}));
    EXPECT_TRUE(s.IsComplete());
    s.PlayBackwards();
    // Back to 0.25 s: the move is reversed to its middle, and the callback at 0 has not been
    // reached yet.
    Step(2);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(0.5f, 0, 0));
    EXPECT_EQ(events, (Strings{"zero"}));
    // Runs 0.125 s past the start; the position stops at the start value and the callback fires
    // once, not again for the surplus time.
    Step(3);
    EXPECT_EQ(cup.GetTransform().Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(events, (Strings{"zero", "zero"}));
    s.PlayForward();
    Step(1);
    EXPECT_EQ(events, (Strings{"zero", "zero", "zero"}));
}

// Each restart must replay the child from its first start value 0, not from the 1 the previous
// loop left behind. 1.25 s of 0.5 s loops is two full loops plus 0.25 s, hence value 0.5 and two
// "end" records.
TEST_F(TweenTest, LoopingSequenceRestartsAndYoyos) {
    float value = 0.0f;
    auto child = [&] {
        return tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    };
    Sequence restart = tweens->NewSequence();
    restart.Append(child()).AppendCallback(Record("end")).SetLoops(3);
    Step(10);  // 1.25 s: third loop, halfway
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(events, (Strings{"end", "end"}));
    EXPECT_EQ(restart.CompletedLoops(), 2);
    // The third loop is still running and would go on writing the value that the yoyo part uses
    // next.
    restart.Kill();

    // The yoyo child takes its start from this variable, so it has to be back at 0 before that
    // sequence begins.
    value = 0.0f;
    Sequence yoyo = tweens->NewSequence();
    yoyo.Append(child()).SetLoops(2, LoopType::Yoyo).OnComplete(Record("yoyo done"));
    // 0.75 s is 0.25 s into the second loop, which runs from 1 back to 0, so the value is 0.5 on
    // the way down.
    Step(6);
    EXPECT_EQ(value, 0.5f);
    Step(2);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(events.back(), "yoyo done");
}

// Killing with true jumps to the end: both children write their final values, even the second one
// that had not begun, and the callback at 1.0 s still fires. The child handle dies with its
// sequence, and both active counts return to zero.
TEST_F(TweenTest, SequenceKillCompletesChildrenAndReleasesThem) {
    float a = 0.0f, b = 0.0f;
    Sequence s = tweens->NewSequence();
    Tween ta = tweens->To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f);
    s.Append(ta).Append(tweens->To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f));
    s.AppendCallback(Record("last"));
    Step(1);
    ta.Kill();  // children are controlled through their sequence
    // Still active, so the direct kill was ignored.
    EXPECT_TRUE(ta.IsActive());
    s.Kill(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (Strings{"last"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(tweens->ActiveTweenCount(), 0u);
    EXPECT_EQ(tweens->ActiveSequenceCount(), 0u);
}

// A tween belongs to at most one sequence, and a sequence accepts children only until it starts.
// The two refusals each log one error, and only s ends up in other, so its length is 0.5.
TEST_F(TweenTest, StartedSequencesAndUsedTweensCannotBeAdded) {
    float v = 0.0f;
    auto make = [&] { return tweens->To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f); };
    Sequence s = tweens->NewSequence();
    Tween used = make();
    s.Append(used);
    Sequence other = tweens->NewSequence();
    other.Append(used);  // already in s
    other.Append(s);     // nesting is fine before it starts
    // This step starts other, which closes it to further children.
    Step(1);
    other.Append(make());  // started: refused
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_FLOAT_EQ(other.Duration(), 0.5f);
}

// The outer timeline is a gap to 0.25 s, inner to 0.5 s and the plain tween to 0.75 s. At 0.375 s
// inner is halfway, showing that a nested sequence runs on its own local time.
TEST_F(TweenTest, NestedSequencesPlayTheirChildren) {
    float a = 0.0f, b = 0.0f;
    Sequence inner = tweens->NewSequence();
    inner.Append(tweens->To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f).SetEase(Ease::Linear));
    Sequence outer = tweens->NewSequence();
    outer.AppendInterval(0.25f).Append(inner).Append(
        tweens->To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).SetEase(Ease::Linear));
    outer.OnComplete(Record("done"));
    Step(3);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.0f);
    Step(3);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (Strings{"done"}));
}

// A sequence's ease (or curve) shapes its whole timeline: its elapsed fraction is eased and
// the children are evaluated at the eased time. A sequence without an ease plays linearly.
TEST_F(TweenTest, SequenceEaseShapesItsWholeTimeline) {
    struct Case {
        const char* name;
        Ease ease;
        // Selects the curve overload of SetEase; the ease field is then ignored.
        bool useCurve;
        float atHalf;  // child's value at half the sequence's time
        float atEnd;
    };
    // The curve ends at 0.5 instead of 1, so the sequence finishes with its child only halfway.
    // Completion therefore depends on elapsed time, not on the eased time reaching the end.
    const engine::AnimationCurve halfway = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    for (const Case& c : {Case{"unset", Ease::Unset, false, 0.5f, 1.0f}, Case{"InQuad", Ease::InQuad, false, 0.25f, 1.0f},
                          Case{"OutQuad", Ease::OutQuad, false, 0.75f, 1.0f},
                          Case{"curve", Ease::Unset, true, 0.25f, 0.5f}}) {
        float value = 0.0f;
        Sequence s = tweens->NewSequence();
        // A linear child of length 1 makes the value equal to the eased time, so atHalf is the
        // ease itself: 0.5 * 0.5 = 0.25 for InQuad.
        s.Append(tweens->To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear));
        if (c.useCurve) {
            s.SetEase(halfway);
        } else if (c.ease != Ease::Unset) {
            s.SetEase(c.ease);
        }
        Step(4);
        EXPECT_FLOAT_EQ(value, c.atHalf) << c.name;
        Step(4);
        EXPECT_FLOAT_EQ(value, c.atEnd) << c.name;
        EXPECT_FALSE(s.IsActive()) << c.name;
    }
}

// Nested eases compose: outer squares its time and inner squares the result, so a equals t to the
// fourth power, 0.0625 at t = 0.5. The callback at inner time 0.5 is due when that power reaches
// 0.5, at about 0.84 s, between the checks at 0.75 and 0.875 s.
TEST_F(TweenTest, EasedSequenceFiresCallbacksAtTheirEasedTimesAndEasesNestedSequences) {
    float a = 0.0f;
    Sequence inner = tweens->NewSequence();
    inner.Append(tweens->To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Record("half"))
        .SetEase(Ease::InQuad);
    Sequence outer = tweens->NewSequence();
    outer.Append(inner).SetEase(Ease::InQuad);
    Step(4);  // outer at 0.25 of its time, inner at 0.25 of that
    EXPECT_FLOAT_EQ(a, 0.0625f);
    EXPECT_TRUE(events.empty());
    Step(2);  // 0.75 s: outer 0.5625, inner ~0.316
    EXPECT_TRUE(events.empty());
    Step(1);  // 0.875 s: outer 0.765625, inner ~0.586: past the callback
    EXPECT_EQ(events, (Strings{"half"}));
    Step(1);
    EXPECT_EQ(a, 1.0f);
}

}  // namespace
}  // namespace tween_tests
