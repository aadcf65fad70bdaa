#pragma once
// Counts the player's progression while it is recording: quests claimed and player levels
// reached, each with its game time. Headless runs print it; the end-to-end tests check it.

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace barkeep {

struct ProgressStep {
    std::string id;  // the quest id, or the level number
    double gameTime = 0.0;
};

class ProgressTally {
public:
    ProgressTally();
    ~ProgressTally();
    ProgressTally(const ProgressTally&) = delete;
    ProgressTally& operator=(const ProgressTally&) = delete;

    const std::vector<ProgressStep>& QuestsClaimed() const { return quests_; }
    const std::vector<ProgressStep>& LevelsReached() const { return levels_; }
    // One summary line: "quests: N claimed (id at m:ss, ...); player level L (2 at m:ss, ...)".
    std::string Summary() const;

private:
    std::vector<ProgressStep> quests_;
    std::vector<ProgressStep> levels_;
    engine::EventToken claimed_, level_;
};

}  // namespace barkeep
