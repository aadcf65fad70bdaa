// The primitive stand-in character and its pose floats; headless.

#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveCharacter.h"

namespace {

using namespace engine;
using namespace engine::render;

class PrimitiveCharacterTest : public testing_support::WorldTest {};

TEST_F(PrimitiveCharacterTest, PosesFromSpeedSitAndCarry) {
    auto skin = std::make_shared<Material>("Skin", Color(0.8f, 0.6f, 0.5f));
    SceneObject& o = world.CreateObject("Customer");
    auto& c = o.AddComponent<PrimitiveCharacter>(skin);
    ASSERT_EQ(o.GetTransform().ChildCount(), PrimitiveCharacter::kPartCount);
    for (size_t i = 0; i < PrimitiveCharacter::kPartCount; ++i) ASSERT_NE(c.Part(i), nullptr);
    EXPECT_EQ(c.Part(0)->GetMesh(), Mesh::Primitive(PrimitiveType::Capsule));
    Transform& body = c.Part(0)->GetTransform();
    Transform& arm = c.Part(2)->GetTransform();
    const float standingY = body.LocalPosition().y;
    const glm::quat restArm = arm.LocalRotation();

    Frames(5);  // standing still: nothing moves
    EXPECT_EQ(arm.LocalRotation(), restArm);

    c.SetSpeed(2.0f);
    Frames(5);
    EXPECT_GT(Rotation::Angle(arm.LocalRotation(), restArm), 5.0f) << "walking swings the arms";

    c.SetSpeed(0.0f);
    c.SetSitting(1.0f);
    c.SetCarrying(true);
    Frames(1);
    EXPECT_LT(body.LocalPosition().y, standingY - 0.2f);
    glm::vec3 armDirection = -arm.Up();  // from the shoulder down the arm
    EXPECT_GT(armDirection.z, 0.9f) << "carrying points the arms forward: " << armDirection.x << ","
                                    << armDirection.y << "," << armDirection.z;

    c.SetAngriness(1.0f);
    for (size_t i = 0; i < PrimitiveCharacter::kPartCount; ++i) EXPECT_EQ(c.Part(i)->DrawColor(), kAngryTint);
    EXPECT_FALSE(skin->HasFloat(kAngrinessProperty));
}

}  // namespace
