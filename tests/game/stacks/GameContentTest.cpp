// The pools and resource objects of the game's own content, loaded and used as the game does.
#include <string>

#include <gtest/gtest.h>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/serialize/Instantiate.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "support/TestWorld.h"

namespace {

// The template and asset paths in this test are relative to the game's real content folder, so
// renaming or moving one of those files breaks it at run time, not at compile time.
class GameContentTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    // Members are built in the order they are declared, so assets has to stay above content, which
    // is constructed from it.
    engine::Content content{world, assets};
};

TEST_F(GameContentTest, ThePoolsTemplateServesGlassesAndMoney) {
    engine::Template* pools = content.LoadTemplate("game/Pools.template.json");
    ASSERT_NE(pools, nullptr);
    // The Get calls below are static and name no pool, so the pools from this template must be in
    // the world before the first of them runs.
    ASSERT_NE(engine::Instantiate(*pools), nullptr);
    auto* glass = assets.Load<barkeep::BarResource>("resources/objects/Glass.json");
    ASSERT_NE(glass, nullptr);

    barkeep::BarResourceObject* cup = barkeep::BarResourceObjectPool::Get(glass, barkeep::ResourceState::Dirty);
    ASSERT_NE(cup, nullptr);
    ASSERT_NE(cup->Visual(barkeep::ResourceState::Dirty), nullptr);
    EXPECT_TRUE(cup->Visual(barkeep::ResourceState::Dirty)->ActiveSelf());
    EXPECT_FALSE(cup->Visual(barkeep::ResourceState::Full)->ActiveSelf());
    cup->AppearArrowOnDirtyResource(true);
    ASSERT_NE(cup->Collider(), nullptr);
    EXPECT_FALSE(cup->IsPickupable());

    barkeep::ResourceObject* bundle = barkeep::MoneyObjectPool::Get(3, {1, 0, 1});
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->Value(), 3);
    bundle->SetPickupable(true);
    EXPECT_TRUE(bundle->IsPickupable());
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Warning), 0u);
    // Turns each record left in the sink into a failure that carries its text, so the test output
    // shows what was logged and not just a count.
    for (const auto& r : log.Sink().Records()) ADD_FAILURE() << r.text;
}

}  // namespace
