#pragma once
// The balance report as one self-contained HTML page (inline styles and SVG plots, nothing
// fetched): for each level played, its design goals met or missed, a summary per seed, money over
// time, the timeline of unlocks, the time between purchases, customers lost per minute, and each
// seed's per-minute records and the game's own summary. The same records give the same page.

#include <string>
#include <vector>

#include "SeedRecord.h"
#include "game/bar/stats/BalanceGoals.h"

namespace balance {

struct LevelReport {
    barkeep::LevelBalanceGoals goals;
    double seconds = 0.0;              // game seconds each seed played
    std::vector<SeedRecord> records;   // one per seed, failed ones included
};

std::string RenderHtml(const std::vector<LevelReport>& levels);

}  // namespace balance
