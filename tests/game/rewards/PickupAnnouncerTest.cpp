// Money a picker collects is announced as a reward at the screen point of the pickup.

#include <optional>

#include "engine/render/Camera.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/rewards/PickupRewardAnnouncer.h"
#include "tests/game/rewards/RewardFixture.h"

namespace rewards_test {
namespace {

class PickupAnnouncerTest : public RewardTest {
protected:
    std::vector<barkeep::ResourceRewardEventData> heard;
    engine::EventToken token;

    void SetUp() override {
        RewardTest::SetUp();
        token = barkeep::RewardEventsChannel::ResourceRewardReceived().Subscribe(
            [this](const barkeep::ResourceRewardEventData& d) { heard.push_back(d); });
    }
    void TearDown() override { barkeep::RewardEventsChannel::ResourceRewardReceived().Unsubscribe(token); }

    // A main camera at (0, 0, -10) looking along +z, drawing a 1080 x 1920 screen.
    engine::render::Camera& MainCamera() {
        engine::SceneObject& o = world.CreateObject("Camera");
        o.GetTransform().SetPosition({0, 0, -10});
        auto& camera = o.AddComponent<engine::render::Camera>();
        camera.SetMain(true);
        camera.SetPixelSize({1080, 1920});
        return camera;
    }
};

TEST_F(PickupAnnouncerTest, ACollectionIsAnnouncedWhereThePickerStandsOnTheScreen) {
    MainCamera();
    engine::SceneObject& player = world.CreateObject("Player");
    player.SetActive(false);
    player.GetTransform().SetPosition({0, 1, 0});
    auto& picker = player.AddComponent<barkeep::CollectableResourceObjectPicker>();
    player.AddComponent<barkeep::PickupRewardAnnouncer>();  // picker and anchor: its own object
    player.SetActive(true);

    picker.CollectedHere().Raise(money, 25);
    ASSERT_EQ(heard.size(), 1u);
    const auto [kind, amount, position] = heard[0];
    EXPECT_EQ(kind, money);
    EXPECT_EQ(amount, 25);
    // Two units up (its position plus the default offset) is above the middle: canvas y is up.
    EXPECT_NEAR(position.x, 540.0f, 0.5f);
    EXPECT_GT(position.y, 960.0f + 100.0f);
    EXPECT_LT(position.y, 1920.0f);
    EXPECT_EQ(position.z, 0.0f);

    picker.CollectedHere().Raise(money, 0);  // nothing collected: nothing to show
    EXPECT_EQ(heard.size(), 1u);
    player.SetActive(false);
    picker.CollectedHere().Raise(money, 5);
    EXPECT_EQ(heard.size(), 1u) << "a disabled announcer is silent";
}

TEST_F(PickupAnnouncerTest, NothingIsAnnouncedBehindTheCameraOrWithoutOne) {
    engine::SceneObject& player = world.CreateObject("Player");
    auto& picker = player.AddComponent<barkeep::CollectableResourceObjectPicker>();
    auto& announcer = player.AddComponent<barkeep::PickupRewardAnnouncer>();
    picker.CollectedHere().Raise(money, 5);
    EXPECT_TRUE(heard.empty()) << "no camera";

    MainCamera();
    announcer.Configure(&picker, nullptr, glm::vec3(0.0f, 0.0f, -20.0f));
    picker.CollectedHere().Raise(money, 5);
    EXPECT_TRUE(heard.empty()) << "behind the camera";
}

TEST_F(PickupAnnouncerTest, WithoutAPickerItSaysSo) {
    world.CreateObject("Lonely").AddComponent<barkeep::PickupRewardAnnouncer>();
    EXPECT_EQ(LogCount("PickupRewardAnnouncer: no CollectableResourceObjectPicker"), 1u);
}

// The whole path in one: a collection flies the money icons into the money display.
TEST_F(PickupAnnouncerTest, CollectedMoneyFliesIntoTheMoneyDisplay) {
    MainCamera();
    MakeDisplay(money);
    animation->SetIconCountCurve(engine::AnimationCurve::Linear(0.0f, 1.0f, 50.0f, 10.0f));
    engine::SceneObject& player = world.CreateObject("Player");
    auto& picker = player.AddComponent<barkeep::CollectableResourceObjectPicker>();
    player.AddComponent<barkeep::PickupRewardAnnouncer>();
    Frames(1);
    picker.CollectedHere().Raise(money, 50);
    EXPECT_EQ(iconPool->GetPool(money)->CountAll(), 10u);
    Frames(120);
    EXPECT_EQ(FreeIcons(money), 10u) << "all landed";
}

}  // namespace
}  // namespace rewards_test
