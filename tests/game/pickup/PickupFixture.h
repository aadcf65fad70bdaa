#pragma once
// A world with tweens, physics (one step per frame) and the resource pools, with content from
// this folder's fixtures; helpers for piles, pickers and log counts.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/effects/PlayableManager.h"
#include "game/framework/resourceobjects/BarResource.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "game/framework/stacks/ResourceStacks.h"
#include "support/TestWorld.h"

namespace pickup_test {

class PickupTest : public testing_support::WorldTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/pickup/fixtures"};
    engine::Content content{world, assets};
    barkeep::Resource* money = nullptr;
    barkeep::BarResource* glass = nullptr;
    barkeep::ResourceObjectPool* resourcePool = nullptr;
    barkeep::BarResourceObjectPool* glassPool = nullptr;

    void SetUp() override {
        money = assets.Load<barkeep::Resource>("Money.json");
        glass = assets.Load<barkeep::BarResource>("Glass.json");
        ASSERT_TRUE(money && glass);
        money->InitializeValue(0);
        engine::SceneObject& pools = world.CreateObject("Pools");
        pools.SetActive(false);
        resourcePool = &pools.AddComponent<barkeep::ResourceObjectPool>();
        resourcePool->Configure(engine::TemplateRef(content.LoadTemplate("ResourceObject.template.json")), 4, 100);
        resourcePool->SetKeys({money});
        glassPool = &pools.AddComponent<barkeep::BarResourceObjectPool>();
        glassPool->Configure(engine::TemplateRef(content.LoadTemplate("BarResourceObject.template.json")), 4, 100);
        glassPool->SetKeys({glass});
        pools.AddComponent<barkeep::MoneyObjectPool>().SetMoneyResource(money);
        pools.SetActive(true);
    }

    void Steps(int n) { Frames(n, kStep); }

    // A playable manager with this folder's effects ("MoneyCollect", "MoneyText", "Landed").
    barkeep::PlayableManager& Playables() {
        engine::SceneObject& o = world.CreateObject("Playables");
        o.SetActive(false);
        auto& manager = o.AddComponent<barkeep::PlayableManager>();
        manager.SetDatabase(assets.Load<barkeep::PlayablePooledObjectDatabase>("Effects.json"));
        o.SetActive(true);
        return manager;
    }
    // Instances of the key's effect now playing.
    size_t Playing(const std::string& key) {
        auto pool = barkeep::PlayableManager::GetPool(key);
        if (!pool || !pool->Pool()) return 0;
        return pool->Pool()->CountAll() - pool->Pool()->CountInactive();
    }

    // Free money objects of the money pool.
    size_t FreeMoney() { return resourcePool->GetPool(money)->CountInactive(); }
    size_t FreeGlasses() { return glassPool->GetPool(glass)->CountInactive(); }

    std::vector<barkeep::ResourceObject*> TakeMoney(int count, int value) {
        std::vector<barkeep::ResourceObject*> objects;
        for (int i = 0; i < count; ++i) objects.push_back(barkeep::ResourceObjectPool::Get(money, value));
        return objects;
    }

    // A column stack at `position`, holding `objects` placed at once.
    barkeep::SingleColumnResourceStack& Pile(const glm::vec3& position,
                                             const std::vector<barkeep::ResourceObject*>& objects = {}) {
        engine::SceneObject& o = world.CreateObject("Pile");
        o.GetTransform().SetPosition(position);
        auto& stack = o.AddComponent<barkeep::SingleColumnResourceStack>();
        stack.SetLayout(glm::vec3(0.0f), glm::vec3(0.0f, 0.05f, 0.0f));
        stack.InitializeWithObjects(objects);
        return stack;
    }

    // An inactive object with a 2x1x2 trigger box at `position`; activate it once set up.
    engine::SceneObject& InactiveZone(const std::string& name, const glm::vec3& position) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize({2, 1, 2});
        box.SetTrigger(true);
        return o;
    }

    // A character with a small solid sphere, far from everything.
    engine::SceneObject& Character(const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition({50, 0.5f, 50});
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        return o;
    }

    size_t LogCount(const std::string& fragment) {
        size_t n = 0;
        for (const auto& r : log.Sink().Records())
            if (r.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace pickup_test
