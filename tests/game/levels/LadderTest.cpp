// The execution-order ladder: components of every start-up class, listed out of order in one
// creation batch, are created, started and updated lowest number first, ties in listing order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/boot/AutoInstantiator.h"
#include "game/framework/boot/CultureManager.h"
#include "game/framework/boot/DatabaseSubsystemsLoaders.h"
#include "game/framework/boot/GameSettingsInitializer.h"
#include "game/framework/boot/GameplaySceneLoader.h"
#include "game/framework/boot/KeepAcrossSceneLoads.h"
#include "game/framework/boot/SceneObjectsLoader.h"
#include "game/framework/delayed/DelayedAction.h"
#include "game/framework/levels/LevelManager.h"
#include "game/framework/remoteconfig/RemoteConfigManager.h"
#include "game/framework/save/InternalSaveHandler.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/scenes/GamePauser.h"
#include "game/framework/scenes/SceneLoader.h"
#include "game/framework/scenes/UI_LoadingScreen.h"
#include "sdk/tarvo/TarvoInitializer.h"
#include "support/TestWorld.h"

namespace levels_tests {
namespace {

// Checks that components created in one batch run by execution order and not by the order in which
// they were added. Add attaches a probe to a single deferred object and notes its label and
// number; the test sorts those notes to get the expected sequence. The probes write each handler
// call into one static journal, and Phase picks out the calls of one kind for comparison. The
// journal outlives a test, so it has to be cleared before anything is recorded.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records its handlers instead of running the class's own, keeping the class's order.
template <class Base>
class Probe final : public Base {
public:
    std::string label;
    // None of these handlers calls the base version, so the real start-up work in them does not
    // run; the order number still comes from the class under test.
    void OnCreate() override { Journal().push_back("create " + label); }
    void OnStart() override { Journal().push_back("start " + label); }
    void OnUpdate() override { Journal().push_back("update " + label); }
};

struct Rung {
    std::string label;
    int order;
};

class LadderTest : public testing_support::WorldTest {
protected:
    std::vector<Rung> listed;
    // Creation is deferred so that all the probes can be attached and labelled before any OnCreate
    // runs.
    engine::SceneObject& object = world.CreateObjectDeferred("Everything", nullptr, world.ActiveSceneSlot());

    template <class Base>
    void Add(std::string label, int expectedOrder) {
        auto& probe = object.AddComponent<Probe<Base>>();
        probe.label = label;
        // Ties the number written in the test to the class's real one; the expected sequence is
        // sorted by the written number.
        EXPECT_EQ(probe.ExecutionOrder(), expectedOrder) << label;
        // The label is moved from here, so this has to stay after its other uses.
        listed.push_back({std::move(label), expectedOrder});
    }

    std::vector<std::string> Phase(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& entry : Journal())
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry.substr(prefix.size()));
        return out;
    }
};

TEST_F(LadderTest, CreationStartAndFramesFollowTheLadder) {
    Journal().clear();
    Add<barkeep::GameplaySceneLoader>("GameplaySceneLoader", 0);
    Add<barkeep::GlobalDatabaseSubsystemsLoader>("GlobalDatabaseSubsystemsLoader", -190);
    Add<barkeep::UI_LoadingScreen>("UI_LoadingScreen", 0);
    Add<barkeep::LevelManager>("LevelManager", -200);
    Add<barkeep::SaveManager>("SaveManager", -210);
    Add<barkeep::CultureManager>("CultureManager", 0);
    Add<barkeep::SceneLoader>("SceneLoader", -200);
    Add<barkeep::SceneObjectsLoader>("SceneObjectsLoader", -265);
    Add<barkeep::InternalSaveHandler>("InternalSaveHandler", -220);
    Add<barkeep::CultureInfoInitializer>("CultureInfoInitializer", 0);
    Add<barkeep::GamePauser>("GamePauser", -200);
    Add<barkeep::SceneDatabaseSubsystemsLoader>("SceneDatabaseSubsystemsLoader", -285);
    Add<barkeep::DelayedAction>("DelayedAction", -200);
    Add<barkeep::GameSettingsInitializer>("GameSettingsInitializer", 0);
    Add<barkeep::RemoteConfigManager>("RemoteConfigManager", -200);
    Add<barkeep::KeepAcrossSceneLoads>("KeepAcrossSceneLoads", 0);
    Add<barkeep::AutoInstantiator>("AutoInstantiator", 0);
    Add<Olvar::TarvoSDK::Runtime::Tarvo_::TarvoInitializer>("TarvoInitializer", -1);

    std::vector<Rung> ladder = listed;
    // A stable sort keeps equal numbers in the order they were added, which is the tie rule being
    // tested; a plain sort would not guarantee it.
    std::stable_sort(ladder.begin(), ladder.end(), [](const Rung& a, const Rung& b) { return a.order < b.order; });
    std::vector<std::string> expected;
    for (const Rung& rung : ladder) expected.push_back(rung.label);
    ASSERT_EQ(expected.front(), "SceneDatabaseSubsystemsLoader");
    // The four numbers below -200 are -285, -265, -220 and -210, so index 4 is the first entry at
    // -200.
    ASSERT_EQ(expected[4], "LevelManager");  // the first singleton listed

    world.RunCreationBatch({&object});
    // One frame gives each probe a single start and a single update. A second frame would add more
    // update entries and the last comparison would fail.
    Frames(1);
    EXPECT_EQ(Phase("create "), expected);
    EXPECT_EQ(Phase("start "), expected);
    EXPECT_EQ(Phase("update "), expected);
}

}  // namespace
}  // namespace levels_tests
