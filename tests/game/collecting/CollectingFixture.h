/*
 * Builds a small payment scene in code, so tests can let payers hand money objects to zones and
 * look at what arrives. SetUp loads the money resource and a pool keyed by it, and has to succeed
 * before the helpers are of use. Zone and Payer then add the two sides of a payment, Steps moves
 * time on, and RecordPaid and InFlight show the values received and the objects still out of the
 * pool.
 */
#pragma once
// A world with tweens and the money object pool; payment zones and payers built in code.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "engine/tween/TweenSystem.h"
#include "game/framework/collecting/BasicResourceObjectCollector.h"
#include "game/framework/resourceobjects/ResourceObjectPools.h"
#include "support/TestWorld.h"

namespace collecting_test {

class CollectingTest : public testing_support::WorldTest {
protected:
    // Ten steps make 0.2 s, the flight time that Zone sets.
    static constexpr float kStep = 0.02f;
    std::shared_ptr<engine::tween::TweenSystem> tweens = engine::tween::TweenSystem::Install(world);
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/collecting/fixtures"};
    // Built from world and assets, so it must stay declared after assets.
    engine::Content content{world, assets};
    barkeep::Resource* money = nullptr;
    barkeep::ResourceObjectPool* resourcePool = nullptr;

    void SetUp() override {
        money = assets.Load<barkeep::Resource>("Money.json");
        ASSERT_TRUE(money);
        money->InitializeValue(0);
        engine::SceneObject& pools = world.CreateObject("Pools");
        // The object stays inactive until the pool has its template and keys, so activation finds
        // it configured. Zone and Payer use the same order.
        pools.SetActive(false);
        resourcePool = &pools.AddComponent<barkeep::ResourceObjectPool>();
        resourcePool->Configure(engine::TemplateRef(content.LoadTemplate("ResourceObject.template.json")), 4, 100);
        resourcePool->SetKeys({money});
        pools.SetActive(true);
    }

    void Steps(int n) { Frames(n, kStep); }

    // A zone asking `needed` money with the default value curve; objects fly for 0.2 s.
    barkeep::BasicResourceObjectCollector& Zone(int needed) {
        engine::SceneObject& o = world.CreateObject("Payment Zone");
        o.SetActive(false);
        auto& zone = o.AddComponent<barkeep::BasicResourceObjectCollector>();
        zone.Configure(money, needed);
        zone.SetReceivePoint(&o.GetTransform());
        zone.SetJump(0.2f, 1.0f, 1);
        zone.SetRotation(glm::vec3(0.0f), 0.2f);
        o.SetActive(true);
        return zone;
    }

    barkeep::BasicResourceObjectSource& Payer(const std::string& name, barkeep::LockSO* lock = nullptr) {
        engine::SceneObject& o = world.CreateObject(name);
        o.SetActive(false);
        auto& source = o.AddComponent<barkeep::BasicResourceObjectSource>();
        source.SetLock(lock);
        o.SetActive(true);
        return source;
    }

    // The value of every object the zone receives, in order.
    std::vector<int> paid;
    // The handler captures the fixture, and paid is not cleared here, so recording several zones
    // mixes their values in one list.
    void RecordPaid(barkeep::BasicResourceObjectCollector& zone) {
        zone.ObjectReceiveBegan().Subscribe([this](barkeep::ResourceObject* o) { paid.push_back(o->Value()); });
    }

    // Counts money objects taken from the pool and not yet returned: with 6 created and 4
    // inactive, the result is 2.
    size_t InFlight() { return resourcePool->GetPool(money)->CountAll() - resourcePool->GetPool(money)->CountInactive(); }
};

}  // namespace collecting_test
