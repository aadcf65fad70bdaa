// Doors: swinging away from whoever walks through, closing when the doorway is empty, bound to a
// zone's designer events as content binds them.

#include "BarScene.h"
#include "engine/physics/ShapeColliders.h"
#include "game/bar/doors/Door.h"
#include "game/bar/doors/DoorOpener.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace bar_test {
namespace {

constexpr float kTween = 0.2f;

class DoorTest : public BarSceneTest {
protected:
    barkeep::Door* door = nullptr;
    engine::Transform* leaf = nullptr;

    // A door at the origin facing +z, its zone 2 x 2 around it.
    void SetUp() override {
        engine::SceneObject& root = world.CreateObject("Door");
        root.SetActive(false);
        leaf = &world.CreateObject("Leaf", &root.GetTransform()).GetTransform();
        barkeep::SimpleTrigger& zone = MakeZone(root);
        door = &root.AddComponent<barkeep::Door>();
        door->Configure(leaf, 80.0f, kTween);
        zone.OnDesignerEnter.AddCall(door, "OpenDoor", engine::CallArgMode::Dynamic);
        zone.OnDesignerExit.AddCall(door, "CloseDoor", engine::CallArgMode::Dynamic);
        root.SetActive(true);
        Steps(1);
    }

    engine::SceneObject& Walker(const std::string& name, bool opener, const glm::vec3& at) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        if (opener) o.AddComponent<barkeep::DoorOpener>();
        return o;
    }
    float LeafYaw() const {
        float y = leaf->LocalEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(DoorTest, SwingsAwayFromTheWalkerOnEitherSideAndCloses) {
    struct Case {
        const char* name;
        float z;
        float yaw;
    };
    for (const Case& c : {Case{"from the front", 0.6f, 80.0f}, Case{"from behind", -0.6f, -80.0f}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& w = Walker(c.name, true, {0, 0, c.z});
        Seconds(kTween + 0.1f);
        EXPECT_TRUE(door->IsOpen());
        EXPECT_NEAR(LeafYaw(), c.yaw, 0.5f);
        w.GetTransform().SetPosition(Away());
        Seconds(kTween + 0.1f);
        EXPECT_FALSE(door->IsOpen());
        EXPECT_NEAR(LeafYaw(), 0.0f, 0.5f);
    }
}

TEST_F(DoorTest, CharacterWithoutADoorOpenerLeavesItShut) {
    Walker("Crate", false, {0, 0, 0.5f});
    Seconds(kTween + 0.1f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_NEAR(LeafYaw(), 0.0f, 0.01f);
}

// Two characters in the doorway at once: the first leaving does not shut the door on the second,
// and the second, coming from the other side, does not swing it back into the first.
TEST_F(DoorTest, OpenedByTwoAtOnceClosesOnlyWhenBothHaveLeft) {
    engine::SceneObject& a = Walker("A", true, {0.3f, 0, 0.5f});
    engine::SceneObject& b = Walker("B", true, {-0.3f, 0, -0.5f});
    Seconds(kTween + 0.1f);
    EXPECT_EQ(door->OpenerCount(), 2u);
    EXPECT_NEAR(std::abs(LeafYaw()), 80.0f, 0.5f);
    const float openYaw = LeafYaw();

    a.GetTransform().SetPosition(Away());
    Seconds(kTween + 0.1f);
    EXPECT_TRUE(door->IsOpen());
    EXPECT_NEAR(LeafYaw(), openYaw, 0.5f);

    b.GetTransform().SetPosition(Away());
    Seconds(kTween + 0.1f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_NEAR(LeafYaw(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace bar_test
