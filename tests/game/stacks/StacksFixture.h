#pragma once
// A world with a tween system and content rooted at this folder's fixtures.

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/resourceobjects/ResourceObject.h"
#include "game/framework/tweensettings/ObjectTweenSettings.h"
#include "support/TestWorld.h"

namespace stacks_test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class StacksTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/stacks/fixtures"};
    engine::Content content{world, assets};

    engine::Template* Template(const std::string& path) { return content.LoadTemplate(path); }

    // A free-standing resource object (no pool) at a world position.
    barkeep::ResourceObject& MakeObject(const std::string& name, const glm::vec3& position = {}) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o.AddComponent<barkeep::ResourceObject>();
    }

    // A settings record that moves straight in `seconds` and rotates in `rotationSeconds`.
    static barkeep::ObjectTravelTweenSettings Travel(barkeep::TravelType type, float seconds, float rotationSeconds) {
        barkeep::ObjectTravelTweenSettings s;
        s.TravelType = type;
        s.Duration = seconds;
        s.RotationDuration = rotationSeconds;
        return s;
    }
};

}  // namespace stacks_test
