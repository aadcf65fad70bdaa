/*
 * Records quest claims and level changes with their game time and puts them into one line of text.
 * The constructor's two subscriptions append to quests_ and levels_, the destructor ends them, and
 * Summary formats both lists through List and Clock.
 */
#include "game/bar/stats/ProgressTally.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/framework/progression/XPManager.h"
#include "game/framework/quests/QuestSystem.h"

namespace barkeep {

namespace {
// Rounds first and then splits: 125.6 becomes 126, which gives "2:06".
std::string Clock(double seconds) {
    const long whole = std::lround(seconds);
    return std::to_string(whole / 60) + (whole % 60 < 10 ? ":0" : ":") + std::to_string(whole % 60);
}
std::string List(const std::vector<ProgressStep>& steps) {
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i) text += (i ? ", " : "") + steps[i].id + " at " + Clock(steps[i].gameTime);
    return text;
}
}  // namespace

ProgressTally::ProgressTally() {
    claimed_ = QuestSystem::OnQuestClaim().Subscribe([this](const QuestStatusEventArgs& args) {
        // A claim that comes without a Quest is still counted, under the id "?".
        quests_.push_back({args.Quest ? args.QuestId() : std::string("?"), engine::Time::GameTime()});
    });
    // The event carries no level, so the handler asks XPManager for the level at the moment it
    // fires.
    level_ = XPManager::LevelChanged().Subscribe(
        [this] { levels_.push_back({std::to_string(XPManager::CurrentLevel()), engine::Time::GameTime()}); });
}

ProgressTally::~ProgressTally() {
    QuestSystem::OnQuestClaim().Unsubscribe(claimed_);
    XPManager::LevelChanged().Unsubscribe(level_);
}

std::string ProgressTally::Summary() const {
    std::string text = "quests: " + std::to_string(quests_.size()) + " claimed";
    if (!quests_.empty()) text += " (" + List(quests_) + ")";
    // Read live rather than from levels_, so the level is right even when no change was recorded.
    text += "; player level " + std::to_string(XPManager::CurrentLevel());
    if (!levels_.empty()) text += " (" + List(levels_) + ")";
    return text;
}

}  // namespace barkeep
