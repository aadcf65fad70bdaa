// The shipped level 1 in the real game, in process: buying the bodyguard grows its post in while
// the bodyguard who stands there keeps its size (whatever it carries is parented under it).

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <glm/vec3.hpp>

#include "GameSession.h"
#include "OpenTheBar.h"
#include "SessionOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bar/manager/BarManager.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

TEST(LevelOneBodyguardTest, ThePostGrowsInAndTheBodyguardKeepsItsSize) {
    testing_support::TempDataFolder folder{"barkeep-bodyguard"};
    ASSERT_FALSE(folder.Path().empty());
    app::GameSession session(session_test::HeadlessOptions(folder.Path(), false));
    ASSERT_TRUE(session_test::StartAndOpenTheBar(session));
    engine::World& world = session.World();

    engine::SceneObject* post = world.FindObjectByName("Bodyguard Post");
    engine::SceneObject* guard = world.FindObjectByName("Bodyguard");
    ASSERT_NE(post, nullptr);
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(post->ActiveSelf()) << "not bought yet";
    EXPECT_FALSE(guard->ActiveSelf());

    barkeep::UnlockableManager::UnlockObject("bodyguard");
    float smallestPost = 1.0f;
    for (int frame = 0; frame < static_cast<int>(1.5f / kFrameStep); ++frame) {
        world.StepFrames(1, kFrameStep);
        ASSERT_TRUE(post->ActiveInHierarchy());
        ASSERT_TRUE(guard->ActiveInHierarchy());
        smallestPost = std::min(smallestPost, post->GetTransform().LocalScale().x);
        const glm::vec3 scale = guard->GetTransform().LossyScale();
        ASSERT_FLOAT_EQ(scale.x, 1.0f) << "frame " << frame;
        ASSERT_FLOAT_EQ(scale.y, 1.0f) << "frame " << frame;
        ASSERT_FLOAT_EQ(scale.z, 1.0f) << "frame " << frame;
    }
    EXPECT_LT(smallestPost, 0.5f) << "the post grows in";
    const glm::vec3 settled = post->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(settled.x, 1.0f);
    EXPECT_FLOAT_EQ(settled.y, 1.0f);
    EXPECT_FLOAT_EQ(settled.z, 1.0f);
}

// A bought bodyguard is switched on while the level loads, before the level's navigation mesh is
// built: after a restart he must still stand on the mesh, ready to walk, with nothing logged.
TEST(LevelOneBodyguardTest, ABoughtBodyguardWalksAgainAfterARestart) {
    testing_support::TempDataFolder folder{"barkeep-bodyguard-restart"};
    ASSERT_FALSE(folder.Path().empty());
    {
        app::GameSession session(session_test::HeadlessOptions(folder.Path(), false));
        ASSERT_TRUE(session_test::StartAndOpenTheBar(session));
        engine::World& world = session.World();
        barkeep::UnlockableManager::UnlockObject("bodyguard");
        world.StepFrames(static_cast<int>(2.0f / kFrameStep), kFrameStep);
        std::ostringstream out;
        session.Finish(out);
    }
    app::GameSession session(session_test::HeadlessOptions(folder.Path(), false));
    ASSERT_TRUE(session_test::StartAndOpenTheBar(session));
    engine::World& world = session.World();
    world.StepFrames(static_cast<int>(2.0f / kFrameStep), kFrameStep);
    engine::SceneObject* guard = world.FindObjectByName("Bodyguard");
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->ActiveInHierarchy()) << "bought before the restart";
    const auto* agent = guard->GetComponent<engine::nav::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsOnNavMesh());
    std::ostringstream out;
    session.Finish(out);
    EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
}

}  // namespace
