#pragma once
// A world with tweens, a main camera looking at the origin and a playable manager built from
// this folder's effect database.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Screen.h"
#include "game/framework/effects/PlayableManager.h"
#include "support/TestWorld.h"

namespace effects_test {

class EffectsTest : public testing_support::WorldTest {
protected:
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/effects/fixtures"};
    engine::Content content{world, assets};
    engine::render::Camera* camera = nullptr;
    barkeep::PlayableManager* manager = nullptr;

    void SetUp() override {
        engine::ui::Screen::Reset();
        engine::SceneObject& eye = world.CreateObject("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});  // looking along +z at the origin
        camera = &eye.AddComponent<engine::render::Camera>();
        camera->SetPixelSize({1080, 1920});
    }
    void TearDown() override { engine::ui::Screen::Reset(); }

    // The manager on an object of its own, created with `parents` as its default parents.
    barkeep::PlayableManager& MakeManager(std::vector<barkeep::PlayableIdToDefaultParent> parents = {}) {
        engine::SceneObject& o = world.CreateObject("Playables");
        o.SetActive(false);
        manager = &o.AddComponent<barkeep::PlayableManager>();
        manager->SetDatabase(assets.Load<barkeep::PlayablePooledObjectDatabase>("Effects.json"));
        manager->SetDefaultParents(std::move(parents));
        o.SetActive(true);
        return *manager;
    }

    barkeep::PlayableManager::EnginePool& Pool(const std::string& key) {
        auto pool = barkeep::PlayableManager::GetPool(key);
        EXPECT_TRUE(pool && pool->Pool()) << key;
        return *pool->Pool();
    }

    size_t LogCount(const std::string& fragment) {
        size_t n = 0;
        for (const auto& r : log.Sink().Records())
            if (r.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace effects_test
