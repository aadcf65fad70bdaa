// The game's own effects database: every key makes a playable that plays and comes back.

#include <string>

#include <gtest/gtest.h>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/effects/PlayablePooledResourcePickup.h"
#include "support/TestWorld.h"

namespace {

// Runs the content folder's real database through a live manager: takes one playable for each
// entry, plays it, then advances time so that the lifetimes hand the instances back. Afterwards it
// compares free and total counts pool by pool and requires a log without errors or warnings.
class GameEffectsContentTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content content{world, assets};
};

TEST_F(GameEffectsContentTest, EveryKeyPlaysAndReturnsToItsPool) {
    auto* database = assets.Load<barkeep::PlayablePooledObjectDatabase>("effects/Playables.json");
    ASSERT_NE(database, nullptr);
    ASSERT_FALSE(database->Entries().empty());
    engine::SceneObject& o = world.CreateObject("Playables");
    // Kept inactive while the component is added, so the manager first becomes active with its
    // database already set.
    o.SetActive(false);
    o.AddComponent<barkeep::PlayableManager>().SetDatabase(database);
    o.SetActive(true);

    for (const auto& entry : database->Entries()) {
        barkeep::PlayablePooledObject* playable = barkeep::PlayableManager::GetPlayable(entry.Key);
        ASSERT_NE(playable, nullptr) << entry.Key;
        // The test never calls ReturnToPool, so an entry without a lifetime would stay out and
        // fail the count below.
        EXPECT_TRUE(playable->HasLifetime()) << entry.Key;
        playable->SetWorldPosition({1, 0, 1});
        playable->Play();
    }
    auto* pickup = barkeep::PlayableManager::GetPlayable<barkeep::PlayablePooledResourcePickup>("MoneyCollect");
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->HasTextPool());
    pickup->Play({0, 0, 0}, "+5");

    // 120 frames of 1/60 s make 2 s, which every lifetime has to fit into.
    Frames(120, 1.0f / 60.0f);
    for (const auto& entry : database->Entries()) {
        auto pool = barkeep::PlayableManager::GetPool(entry.Key);
        EXPECT_EQ(pool->Pool()->CountInactive(), pool->Pool()->CountAll()) << entry.Key;
    }
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
