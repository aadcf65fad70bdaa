#pragma once
// The balance report from start to end: reads the design goals, plays every level they list over
// the seeds (side by side in child processes), writes the HTML page and prints each level's goals
// table and the page's path.

#include <iosfwd>
#include <string>
#include <vector>

#include "ReportOptions.h"
#include "game/bar/stats/BalanceGoals.h"

namespace balance {

// The goals file at a content path: every level's goals, or nothing with `error` saying what is
// wrong (each problem with its file and JSON path: an unknown key, a wrong type, a bound that
// makes no sense, no level at all).
bool LoadGoals(const std::string& contentRoot, const std::string& path,
               std::vector<barkeep::LevelBalanceGoals>& levels, std::string& error);

// The content folder as the game finds it: `given`, else $BARKEEP_CONTENT_DIR, else the project's.
std::string ContentRootOf(const std::string& given);

// Returns the exit code: 0 when the page was written and every seed ran, 1 when a seed failed
// or the page could not be written (the page is still written when it can be), 2 for a goals
// file with problems.
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace balance
