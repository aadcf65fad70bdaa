// Level 1's quest chain in whole game sessions: a player who buys only what the quest pointer
// marks reaches the end of the chain, and the chain position survives a restart.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "game/bar/autoplay/AutoplayQuests.h"
#include "game/bar/stats/BarTally.h"
#include "game/bar/stats/ProgressTally.h"
#include "engine/render/Camera.h"
#include "game/framework/attention/AttentionPointer.h"
#include "game/framework/attention/MainCamera.h"
#include "game/framework/progression/XPManager.h"
#include "game/framework/quests/QuestSystem.h"
#include "game/framework/quests/kinds/FrameworkQuests.h"
#include "game/framework/ui/progression/UI_QuestDisplay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>
#include "support/TempDataFolder.h"

namespace {

using session_test::kFrameStep;

class QuestChainSessionTest : public testing::Test {
protected:
    testing_support::TempDataFolder folder{"barkeep-quests"};
    std::unique_ptr<app::GameSession> session;

    void TearDown() override {
        session.reset();
        barkeep::AutoplayQuests::SetPayOnlyQuestTarget(false);
    }
    void Boot() {
        ASSERT_FALSE(folder.Path().empty());
        session = std::make_unique<app::GameSession>(session_test::HeadlessOptions(folder.Path(), true));
        std::ostringstream err;
        ASSERT_EQ(session->Start(err), 0) << err.str();
    }
    // `step` 1/30 s plays the long run at half the frames (the game runs at 30 too).
    void Play(float seconds, float step = kFrameStep) {
        session->World().StepFrames(static_cast<int>(seconds / step + 0.5f), step);
    }
};

TEST_F(QuestChainSessionTest, APlayerWhoBuysOnlyWhatThePointerMarksReachesTheEndOfTheChain) {
    barkeep::AutoplayQuests::SetPayOnlyQuestTarget(true);
    Boot();
    Play(5.0f);
    barkeep::QuestSystem* system = barkeep::QuestSystem::Instance();
    ASSERT_NE(system, nullptr);
    // The unlocks the chain asks for, in its order.
    std::vector<std::string> asked;
    for (const auto& quest : system->Quests())
        if (const auto* unlock = dynamic_cast<const barkeep::Quest_UnlockObject*>(quest.get()))
            asked.push_back(unlock->UnlockableId());
    ASSERT_GE(asked.size(), 10u);

    bool pointed = false;
    for (int minute = 0; minute < 45 && !system->IsFinished(); ++minute) {
        for (int i = 0; i < 4; ++i) {
            Play(15.0f, 1.0f / 30.0f);
            pointed = pointed || static_cast<bool>(barkeep::AttentionPointer::CurrentTarget());
        }
    }
    EXPECT_TRUE(pointed);
    ASSERT_TRUE(system->IsFinished()) << session->Progress()->Summary();
    std::ostringstream out;
    session->Finish(out);
    EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    std::vector<std::string> bought;
    for (const auto& purchase : session->Tally()->Purchases()) bought.push_back(purchase.id);
    EXPECT_EQ(bought, asked) << "bought in the chain's order, nothing else";
    EXPECT_EQ(session->Progress()->QuestsClaimed().size(), system->Quests().size());
    EXPECT_GE(barkeep::XPManager::CurrentLevel(), 5);
    EXPECT_EQ(session->Progress()->LevelsReached().size(), static_cast<size_t>(barkeep::XPManager::CurrentLevel() - 1));
}

TEST_F(QuestChainSessionTest, TheChainPositionAndTheLevelSurviveARestart) {
    Boot();
    Play(120.0f);
    const int index = barkeep::QuestSystem::Instance()->CurrentQuestIndex();
    const int level = barkeep::XPManager::CurrentLevel();
    ASSERT_GE(index, 5) << session->Progress()->Summary();
    ASSERT_GE(level, 2);
    std::ostringstream out;
    session->Finish(out);
    EXPECT_NE(out.str().find("log: 0 warnings, 0 errors"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("quests: "), std::string::npos) << out.str();
    session.reset();

    Boot();
    Play(1.0f);
    ASSERT_NE(barkeep::QuestSystem::Instance(), nullptr);
    const engine::SceneObject* cameraObject = session->World().FindObjectByName("Main Camera");
    ASSERT_NE(cameraObject, nullptr);
    EXPECT_EQ(barkeep::MainCamera::Camera(), cameraObject->GetComponent<engine::render::Camera>())
        << "the level's rendering camera is the process-wide main camera";
    EXPECT_GE(barkeep::QuestSystem::Instance()->CurrentQuestIndex(), index - 1)
        << "the position is saved at claims; the last claim before the stop may still be in memory only";
    EXPECT_EQ(barkeep::XPManager::CurrentLevel(), level);
    EXPECT_TRUE(session->Progress()->LevelsReached().empty()) << "a saved level is no level change";
    // The display shows the quest the restarted chain began.
    std::vector<barkeep::UI_QuestDisplay*> displays;
    session->World().FindAll(displays);
    ASSERT_EQ(displays.size(), 1u);
    Play(1.0f);
    const barkeep::QuestBase* current = barkeep::QuestSystem::CurrentQuest();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(displays[0]->QuestIndex(), barkeep::QuestSystem::Instance()->CurrentQuestIndex());
    std::vector<engine::ui::Text*> texts;
    session->World().FindAll(texts);
    bool shown = false;
    for (const engine::ui::Text* text : texts) shown = shown || text->GetText() == current->QuestText;
    EXPECT_TRUE(shown) << current->QuestText;
}

// The panel slides down when a quest can be claimed and back afterwards; it must come back to
// where the HUD template places it (under the wallet), also before its first slide.
TEST_F(QuestChainSessionTest, TheQuestPanelRestsWhereTheHudPlacesIt) {
    std::ifstream file(BARKEEP_SOURCE_DIR "/content/ui/QuestDisplay.template.json");
    const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    glm::vec2 authored(0.0f);
    bool found = false;
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& object) {
        if (object.value("name", "") == "Quest")
            for (const auto& c : object.value("components", nlohmann::json::array()))
                if (c.value("class", "") == "RectTransform") {
                    const auto& p = c.at("fields").at("_anchoredPosition");
                    authored = {p.at(0).get<float>(), p.at(1).get<float>()};
                    found = true;
                }
        for (const auto& child : object.value("children", nlohmann::json::array())) find(child);
    };
    for (const auto& object : doc.at("objects")) find(object);
    ASSERT_TRUE(found);
    ASSERT_NE(authored, glm::vec2(0.0f));

    Boot();
    Play(3.0f);
    std::vector<barkeep::UI_QuestDisplay*> displays;
    session->World().FindAll(displays);
    ASSERT_EQ(displays.size(), 1u);
    const engine::SceneObject* panel = session->World().FindObjectByName("Quest");
    ASSERT_NE(panel, nullptr);
    const auto* rect = panel->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    auto expectAtRest = [&] {
        const glm::vec2 at = rect->AnchoredPosition();
        EXPECT_NEAR(at.x, authored.x, 0.5f);
        EXPECT_NEAR(at.y, authored.y, 0.5f);
    };
    ASSERT_TRUE(session->Progress()->QuestsClaimed().empty()) << "before the first claim";
    expectAtRest();
    // After a claim, once the next quest shows and is not claimable yet.
    for (int i = 0; i < 600 && session->Progress()->QuestsClaimed().size() < 2; ++i) Play(0.1f);
    ASSERT_GE(session->Progress()->QuestsClaimed().size(), 2u);
    for (int i = 0; i < 100 && displays[0]->IsClaimable(); ++i) Play(0.1f);
    ASSERT_FALSE(displays[0]->IsClaimable());
    Play(0.5f);
    expectAtRest();
}

// Saves written before the tray-upgrade quest joined the chain hold only the index of the old
// chain; each must resume at the quest after the one it had claimed last.
TEST_F(QuestChainSessionTest, SavesOfTheChainBeforeTheUpgradeQuestResumeWhereTheyStood) {
    struct Case {
        int oldIndex;
        const char* current;  // the quest id expected current; empty: the chain is finished
    };
    const std::vector<Case> cases = {
        {5, "buy_dishwasher"},    // before the insertion: unchanged
        {12, "upgrade_tray"},     // the upgrade stand just bought: the new lesson comes next
        {13, "buy_assistant_2"},  // toilets claimed: the quest after the toilets in today's chain
        {18, ""},                 // the old chain finished: still finished
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldIndex);
        {
            std::ofstream file(folder.Path() + "/level_1.json");
            file << R"({"questSystemSaveData": {"CurrentQuestIndex": )" << c.oldIndex << "}}";
        }
        Boot();
        Play(2.0f);
        const barkeep::QuestBase* current = barkeep::QuestSystem::CurrentQuest();
        if (*c.current) {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->QuestId, c.current);
        } else {
            EXPECT_EQ(current, nullptr);
            EXPECT_TRUE(barkeep::QuestSystem::Instance()->IsFinished());
        }
        session.reset();
    }
}

}  // namespace
