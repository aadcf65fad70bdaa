// The state-machine demonstration scene from content: its nested machines load as designer data
// and each key enters its state, the machines above it first.

#include <gtest/gtest.h>

#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Content.h"
#include "game/framework/statemachines/demo/StateMachineDemo.h"
#include "support/TestWorld.h"

namespace {

class StateMachineDemoTest : public testing_support::WorldTest {
protected:
    engine::AssetDatabase assets{std::string(BARKEEP_SOURCE_DIR) + "/content"};
    engine::Content content{world, assets};
};

TEST_F(StateMachineDemoTest, KeysWalkTheThreeNestedMachines) {
    ASSERT_TRUE(content.LoadScene("test/StateMachines.scene.json", 0).Ok());
    std::vector<barkeep::StateMachineDemo*> demos;
    world.FindAll(demos);
    ASSERT_EQ(demos.size(), 1u);
    barkeep::StateMachineDemo& demo = *demos[0];
    Frames(1);
    EXPECT_EQ(demo.ActivePath(), "Q");
    demo.Press('G');  // enters Y (its default A), then F (its default G)
    EXPECT_EQ(demo.ActivePath(), "Y > F > G");
    demo.Press('H');
    EXPECT_EQ(demo.ActivePath(), "Y > F > H");
    demo.Press('S');  // leaves F for a sibling inside Y
    EXPECT_EQ(demo.ActivePath(), "Y > S");
    demo.Press('T');
    EXPECT_EQ(demo.ActivePath(), "T");
    EXPECT_TRUE(log.Sink().Contains("StateMachineDemo: exit F"));
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
