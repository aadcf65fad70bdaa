/*
 * Follows pooled objects from the moment something takes them until they are back in their pool,
 * for two kinds of taker. The absorber is handed its objects directly and raises events at the
 * start and at the end of the flight. The picker searches around itself on every step and takes
 * what is marked as pickupable, crediting the wallet on landing. In both cases the object is
 * parented to its target at once and flies from there, so tests check the parent early and the
 * pool count late. A step lasts 0.02 s.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "PickupFixture.h"
#include "game/framework/pickup/AnimatedPooledObjectAbsorber.h"
#include "game/framework/pickup/PickupableResourceObjectPicker.h"

namespace {

using barkeep::ResourceObject;
using Absorber = barkeep::AnimatedPooledObjectAbsorber<ResourceObject>;

class AbsorberTest : public pickup_test::PickupTest {
protected:
    engine::SceneObject* point = nullptr;

    Absorber& MakeAbsorber(float radius) {
        engine::SceneObject& o = world.CreateObject("Payment Zone");
        // The zone is moved away from the origin and the point sits on it without an offset, so a
        // mix-up of local and world positions would show in the landing checks.
        o.GetTransform().SetPosition({2, 0, 0});
        point = &world.CreateObject("Receive Point", &o.GetTransform());
        auto& absorber = o.AddComponent<Absorber>();
        absorber.SetReceivePoint(&point->GetTransform());
        absorber.SetReceiveRadius(radius);
        absorber.SetJump(0.3f, 1.0f, 1);
        absorber.SetRotation({0, 0, 720}, 0.3f);
        absorber.SetDownscale(true, glm::vec3(0.0f));
        return absorber;
    }
};

TEST_F(AbsorberTest, AReceivedObjectLandsNearTheReceivePointAndGoesBackToItsPool) {
    Absorber& absorber = MakeAbsorber(0.5f);
    std::vector<std::string> journal;
    // The listeners share one journal, so it records the order of the events as well as their
    // number.
    absorber.ObjectReceiveBegan().Subscribe([&](ResourceObject*) { journal.push_back("began"); });
    absorber.ObjectReceived().Subscribe([&](ResourceObject*) { journal.push_back("received"); });
    absorber.ObjectReceiveCompleted().Subscribe([&](ResourceObject* o) {
        journal.push_back("completed");
        const glm::vec3 p = o->GetTransform().LocalPosition();
        // Local coordinates are measured from the receive point, the object's parent by now. The
        // radius spreads landings in the xz plane and leaves the height at 0.
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_LE(glm::length(glm::vec2(p.x, p.z)), 0.5f + 1e-4f);
        EXPECT_NEAR(o->GetTransform().LocalScale().x, 0.0f, 1e-4f);
        EXPECT_TRUE(o->GetObject().ActiveSelf());  // still out: it returns right after
    });

    for (int i = 0; i < 3; ++i) {
        ResourceObject* coin = barkeep::ResourceObjectPool::Get(money, 1, glm::vec3(0, 1, 0));
        absorber.ReceiveObject(coin);
        EXPECT_EQ(coin->GetTransform().Parent(), &point->GetTransform());
    }
    // No step has run yet: "began" and "received" are both raised inside ReceiveObject, while
    // "completed" has to wait for the landing.
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "received", "began", "received", "began", "received"}));
    // Ten steps are 0.2 s, short of the 0.3 s jump, so no coin is back. Ten more make 0.4 s and
    // all three have returned.
    Steps(10);
    EXPECT_EQ(FreeMoney(), 0u);
    Steps(10);
    EXPECT_EQ(FreeMoney(), 3u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "completed"), 3);
}

TEST_F(AbsorberTest, WithoutARadiusTheObjectLandsOnThePointAndAMissingObjectIsAnError) {
    Absorber& absorber = MakeAbsorber(0.0f);
    // Starts far from the receive point, so the check below fails if the completion event never
    // comes.
    glm::vec3 landed{9.0f};
    absorber.ObjectReceiveCompleted().Subscribe(
        [&](ResourceObject* o) { landed = o->GetTransform().Position(); });
    absorber.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 1, glm::vec3(0, 1, 0)));
    Steps(20);
    EXPECT_NEAR(glm::length(landed - point->GetTransform().Position()), 0.0f, 1e-4f);

    // A null object is reported by an error that carries the name of the absorber's scene object,
    // and the call returns normally.
    absorber.ReceiveObject(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Received object is null in object absorber Payment Zone"));
}

class PickupableTest : public pickup_test::PickupTest {};

TEST_F(PickupableTest, PickupableObjectsInTheRadiusArePickedOnceEachStepAndCreditedOnLanding) {
    engine::SceneObject& player = world.CreateObject("Player");
    engine::SceneObject& pickPoint = world.CreateObject("Pick Point", &player.GetTransform());
    pickPoint.GetTransform().SetLocalPosition({0, 1, 0});
    auto& picker = player.AddComponent<barkeep::PickupableResourceObjectPicker>();
    barkeep::ObjectJumpTweenSettings jump;
    jump.Duration = 0.2f;
    picker.Configure(&pickPoint.GetTransform(), engine::LayerMask{~0u}, 1.0f, jump);

    ResourceObject* near = barkeep::ResourceObjectPool::Get(money, 7, glm::vec3(0.5f, 0, 0));
    // Lies nearest and is worth 100, but is never marked. Picking it by mistake would show clearly
    // in the final amount.
    ResourceObject* asleep = barkeep::ResourceObjectPool::Get(money, 100, glm::vec3(0.4f, 0, 0));
    ResourceObject* far = barkeep::ResourceObjectPool::Get(money, 3, glm::vec3(3, 0, 0));
    near->SetPickupable(true);
    far->SetPickupable(true);

    Steps(1);
    // Picking clears the mark, so later steps do not pick the same object again while it is in
    // flight.
    EXPECT_FALSE(near->IsPickupable());
    EXPECT_EQ(near->GetTransform().Parent(), &pickPoint.GetTransform());
    EXPECT_EQ(asleep->GetTransform().Parent(), nullptr);  // not pickupable: left lying
    EXPECT_EQ(far->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(far->IsPickupable());
    EXPECT_EQ(money->Amount(), 0);  // credited when it lands

    far->GetTransform().SetPosition({0.8f, 0, 0});
    Steps(1);  // the next step finds it
    EXPECT_EQ(far->GetTransform().Parent(), &pickPoint.GetTransform());

    // 15 steps are 0.3 s, longer than the 0.2 s jump, so both have landed: 7 + 3 = 10. The
    // unmarked 100 is not in the sum.
    Steps(15);
    EXPECT_EQ(money->Amount(), 10);
    EXPECT_EQ(FreeMoney(), 2u);
    EXPECT_TRUE(asleep->GetObject().ActiveSelf());
}

TEST_F(PickupableTest, APickedObjectLandingInAFullWalletLeavesItAtTheMaximum) {
    engine::SceneObject& player = world.CreateObject("Player");
    auto& picker = player.AddComponent<barkeep::PickupableResourceObjectPicker>();
    picker.Configure(&player.GetTransform(), engine::LayerMask{~0u}, 1.0f, barkeep::ObjectJumpTweenSettings{});
    // One below the largest int: adding 5 would overflow, so the wallet has to stop at the
    // maximum. The object still goes back to the pool although most of its value is lost.
    money->InitializeValue(std::numeric_limits<int>::max() - 1);
    barkeep::ResourceObjectPool::Get(money, 5, glm::vec3(0.5f, 0, 0))->SetPickupable(true);
    Steps(30);
    EXPECT_EQ(money->Amount(), std::numeric_limits<int>::max());
    EXPECT_EQ(FreeMoney(), 1u);
}

}  // namespace
