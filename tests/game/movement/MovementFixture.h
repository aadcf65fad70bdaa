/*
 * Gives movement tests a world with tweens and loaded content, and a way to get glasses and money
 * objects from it. A test calls MakePools first, which loads the two kinds and fills in the pools;
 * after that, Glass hands out pooled glasses. ExpectNear compares positions that come out of frame
 * steps.
 */
#pragma once
// A world with tweens and the game's own content, plus builders for glasses and their pools.

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "support/TestWorld.h"

namespace movement_test {

// Declaration order matters here: the world belongs to the base class and exists first, and
// content is built from both the world and assets, so it has to come after assets.
class MovementTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content content{world, assets};

    // Both kinds stay null until MakePools has run.
    barkeep::BarResource* glass = nullptr;
    barkeep::Resource* money = nullptr;

    // The glass and money kinds of the game with their pools.
    void MakePools() {
        glass = assets.Load<barkeep::BarResource>("resources/objects/Glass.json");
        money = assets.Load<barkeep::Resource>("resources/Money.json");
        ASSERT_TRUE(glass && money);
        engine::SceneObject& pools = world.CreateObject("Pools");
        // The pools stay inactive until they have their templates and keys, so they do not wake
        // half configured.
        pools.SetActive(false);
        auto& resourcePool = pools.AddComponent<barkeep::ResourceObjectPool>();
        resourcePool.Configure(
            engine::TemplateRef(content.LoadTemplate("resources/objects/ResourceObject.template.json")), 4, 100);
        resourcePool.SetKeys({money});
        auto& barPool = pools.AddComponent<barkeep::BarResourceObjectPool>();
        barPool.Configure(
            engine::TemplateRef(content.LoadTemplate("resources/objects/BarResourceObject.template.json")), 4, 100);
        barPool.SetKeys({glass});
        pools.SetActive(true);
    }

    // The pool is reached through a static call, so it has to be active in the world before this
    // is used.
    barkeep::BarResourceObject* Glass(barkeep::ResourceState state, const glm::vec3& at = {0, 0, 3}) {
        return barkeep::BarResourceObjectPool::Get(glass, state, at);
    }
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace movement_test
