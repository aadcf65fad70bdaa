// The shipped level 1's upgrades in the real game, in process: the stats gameplay reads through
// the stat assets, the upgrade stand's pad, the upgradable beer machine, and their saves.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/File.h"
#include "game/bar/resourcing/ResourceConverter.h"
#include "game/bar/upgrades/UpgradeStandPad.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/units/Unit.h"
#include "game/framework/unlockables/UnlockableManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/upgrades/BasicUpgradableObject.h"
#include "game/framework/upgrades/BaseStatUpgradeData.h"
#include "game/framework/values/ReferenceHolders.h"
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

// Boots the real level without the autoplay player, so upgrades happen just where a test calls
// them. Boot starts a session on the fixture's folder and the lookup helpers then search its world
// by component type and object name. Finish ends that session and hands back its summary. Calling
// Boot again on the same folder is a restart, and what the second session reads back must come
// from the saved files. Pointers into the first world end with it, so they are looked up again
// after each Boot.
class LevelOneUpgradesTest : public testing::Test {
protected:
    // Declared before the session so that it is destroyed after it: the session goes first, while
    // its data folder still exists.
    testing_support::TempDataFolder folder{"barkeep-level-upgrades"};
    std::unique_ptr<app::GameSession> session;

    void Boot() {
        ASSERT_FALSE(folder.Path().empty());
        // The assignment builds the new session before it destroys an old one, so Finish has to
        // come first or two sessions would overlap on one folder.
        session = std::make_unique<app::GameSession>(session_test::HeadlessOptions(folder.Path(), false));
        std::ostringstream err;
        ASSERT_EQ(session->Start(err), 0) << err.str();
        // The level comes up over several frames; the player's carrier appearing is the sign that
        // it is there.
        for (int i = 0; i < 600 && !Carrier(); ++i) Play(kFrameStep);
        ASSERT_NE(Carrier(), nullptr);
    }
    void Play(float seconds) {
        // Rounds to the nearest whole frame, so Play(kFrameStep) gives int(1.5) = 1; the lower
        // bound of 1 keeps a very short time from playing no frame.
        session->World().StepFrames(std::max(1, static_cast<int>(seconds / kFrameStep + 0.5f)), kFrameStep);
    }
    std::string Finish() {
        std::ostringstream out;
        session->Finish(out);
        // Destroying the session here frees the folder for the next Boot; the summary already sits
        // in the local stream.
        session.reset();
        return out.str();
    }
    template <class T>
    T* Find(const std::string& objectName = {}) {
        // An empty name takes the first component found; no match gives null, which callers test
        // for.
        std::vector<T*> found;
        session->World().FindAll(found);
        for (T* item : found)
            if (objectName.empty() || item->GetObject().Name() == objectName) return item;
        return nullptr;
    }
    // Checks the session first, so it can be asked before Boot or after Finish and answers null.
    barkeep::ResourceCarrierPlayer* Carrier() { return session ? Find<barkeep::ResourceCarrierPlayer>() : nullptr; }
    // The upgrade a pad of the stand sells (the stand is still locked: its pads are found anyway).
    barkeep::BaseStatUpgradeData* PadUpgrade(const std::string& pad) {
        barkeep::UpgradeStandPad* found = Find<barkeep::UpgradeStandPad>(pad);
        return found ? found->Upgrade() : nullptr;
    }
    float WalkingSpeed() {
        barkeep::Unit* unit = Find<barkeep::Unit>("Player");
        barkeep::UnitStat<float>* stat = unit ? unit->GetStat<float>(barkeep::UnitStatType::MoveSpeed) : nullptr;
        // The -1 matches no expected speed, so a missing unit or stat fails the comparison instead
        // of crashing.
        return stat ? stat->Value() : -1.0f;
    }
    float MachineSeconds() {
        for (barkeep::FloatReferenceHolder* holder : All<barkeep::FloatReferenceHolder>())
            if (holder->GetObject().Name() == "Beer Machine") return holder->FloatReference().Value();
        return -1.0f;
    }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        session->World().FindAll(found);
        return found;
    }
};

TEST_F(LevelOneUpgradesTest, UpgradesChangeTheTrayAndTheWalkAtOnceAndSurviveARestart) {
    Boot();
    barkeep::BaseStatUpgradeData* tray = PadUpgrade("Tray Pad");
    barkeep::BaseStatUpgradeData* speed = PadUpgrade("Speed Pad");
    ASSERT_NE(tray, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(Carrier()->Capacity(), 5);
    EXPECT_FLOAT_EQ(WalkingSpeed(), 4.0f);

    // Mid-session: the carrier's capacity and the walking speed follow in the same frame.
    tray->UpgradeFree();
    // No frame is played between the upgrade and this read, so a capacity refreshed on the next
    // update would fail here.
    EXPECT_EQ(Carrier()->Capacity(), 7);
    speed->UpgradeFree();
    speed->UpgradeFree();
    EXPECT_FLOAT_EQ(WalkingSpeed(), 5.0f);
    Play(1.0f);
    const std::string summary = Finish();
    EXPECT_NE(summary.find("log: 0 warnings, 0 errors"), std::string::npos) << summary;
    std::string saved;
    ASSERT_TRUE(engine::platform::File::ReadAllText(folder.Path() + "/shared.json", saved));
    // The file holds upgrade counts, not the resulting stats: one tray step and two speed steps.
    // The match includes the space after the colon, so it also depends on how the JSON is written.
    EXPECT_NE(saved.find("\"tray_capacity\": 1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"walking_speed\": 2"), std::string::npos) << saved;

    Boot();
    EXPECT_EQ(Carrier()->Capacity(), 7);
    EXPECT_FLOAT_EQ(WalkingSpeed(), 5.0f);
    EXPECT_EQ(PadUpgrade("Speed Pad")->CurrentUpgradeIndex(), 2);
    Finish();
}

// The text of the sign line `line` ("Level", "Price") of a pad.
std::string SignText(engine::World& world, const std::string& pad, const std::string& line) {
    std::vector<engine::ui::Text*> texts;
    world.FindAll(texts);
    for (const engine::ui::Text* text : texts) {
        // The text's parent is the display and the display's parent is the pad, so the pad's name
        // is two levels up.
        const engine::Transform* display = text->GetTransform().Parent();
        const engine::Transform* owner = display ? display->Parent() : nullptr;
        if (text->GetObject().Name() == line && owner && owner->Owner().Name() == pad) return text->GetText();
    }
    return "?";
}

TEST_F(LevelOneUpgradesTest, BoughtStandShowsEachPadsLevelAndNextPrice) {
    Boot();
    barkeep::UnlockableManager::UnlockObject("upgrades");
    Play(0.5f);
    engine::World& world = session->World();
    EXPECT_EQ(SignText(world, "Tray Pad", "Level"), "Tray 1/4");
    EXPECT_EQ(SignText(world, "Tray Pad", "Price"), "70");
    EXPECT_EQ(SignText(world, "Speed Pad", "Price"), "80");
    // The label counts from one while the index counts from zero: no upgrade reads 1/4, and three
    // upgrades read 4/4, where no next price is left.
    PadUpgrade("Tray Pad")->UpgradeFree();
    PadUpgrade("Tray Pad")->UpgradeFree();
    PadUpgrade("Tray Pad")->UpgradeFree();
    EXPECT_EQ(SignText(world, "Tray Pad", "Level"), "Tray 4/4");
    EXPECT_EQ(SignText(world, "Tray Pad", "Price"), "MAX");
    Finish();
}

TEST_F(LevelOneUpgradesTest, TheBeerMachineStagesSpeedItUpAndAPaidStageIsKept) {
    Boot();
    auto* machine = Find<barkeep::BasicUpgradableObject>("Beer Machine");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 0);
    EXPECT_FLOAT_EQ(MachineSeconds(), 1.5f);
    machine->Upgrade();  // as the stage's zone completing does
    Play(0.5f);
    EXPECT_FLOAT_EQ(MachineSeconds(), 1.1f);
    Finish();

    Boot();
    // The old pointer belonged to the finished session's world.
    machine = Find<barkeep::BasicUpgradableObject>("Beer Machine");
    EXPECT_EQ(machine->CurrentUpgradeIndex(), 1);
    EXPECT_FLOAT_EQ(MachineSeconds(), 1.1f);
    // Continues from the restored stage 1, so the time goes from 1.1 to 0.8; a lost save would
    // give 1.1 again.
    machine->Upgrade();
    Play(0.5f);
    EXPECT_FLOAT_EQ(MachineSeconds(), 0.8f);
    Finish();
}

}  // namespace
