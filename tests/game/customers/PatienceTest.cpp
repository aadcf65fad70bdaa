// Patience: the calm period, the grace spent once per customer, the visible count and its end.

#include "CustomersFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveCharacter.h"

namespace customers_test {
namespace {

// A customer whose patience is started directly, without a seat.
class ProbeCustomer : public barkeep::BarCustomer {
public:
    // Sets the patience length before starting, so the count that begins here runs with the new
    // value.
    void BeginPatience(float seconds) {
        _stressingTime = seconds;
        StartStressing();
    }
    void SetLook(engine::render::PrimitiveCharacter* look) { _skinnedMeshRenderer = look; }
};

class PatienceTest : public CustomersTest {
protected:
    // Only the calm time, the grace and the score limiter are set; the other timings keep their
    // defaults. No table, line or agent is involved, so time alone drives the result.
    ProbeCustomer& MakeProbe(float calm, float grace) {
        engine::SceneObject& o = world.CreateObject("Probe");
        auto& probe = o.AddComponent<ProbeCustomer>();
        barkeep::CustomerBase::Timing timing;
        timing.preStressPrepareTime = calm;
        timing.extraTimeForStressing = grace;
        timing.needabilityScoreLimiter = 0.8f;
        probe.Configure(timing);
        return probe;
    }
};

TEST_F(PatienceTest, GraceIsSpentOnceThenCountsGoStraightFromCalmToVisible) {
    ProbeCustomer& c = MakeProbe(1.0f, 2.0f);
    c.BeginPatience(4.0f);
    Seconds(2.8f);
    EXPECT_EQ(c.Angriness(), 0.0f) << "calm 1 s, then 2 s of grace";
    // 2.8 s less the 1 s of calm leaves about 1.8 s of grace used, still short of the full 2 s.
    EXPECT_GT(c.ExtraTimeForStressingTimer(), 1.5f);
    // Brings the total to 4 s. Calm and grace took 3 s, so about 1 s of the 4 s visible count has
    // passed, near a quarter.
    Seconds(1.2f);
    EXPECT_GT(c.Angriness(), 0.1f);
    EXPECT_GT(c.GetNeedabilityScore(), 0.0f);

    c.ResetStressStats(false, false);  // served
    EXPECT_FALSE(c.IsStressing());
    EXPECT_EQ(c.GetNeedabilityScore(), 0.0f);
    Seconds(1.6f);
    EXPECT_NEAR(c.Angriness(), 0.0f, 1e-4f) << "tweened back to calm over 1.5 s";

    c.BeginPatience(4.0f);
    // 1 s of calm, then 0.5 s of the 4 s count, gives about 0.125. A second grace would have kept
    // this at zero.
    Seconds(1.5f);
    EXPECT_GT(c.Angriness(), 0.05f) << "no grace the second time";
    EXPECT_FALSE(c.IsAngry());
}

TEST_F(PatienceTest, RunsOutAfterTheVisibleCountAndScoresZeroPastTheLimiter) {
    ProbeCustomer& c = MakeProbe(0.5f, 0.0f);
    c.BeginPatience(2.0f);
    // Calm and patience total 2.5 s, so the score is about 0.4 / 2.5 = 0.16 here and 1.8 / 2.5 =
    // 0.72 at the next check. At 2.2 s it would be 0.88, past the 0.8 limiter, and drops to zero.
    // Patience ends at 2.5 s, before the last check at 2.7 s.
    Seconds(0.4f);
    const float early = c.GetNeedabilityScore();
    EXPECT_GT(early, 0.0f);
    Seconds(1.4f);
    EXPECT_GT(c.GetNeedabilityScore(), early);
    Seconds(0.4f);  // (calm + count) / (calm + patience) past 0.8
    EXPECT_EQ(c.GetNeedabilityScore(), 0.0f);
    Seconds(0.5f);
    EXPECT_TRUE(c.IsAngry());
    EXPECT_FALSE(c.IsStressing());
}

TEST_F(PatienceTest, AngerColoursTheCharacter) {
    engine::SceneObject& o = world.CreateObject("Look");
    auto& look = o.AddComponent<engine::render::PrimitiveCharacter>();
    ProbeCustomer& c = MakeProbe(0.0f, 0.0f);
    c.SetLook(&look);
    c.BeginPatience(2.0f);
    // With no calm and no grace the count starts at once, so 1.1 s of 2 s is a little over half.
    Seconds(1.1f);
    ASSERT_NE(look.Part(0), nullptr);
    EXPECT_NEAR(look.Part(0)->GetFloat("_Angriness"), c.Angriness(), 1e-5f);
    EXPECT_GT(c.Angriness(), 0.3f);
}

}  // namespace
}  // namespace customers_test
