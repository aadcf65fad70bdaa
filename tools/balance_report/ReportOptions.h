#pragma once
// The balance report's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace balance {

struct ReportOptions {
    int seeds = 8;                       // --seeds N: seeds first-seed .. first-seed + N - 1
    std::uint32_t firstSeed = 1;         // --first-seed S
    std::optional<double> seconds;       // --seconds T: game seconds per seed (else each level's own)
    int jobs = 0;                        // --jobs J: processes at once; 0: one per core, at most one per seed
    std::string out = "balance_report.html";          // --out FILE
    std::string goals = "balance/BalanceGoals.json";  // --goals FILE, inside the content folder
    std::string contentRoot;             // --content DIR; empty: as the game finds it
    bool help = false;
};

struct ReportArguments {
    ReportOptions options;
    std::string error;  // empty when the arguments were fine
};

ReportArguments ParseReportArguments(const std::vector<std::string>& args);
std::string ReportUsage();

}  // namespace balance
