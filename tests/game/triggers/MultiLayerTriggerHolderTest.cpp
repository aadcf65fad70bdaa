/*
 * Checks that a holder turns a layer mask into one trigger object per set bit. The copies come
 * from a template loaded from the test fixtures and are gathered under a child object of the
 * holder's owner, with a map from layer to copy. The tests look at the hierarchy that results, at
 * the way back from a copy's collider to the owner, and at real physics contacts. An empty mask
 * must leave no trace in the scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/TriggerListener.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "game/framework/triggers/MultiLayerTriggerHolder.h"
#include "tests/game/triggers/TriggerScene.h"

namespace triggers_test {
namespace {

using barkeep::MultiLayerTriggerHolder;
using engine::SceneObject;

class MultiLayerTriggerHolderTest : public TriggerSceneTest {
protected:
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/tests/game/triggers/fixtures"};
    // Built from assets, so it has to be declared after it: members are initialized in the order
    // of their declaration.
    engine::Content content{world, assets};

    // Returns a holder that is already active and has built its copies. The mask and the template
    // are set while the owner is inactive, because activation is what creates the copies. The
    // Probe gives lookups that start from a copy something to find on the owner.
    MultiLayerTriggerHolder& Holder(engine::LayerMask mask) {
        SceneObject& owner = world.CreateObject("Owner");
        owner.SetActive(false);
        owner.AddComponent<Probe>();
        auto& holder = owner.AddComponent<MultiLayerTriggerHolder>();
        holder.SetLayerMask(mask);
        holder.SetLayerTriggerPrefab(content.LoadTemplate("LayerTrigger.template.json"));
        owner.SetActive(true);
        return holder;
    }
};

TEST_F(MultiLayerTriggerHolderTest, OneCopyPerMaskBitUnderTheHolderChild) {
    // The bits are 8 and 512, a mask of 520. The higher layer is written first, but the order of
    // the copies follows the layer numbers and not the way the mask was put together.
    MultiLayerTriggerHolder& holder = Holder({(1u << 9) | (1u << 3)});
    engine::Transform& owner = holder.GetTransform();
    ASSERT_EQ(owner.ChildCount(), 1u);
    engine::Transform* parent = owner.Child(0);
    EXPECT_EQ(parent->Owner().Name(), "LayerTriggersHolder");
    EXPECT_EQ(holder.LayerTriggersParent(), parent);
    ASSERT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(parent->Child(0)->Owner().Layer(), 3);  // ascending layer order
    EXPECT_EQ(parent->Child(1)->Owner().Layer(), 9);

    const auto& byLayer = holder.LayerTriggerObjects();
    ASSERT_EQ(byLayer.size(), 2u);
    EXPECT_EQ(byLayer.at(3).Get(), &parent->Child(0)->Owner());
    EXPECT_EQ(byLayer.at(9).Get(), &parent->Child(1)->Owner());

    // A copy's collider leads back to the holder's owner, two levels up.
    auto* collider = parent->Child(1)->Owner().GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger());
    // The search starts at the copy, passes the LayerTriggersHolder object and ends at the owner,
    // so game code can get from a contact to the component that matters.
    EXPECT_EQ(MultiLayerTriggerHolder::GetComponentInParent<Probe>(*collider), holder.GetObject().GetComponent<Probe>());
    EXPECT_EQ(MultiLayerTriggerHolder::GetComponentInParent<MultiLayerTriggerHolder>(*collider), &holder);

    // Switches each copy's own active flag, which is why ActiveSelf is checked on the children and
    // not on their parent.
    holder.EnableTriggers(false);
    EXPECT_FALSE(parent->Child(0)->Owner().ActiveSelf());
    EXPECT_FALSE(parent->Child(1)->Owner().ActiveSelf());
    holder.EnableTriggers(true);
    EXPECT_TRUE(parent->Child(1)->Owner().ActiveInHierarchy());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MultiLayerTriggerHolderTest, CopiesTakePartInPhysicsOnTheirOwnLayer) {
    MultiLayerTriggerHolder& holder = Holder({(1u << 3) | (1u << 9)});
    auto& physics = engine::PhysicsWorld::Of(world);
    // Layer 5 is set to collide with layer 9 and with no other, including itself. A copy that had
    // stayed on the template's layer, or on the wrong one, would then give a different result.
    for (int layer = 0; layer < 32; ++layer) physics.Settings().SetLayerCollision(5, layer, layer == 9);
    SceneObject& mover = Mover("OnLayer5");
    mover.SetLayer(5);
    auto* copyOn9 = holder.LayerTriggerObjects().at(9).Get();
    auto* copyOn3 = holder.LayerTriggerObjects().at(3).Get();
    std::vector<std::string> heard;
    // Records the layer of the copy that was entered, and only for the mover, so other contacts do
    // not count. Both pointers must be set before physics steps.
    struct Ear : engine::Component, engine::ITriggerListener {
        std::vector<std::string>* heard = nullptr;
        void OnTriggerEnter(engine::Collider& other) override {
            if (&other.GetObject() == mover) heard->push_back("layer " + std::to_string(GetObject().Layer()));
        }
        SceneObject* mover = nullptr;
    };
    // Both copies get a listener, so the single line expected below also proves that the copy on
    // layer 3 stayed silent.
    for (SceneObject* copy : {copyOn3, copyOn9}) {
        Ear& ear = copy->AddComponent<Ear>();
        ear.heard = &heard;
        ear.mover = &mover;
    }
    MoveTo(mover, holder.GetTransform().Position());
    Steps(1);
    EXPECT_EQ(heard, std::vector<std::string>{"layer 9"});
}

TEST_F(MultiLayerTriggerHolderTest, EmptyMaskCreatesNothing) {
    MultiLayerTriggerHolder& holder = Holder({0});
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(holder.LayerTriggerObjects().empty());
    EXPECT_EQ(holder.LayerTriggersParent(), nullptr);
    // Searches the whole world, so a parent object created but not attached to the owner would be
    // noticed too.
    EXPECT_EQ(world.FindObjectByName("LayerTriggersHolder"), nullptr);
}

}  // namespace
}  // namespace triggers_test
