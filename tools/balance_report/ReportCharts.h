#pragma once
// The balance report's plots of one level, each an inline SVG chart over the seeds that ran:
// lines are medians, shaded bands go from the lowest to the highest seed.

#include <string>
#include <vector>

#include "Measures.h"
#include "SeedRecord.h"
#include "game/bar/stats/BalanceGoals.h"

namespace balance {

// Money earned, paid and in the wallet over game time.
std::string MoneyChart(const std::vector<const SeedRecord*>& records);
// When each unlock was bought: a dot per seed and the median, in the order of the medians.
std::string UnlockChart(const std::vector<const SeedRecord*>& records);
// The time before each purchase (the first: from the start), with the goals as guide lines.
std::string PurchaseGapChart(const std::vector<SeedMeasures>& measures, const barkeep::LevelBalanceGoals& goals);
// Customers served and lost (angry or unserved) in each game minute.
std::string CustomersChart(const std::vector<const SeedRecord*>& records);

}  // namespace balance
