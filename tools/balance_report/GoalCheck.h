#pragma once
// Judges a level's runs against its design goals. Each goal is judged on the median over seeds
// (a seed where the measured thing never happened counts as the worst value); the row also says
// how many seeds missed it and by how much the median meets or misses it.

#include <optional>
#include <string>
#include <vector>

#include "Measures.h"
#include "game/bar/stats/BalanceGoals.h"

namespace balance {

enum class GoalUnit { Seconds, Share };

struct GoalRow {
    std::string goal;                           // what is measured
    std::string target;                         // the goal as text: "within 0:20"
    GoalUnit unit = GoalUnit::Seconds;
    std::vector<std::optional<double>> perSeed; // the measure of each seed; empty: never happened
    std::optional<double> median;               // empty: never happened in the median seed
    int seedsMissed = 0;
    bool met = false;
    std::string verdict;                        // "met (0:05 to spare)", "missed by 0:12", ...
};

std::vector<GoalRow> CheckGoals(const barkeep::LevelBalanceGoals& goals, const std::vector<SeedMeasures>& seeds);

// Game seconds as m:ss (rounded to the second); "-" for none.
std::string FormatTime(std::optional<double> seconds);
// A share as a percentage with one decimal: "12.5%"; "-" for none.
std::string FormatShare(std::optional<double> share);

}  // namespace balance
