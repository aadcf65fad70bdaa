// The dance floor: its object and light shows follow the watched value.

#include "BarScene.h"
#include "engine/anim/AnimatorController.h"
#include "engine/math/Random.h"
#include "game/bar/dance/Dancer.h"
#include "game/framework/values/ValueAssets.h"

namespace bar_test {
namespace {

class DancerTest : public BarSceneTest {
protected:
    DancerTest() {
        // The parameter must be declared under the very name that the test reads back with
        // GetBool.
        controller.parameters = {{"PlaySecond", engine::AnimatorParameterType::Bool, 0.0f}};
        engine::AnimatorLayer base;
        base.name = "Base";
        engine::AnimatorState idle;
        idle.name = "Idle";
        idle.clip.loop = true;
        base.states.push_back(idle);
        controller.layers.push_back(base);
    }
    engine::AnimatorController controller;
};

TEST_F(DancerTest, ObjectShowsWhileTheValueIsPositiveAndLightsDrawTheirShows) {
    // A fixed seed makes the draws repeatable, so the bounds checked below do not pass or fail by
    // luck.
    engine::Random::Seed(7);
    auto value = std::make_unique<barkeep::FloatAsset>();
    engine::SceneObject& floor = world.CreateObject("Dance Floor");
    floor.SetActive(false);
    engine::SceneObject& dancers = world.CreateObject("Dancers", &floor.GetTransform());
    std::vector<engine::Animator*> lights;
    for (int i = 0; i < 8; ++i) {
        auto& a = world.CreateObject("Light " + std::to_string(i), &floor.GetTransform()).AddComponent<engine::Animator>();
        a.SetController(&controller);
        lights.push_back(&a);
    }
    floor.AddComponent<barkeep::Dancer>().Configure(value.get(), &dancers, lights);
    floor.SetActive(true);
    EXPECT_FALSE(dancers.ActiveSelf()) << "at 0 the floor is dark";

    auto shows = [&] {
        std::vector<bool> s;
        for (engine::Animator* a : lights) s.push_back(a->GetBool("PlaySecond"));
        return s;
    };
    int seconds = 0, changes = 0;
    std::vector<bool> last = shows();
    // Six rounds of eight lights make 48 draws, about 24 of them true if both shows are equally
    // likely. The bounds of 8 and 40 leave wide room yet reject lights that nearly all stay on one
    // show.
    for (int round = 0; round < 6; ++round) {
        value->SetValue(static_cast<float>(round + 1));
        EXPECT_TRUE(dancers.ActiveSelf());
        const std::vector<bool> now = shows();
        for (size_t i = 0; i < now.size(); ++i) {
            seconds += now[i] ? 1 : 0;
            // Comparing with the round before shows that a new value makes lights draw again, not
            // just once when the floor is enabled.
            changes += now[i] != last[i] ? 1 : 0;
        }
        last = now;
    }
    EXPECT_GT(seconds, 8) << "each light draws its own show";
    EXPECT_LT(seconds, 40);
    EXPECT_GT(changes, 0);

    value->SetValue(0.0f);
    EXPECT_FALSE(dancers.ActiveSelf());
    EXPECT_EQ(shows(), last) << "going dark leaves the lights as they are";

    floor.SetActive(false);
    // The value changes while the floor is inactive, so enabling must read the current value and
    // not wait for the next change.
    value->SetValue(2.0f);
    floor.SetActive(true);
    EXPECT_TRUE(dancers.ActiveSelf()) << "enabled while the value is positive: on at once";
}

}  // namespace
}  // namespace bar_test
