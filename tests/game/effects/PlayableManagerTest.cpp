#include <algorithm>
#include <set>
#include <string>

#include "EffectsFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/framework/effects/PlayableEffect.h"
#include "game/framework/effects/PlayableParticles.h"
#include "game/framework/rewards/UI_ParticlesInitializer.h"

namespace {

using barkeep::PlayableManager;
using barkeep::PlayablePooledObject;
using barkeep::PlayablePooledParticleSystem;

class PlayableManagerTest : public effects_test::EffectsTest {};

TEST_F(PlayableManagerTest, AKeyWithoutAPoolOrWithoutAManagerLogsThePartsTextAndPlaysNothing) {
    PlayableManager::PlayAtPosition("Burst", {1, 2, 3});
    EXPECT_EQ(LogCount("PlayableManager has not yet been initialized"), 1u);
    EXPECT_EQ(PlayableManager::GetPool("Burst"), nullptr);
    EXPECT_EQ(PlayableManager::GetPlayable("Burst"), nullptr);

    MakeManager();
    PlayableManager::PlayAtPosition("Missing", {1, 2, 3});
    EXPECT_EQ(LogCount("Playable object not found with key: Missing"), 1u);
    EXPECT_EQ(PlayableManager::GetPool("Missing"), nullptr);
    EXPECT_EQ(PlayableManager::GetPlayable("Missing"), nullptr);
    EXPECT_EQ(PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Missing"), nullptr);
    // The repeated key is refused (the first entry keeps it); a template without a playable is
    // refused when an instance is asked for.
    EXPECT_EQ(LogCount("the key Burst is in the database more than once"), 1u);
    EXPECT_NE(PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Burst"), nullptr);
    EXPECT_EQ(PlayableManager::GetPlayable("Broken"), nullptr);
    EXPECT_EQ(LogCount("has no playable on its root"), 1u);
    // An instance of another type is an invalid cast: null, and it goes back to its pool.
    EXPECT_EQ(PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Alert"), nullptr);
    EXPECT_EQ(LogCount("not the type asked for"), 1u);
    EXPECT_EQ(Pool("Alert").CountInactive(), 1u);
}

TEST_F(PlayableManagerTest, APlayableReturnsToItsPoolAfterItsLifetimeAndTheLastReleasedIsReusedFirst) {
    MakeManager();
    auto* first = PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Burst");
    auto* again = PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Burst");
    ASSERT_TRUE(first && again);
    EXPECT_NE(first, again);  // two in one frame: two instances
    again->ReturnToPool();
    Frames(10, 0.02f);
    auto* second = PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Burst");
    EXPECT_EQ(second, again);  // the free one is reused, and its time starts again
    EXPECT_FLOAT_EQ(second->RemainingTime(), 0.5f);
    first->Play();
    second->Play();
    EXPECT_EQ(Pool("Burst").CountInactive(), 0u);

    Frames(16, 0.02f);  // 0.52 s: the first is back, the second (taken 0.2 s later) still out
    EXPECT_FALSE(first->GetObject().ActiveSelf());
    EXPECT_TRUE(second->GetObject().ActiveSelf());
    EXPECT_EQ(Pool("Burst").CountInactive(), 1u);
    Frames(10, 0.02f);
    EXPECT_FALSE(second->GetObject().ActiveSelf());
    EXPECT_EQ(Pool("Burst").CountInactive(), 2u);

    // The next take reuses the most recently released one.
    auto* third = PlayableManager::GetPlayable<PlayablePooledParticleSystem>("Burst");
    EXPECT_EQ(third, second);
    EXPECT_EQ(Pool("Burst").CountAll(), 2u);

    // Without a lifetime it stays out until its user returns it.
    third->SetLifetime(false, 0.5f);
    Frames(60, 0.02f);
    EXPECT_TRUE(third->GetObject().ActiveSelf());
    third->ReturnToPool();
    EXPECT_FALSE(third->GetObject().ActiveSelf());
    third->ReturnToPool();  // a second release is refused
    EXPECT_EQ(LogCount("released twice"), 1u);
    EXPECT_EQ(Pool("Burst").CountInactive(), 2u);
}

TEST_F(PlayableManagerTest, PlayByKeyPositionsPlaysAndParentsAsConfigured) {
    engine::SceneObject& holder = world.CreateObject("Effects Holder");
    holder.GetTransform().SetPosition({5, 0, 0});
    MakeManager({{"Missing", &holder.GetTransform()}, {"Burst", &holder.GetTransform()}, {"Burst", nullptr}});

    PlayableManager::PlayAtPosition("Burst", {1, 2, 3});
    auto* burst = dynamic_cast<PlayablePooledParticleSystem*>(
        holder.GetTransform().ChildCount() == 1 ? holder.GetTransform().Child(0)->Owner().GetComponent<PlayablePooledObject>()
                                                : nullptr);
    ASSERT_NE(burst, nullptr) << "the first matching record's parent holds new instances";
    const glm::vec3 p = burst->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // The template's system plays on enable; the playable plays it only when played.
    engine::render::ParticleSystem* particles = burst->Particles();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->AliveCount(), 6u);

    // A key without a parent record makes its instances at the scene root.
    auto* alert = PlayableManager::GetPlayable("Alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->GetTransform().Parent(), nullptr);

    // The designer component plays its key at its point.
    engine::SceneObject& point = world.CreateObject("Point");
    point.GetTransform().SetPosition({-2, 0, 4});
    engine::SceneObject& designer = world.CreateObject("Designer");
    auto& effect = designer.AddComponent<barkeep::PlayableEffect>();
    effect.SetPlayable("Burst", &point.GetTransform());
    effect.Play();
    ASSERT_EQ(holder.GetTransform().ChildCount(), 2u);
    const glm::vec3 q = holder.GetTransform().Child(1)->Position();
    EXPECT_NEAR(q.x, -2.0f, 1e-5f);
    EXPECT_NEAR(q.z, 4.0f, 1e-5f);
}

TEST_F(PlayableManagerTest, APooledEffectPlayedOverAndOverStopsMakingInstances) {
    MakeManager();
    // Four bursts every 0.1 s, each living 0.5 s: at most 20 out at once; the pool keeps 2
    // free, so the rest are made again. With room for all of them nothing new is made.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (i % 5 == 0)
                for (int k = 0; k < 4; ++k) PlayableManager::PlayAtPosition("Text", {0, 0, 0});
            Frames(1, 0.02f);
        }
    };
    run(100);
    const size_t made = Pool("Text").CountAll();
    EXPECT_GT(made, 4u);
    run(500);
    EXPECT_EQ(Pool("Text").CountAll(), made);
    EXPECT_LE(made, 4u * 11u);  // one lifetime of 1 s at 4 per 0.1 s, plus the frame of overlap
}

TEST_F(PlayableManagerTest, FreeInstancesBeyondTheMaximumAreDestroyed) {
    MakeManager();
    std::set<PlayablePooledObject*> taken;
    for (int i = 0; i < 4; ++i) taken.insert(PlayableManager::GetPlayable("Burst"));
    ASSERT_EQ(taken.size(), 4u);
    for (PlayablePooledObject* p : taken) p->ReturnToPool();
    EXPECT_EQ(Pool("Burst").CountInactive(), 2u);  // MaxSize 2
    Frames(1);
    int alive = 0;
    for (const auto& root : world.Roots())
        if (root->Name() == "Burst (Clone)") ++alive;
    EXPECT_EQ(alive, 2);
}

}  // namespace

namespace {

class ParticlesInitializerTest : public effects_test::EffectsTest {};

// The UI particle effects a screen uses are made ahead: each listed one is played Count times at
// the play position when the initializer starts; unknown or other kinds of effects play nothing.
TEST_F(ParticlesInitializerTest, PlaysEachListedUiEffectItsCountTimesAtThePlayPosition) {
    MakeManager();
    const size_t before = Pool("UiBurst").CountAll();
    engine::SceneObject& at = world.CreateObject("Play Here");
    at.GetTransform().SetPosition({12, 34, 0});
    engine::SceneObject& o = world.CreateObject("Initializer");
    auto& initializer = o.AddComponent<barkeep::UI_ParticlesInitializer>();
    initializer.SetParticles({{"UiBurst", 3}, {"Missing", 2}, {"Burst", 1}, {"UiBurst", 0}});
    initializer.SetPlayPosition(at.GetTransform());
    Frames(1);
    EXPECT_EQ(Pool("UiBurst").CountAll() - Pool("UiBurst").CountInactive(), 3u);
    EXPECT_GE(Pool("UiBurst").CountAll(), std::max<size_t>(before, 3u));
    std::vector<barkeep::PlayablePooledUIParticleWithAudio*> played;
    world.FindAll(played);
    size_t atPosition = 0;
    for (auto* p : played)
        if (p->GetObject().ActiveSelf() && p->GetTransform().Position() == glm::vec3(12, 34, 0)) ++atPosition;
    EXPECT_EQ(atPosition, 3u);
    EXPECT_EQ(Pool("Burst").CountAll(), Pool("Burst").CountInactive());  // not a UI particle effect: handed back
    Frames(60);  // after their lifetime they are back in the pool
    EXPECT_EQ(Pool("UiBurst").CountAll(), Pool("UiBurst").CountInactive());
}

}  // namespace
