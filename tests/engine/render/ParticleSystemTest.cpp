// Particle simulation without drawing.

#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace engine;
using namespace engine::render;

class ParticleSystemTest : public testing_support::WorldTest {
protected:
    // Settings and bursts go in through the constructor because the system may play as soon as it
    // is enabled: a burst at time 0 has already emitted when this returns.
    ParticleSystem& Make(ParticleSettings settings, std::vector<ParticleBurst> bursts) {
        return world.CreateObject("Fx").AddComponent<ParticleSystem>(settings, std::move(bursts));
    }
};

TEST_F(ParticleSystemTest, BurstsEmitAtTheirTimesAndParticlesDieAfterTheirLifetime) {
    ParticleSettings s;
    s.duration = 1.0f;
    s.lifetime = 0.5f;
    s.speed = 3.0f;
    // Each burst is a time and a count.
    ParticleSystem& fx = Make(s, {{0.0f, 5}, {0.25f, 7}});
    EXPECT_TRUE(fx.IsPlaying()) << "plays on enable";
    EXPECT_EQ(fx.AliveCount(), 5u) << "the burst at 0 emits at once";
    // A frame is 1/60 second, so 16 frames pass the burst at 0.25 while the first particles, which
    // live 0.5, remain: 5 + 7 = 12.
    Frames(16);  // 0.267 s
    EXPECT_EQ(fx.AliveCount(), 12u);
    for (const Particle& p : fx.Particles()) EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
    Frames(18);  // 0.567 s: the first burst is gone
    // The second burst lives until about 0.75 seconds, so its 7 particles are still there.
    EXPECT_EQ(fx.AliveCount(), 7u);
    Frames(30);  // past the duration and every lifetime
    EXPECT_EQ(fx.AliveCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayStopAndSetBurstCount) {
    ParticleSettings s;
    s.playOnEnable = false;
    s.lifetime = 5.0f;
    ParticleSystem& fx = Make(s, {{0.0f, 5}});
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.AliveCount(), 0u);

    fx.SetBurstCount(0, 2);
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 2u);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.AliveCount(), 2u) << "stopping lets live particles finish";
    // Play starts again from time 0 without clearing: the 2 survivors and 2 new particles make 4.
    fx.Play();  // restart emits again
    EXPECT_EQ(fx.AliveCount(), 4u);
    // Passing true also removes the live particles.
    fx.Stop(true);
    EXPECT_EQ(fx.AliveCount(), 0u);

    fx.SetBurstCount(3, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "burst 3 does not exist"));
}

TEST_F(ParticleSystemTest, LoopingRepeatsAndDeactivationClears) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = true;
    s.lifetime = 10.0f;
    ParticleSystem& fx = Make(s, {{0.0f, 3}});
    // 31 frames are 0.517 seconds, just into the second cycle. The lifetime of 10 keeps the first
    // 3 particles alive beside the new 3, so the count shows both cycles.
    Frames(31);  // just past one cycle
    EXPECT_EQ(fx.AliveCount(), 6u);
    EXPECT_TRUE(fx.IsPlaying());
    fx.GetObject().SetActive(false);
    EXPECT_EQ(fx.AliveCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

}  // namespace
