// The effects that stacks and absorbers play by key: each looks its pool up once at creation and
// plays the effect where the object is; an id without a pool plays nothing.

#include <string>

#include <glm/geometric.hpp>

#include "PickupFixture.h"
#include "game/framework/effects/PlayableParticles.h"
#include "game/framework/pickup/AnimatedPooledObjectAbsorber.h"

namespace {

using barkeep::ResourceObject;
using Absorber = barkeep::AnimatedPooledObjectAbsorber<ResourceObject>;

// Plays effects through stacks and an absorber built on the fixture's pools, and finds them by
// scanning the world's roots, not by asking the manager. Set-up order matters: a component finds
// its pool only if Playables() ran before it was switched on. Each frame is one 0.02 s step, so
// the step counts in the tests stand for times and have to agree with the travel durations set
// here.
class EffectWiringTest : public pickup_test::PickupTest {
protected:
    // Where the live "Landed" effects are.
    std::vector<glm::vec3> LandedAt() {
        // Only active root clones count, so an effect drops out of the list once it is switched
        // off, and one parented under another object would not be found.
        std::vector<glm::vec3> at;
        for (const auto& root : world.Roots())
            if (root->Name() == "Landed (Clone)" && root->ActiveSelf())
                at.push_back(root->GetTransform().Position());
        return at;
    }

    barkeep::SingleColumnResourceStack& Column(const std::string& receiveId, const std::string& giveId) {
        engine::SceneObject& o = world.CreateObject("Column");
        // Kept inactive until the layout, travel times and effect ids are in place, because ids
        // set after the single pool lookup would come too late.
        o.SetActive(false);
        o.GetTransform().SetPosition({0, 0, 3});
        auto& column = o.AddComponent<barkeep::SingleColumnResourceStack>();
        column.SetLayout(glm::vec3(0.0f), glm::vec3(0.0f, 0.1f, 0.0f));
        barkeep::ObjectTravelTweenSettings travel;
        travel.TravelType = barkeep::TravelType::Move;
        // 0.1 s is five steps of 0.02 s, so the six steps the tests run leave one to spare.
        travel.Duration = 0.1f;
        travel.RotationDuration = 0.1f;
        column.SetReceiveAnimationSettings(travel);
        column.SetEffectPlayableIds(receiveId, giveId);
        o.SetActive(true);
        return column;
    }
};

TEST_F(EffectWiringTest, AStackPlaysItsReceiveEffectWhereAnObjectArrivedAndItsGiveEffectWhereOneLeft) {
    Playables();
    barkeep::SingleColumnResourceStack& column = Column("Landed", "Landed");
    ResourceObject* glassObject = barkeep::ResourceObjectPool::Get(money, 1, glm::vec3(2, 0, 3));
    column.ReceiveObject(glassObject);
    EXPECT_TRUE(LandedAt().empty());  // still travelling
    Steps(6);
    ASSERT_EQ(LandedAt().size(), 1u);
    // The first layout vector is zero, so the first object lands on the column's own origin and
    // not at (2, 0, 3), where it set out.
    EXPECT_NEAR(glm::length(LandedAt()[0] - glm::vec3(0, 0, 3)), 0.0f, 1e-4f);

    // 30 steps make 0.6 s. The receive effect has to be gone by then, or it would be counted
    // together with the give effect below.
    Steps(30);  // the effect's 0.5 s are over
    EXPECT_TRUE(LandedAt().empty());
    // Raised by hand to 0.4 so that the give effect's height can only come from the object: the
    // column's origin is at height 0.
    glassObject->GetTransform().SetPosition({0, 0.4f, 3});
    column.GetObject();
    ASSERT_EQ(LandedAt().size(), 1u);
    EXPECT_NEAR(LandedAt()[0].y, 0.4f, 1e-4f);
}

TEST_F(EffectWiringTest, AnIdWithoutAPoolOrWithoutAManagerPlaysNothing) {
    // This id does get a pool later, so playing nothing shows that the lookup is not repeated when
    // an object arrives.
    barkeep::SingleColumnResourceStack& early = Column("Landed", "");  // made before any manager
    Playables();
    barkeep::SingleColumnResourceStack& unknown = Column("Unknown", "Unknown");
    early.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 1, glm::vec3(2, 0, 3)));
    unknown.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 1, glm::vec3(2, 0, 3)));
    Steps(6);
    unknown.GetObject();
    EXPECT_TRUE(LandedAt().empty());
    EXPECT_EQ(LogCount("Playable object not found"), 0u);  // looked up once, quietly
}

TEST_F(EffectWiringTest, AnAbsorberPlaysItsLandingEffectWhereTheObjectLanded) {
    Playables();
    engine::SceneObject& o = world.CreateObject("Payment Zone");
    o.SetActive(false);
    o.GetTransform().SetPosition({2, 0, 0});
    // The point stays at its default place under the zone, so the landing is expected at the
    // zone's position, (2, 0, 0).
    engine::SceneObject& point = world.CreateObject("Receive Point", &o.GetTransform());
    auto& absorber = o.AddComponent<Absorber>();
    absorber.SetReceivePoint(&point.GetTransform());
    // A 0.2 s jump takes ten steps: after 5 the object is still in the air, and after 11 it has
    // landed.
    absorber.SetJump(0.2f, 1.0f, 1);
    absorber.SetRotation({0, 0, 0}, 0.2f);
    absorber.SetReceiveEffectPlayableId("Landed");
    o.SetActive(true);

    absorber.ReceiveObject(barkeep::ResourceObjectPool::Get(money, 1, glm::vec3(0, 1, 0)));
    Steps(5);
    EXPECT_TRUE(LandedAt().empty());
    Steps(6);
    ASSERT_EQ(LandedAt().size(), 1u);
    EXPECT_NEAR(glm::length(LandedAt()[0] - glm::vec3(2, 0, 0)), 0.0f, 1e-4f);
    // The test took one object, so one free object shows that the absorber gave it back to the
    // pool.
    EXPECT_EQ(FreeMoney(), 1u);
}

}  // namespace
