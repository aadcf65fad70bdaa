/*
 * Runs the whole balance report: LoadGoals reads and checks the goals, then RunReport plays the
 * levels one after another, with the seeds of a level spread over parallel jobs. A level's goals
 * table is printed as soon as its seeds are done, and its records are kept for the page, which is
 * written after the last level. Problems with the goals stop the run before a seed is played,
 * while a failed seed is reported and the rest go on.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <thread>

#include "GoalCheck.h"
#include "HtmlReport.h"
#include "Measures.h"
#include "SeedPool.h"
#include "engine/core/Log.h"
#include "engine/serialize/AssetDatabase.h"

namespace balance {
namespace {

// Bounds that make no sense, each as "<file>: <json path>: <reason>".
void CheckBounds(const std::string& file, const std::vector<barkeep::LevelBalanceGoals>& levels,
                 std::vector<std::string>& problems) {
    // The whole list is checked and the problems are gathered instead of stopping at the first, so
    // one load shows them all. When a level is repeated, its second and later entries are the ones
    // reported.
    std::set<int> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
        const barkeep::LevelBalanceGoals& g = levels[i];
        const std::string at = file + ": /fields/_levels/" + std::to_string(i);
        auto problem = [&](const char* field, const std::string& why) { problems.push_back(at + "/" + field + ": " + why); };
        if (g.Level < 1) problem("Level", "a level number starts at 1");
        if (!seen.insert(g.Level).second) problem("Level", "level " + std::to_string(g.Level) + " is listed twice");
        // The comparisons are written as negations because NaN fails every ordering test: !(NaN >
        // 0) is true and reports it, where NaN <= 0 would let it pass.
        if (!(g.PlaySeconds > 0.0f) || g.PlaySeconds > 24.0f * 3600.0f)
            problem("PlaySeconds", "must be above 0 and at most a day of game time");
        for (auto [name, v] : {std::pair{"FirstDrinkWithinSeconds", g.FirstDrinkWithinSeconds},
                               {"FirstPurchaseWithinSeconds", g.FirstPurchaseWithinSeconds},
                               {"PurchaseGapMinSeconds", g.PurchaseGapMinSeconds},
                               {"AllBoughtMinSeconds", g.AllBoughtMinSeconds},
                               {"LongestStretchWithoutPurchaseSeconds", g.LongestStretchWithoutPurchaseSeconds}})
            if (!(v >= 0.0f)) problem(name, "a time cannot be negative");
        if (!(g.PurchaseGapMaxSeconds >= g.PurchaseGapMinSeconds))
            problem("PurchaseGapMaxSeconds", "is below PurchaseGapMinSeconds");
        if (!(g.AllBoughtMaxSeconds >= g.AllBoughtMinSeconds)) problem("AllBoughtMaxSeconds", "is below AllBoughtMinSeconds");
        if (!(g.LostCustomersBelowShare > 0.0f && g.LostCustomersBelowShare <= 1.0f))
            problem("LostCustomersBelowShare", "a share is above 0 and at most 1");
    }
}

// Writes the page, making its folder first.
bool WritePage(const std::string& path, const std::string& html, std::string& error) {
    // With `ec`, a folder that cannot be made does not throw; it shows up as a failed stream
    // below. A bare file name such as "page.html" has no parent and skips this step.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << html;
    // Closing first pushes out the buffered text, so the test after it also catches a write that
    // fails late, such as on a full disk.
    file.close();
    if (!file) error = "cannot write the page to '" + path + "'";
    return static_cast<bool>(file);
}

// Only seeds that ran are measured, so with one failure among five the first line says 4 of 5 and
// the goals below count misses out of 4.
void PrintGoals(std::ostream& out, const LevelReport& level) {
    std::vector<SeedMeasures> measures;
    for (const SeedRecord& r : level.records)
        if (r.Ok()) measures.push_back(Measure(r));
    out << "level " << level.goals.Level << ": " << measures.size() << " of " << level.records.size()
        << " seeds played " << FormatTime(level.seconds) << "\n";
    for (const GoalRow& row : CheckGoals(level.goals, measures)) {
        const std::string median =
            row.median ? (row.unit == GoalUnit::Share ? FormatShare(row.median) : FormatTime(row.median)) : "never";
        out << "  " << (row.met ? "met    " : "MISSED ") << row.goal << " (" << row.target << "): median " << median
            << ", " << row.seedsMissed << " of " << measures.size() << " seeds miss it; " << row.verdict << "\n";
    }
}

}  // namespace

std::string ContentRootOf(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("BARKEEP_CONTENT_DIR"); env && *env) return env;
    return BARKEEP_CONTENT_DIR;
}

bool LoadGoals(const std::string& contentRoot, const std::string& path, std::vector<barkeep::LevelBalanceGoals>& levels,
               std::string& error) {
    engine::AssetDatabase assets(contentRoot);
    engine::LoadReport report;
    // The problems are given back in `error`; keep the log's own copies of them off stderr.
    const engine::LogLevel shown = engine::Log::Stderr().Minimum();
    // One step above Error mutes errors as well. The old level goes back right after the load, so
    // later messages show as before.
    engine::Log::Stderr().SetMinimum(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
    const auto* goals = assets.Load<barkeep::BalanceGoals>(path, &report);
    engine::Log::Stderr().SetMinimum(shown);
    std::vector<std::string> problems;
    for (const engine::LoadIssue& issue : report.Issues()) problems.push_back(issue.Text());
    // A null result with no reported issue must still count as a problem, or the code would go on
    // to read the levels through a null pointer.
    if (!goals && problems.empty()) problems.push_back(path + ": /: not a BalanceGoals file");
    if (goals) {
        if (goals->Levels().empty()) problems.push_back(path + ": /fields/_levels: lists no level");
        CheckBounds(path, goals->Levels(), problems);
    }
    // One issue is enough to reject the file, even when an object was loaded, and `levels` is left
    // untouched then.
    if (!problems.empty()) {
        error = "the design goals '" + path + "' under '" + contentRoot + "' have " + std::to_string(problems.size()) +
                " problem" + (problems.size() == 1 ? "" : "s") + ":\n";
        for (const std::string& p : problems) error += "  " + p + "\n";
        return false;
    }
    levels = goals->Levels();
    return true;
}

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
    const std::string root = ContentRootOf(options.contentRoot);
    std::vector<barkeep::LevelBalanceGoals> goals;
    std::string error;
    if (!LoadGoals(root, options.goals, goals, error)) {
        err << "balance_report: " << error;
        return 2;
    }
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1. Without
    // a given job count, 3 seeds on 8 cores run as 3 jobs and 20 seeds as 8.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = options.jobs > 0 ? options.jobs : std::min(options.seeds, cores);
    std::vector<LevelReport> levels;
    bool allRan = true;
    for (const barkeep::LevelBalanceGoals& level : goals) {
        LevelReport report;
        report.goals = level;
        report.seconds = options.seconds.value_or(level.PlaySeconds);
        std::vector<SeedRunOptions> runs;
        // Every level uses the same seeds: from a first seed of 10, three seeds are 10, 11 and 12.
        for (int i = 0; i < options.seeds; ++i)
            runs.push_back({options.firstSeed + static_cast<std::uint32_t>(i), level.Level, report.seconds, root});
        report.records = PlaySeeds(runs, jobs);
        for (const SeedRecord& r : report.records) {
            if (r.Ok()) continue;
            allRan = false;
            err << "balance_report: level " << level.Level << ", seed " << r.seed << ": " << r.failure << "\n";
        }
        PrintGoals(out, report);
        levels.push_back(std::move(report));
    }
    if (!WritePage(options.out, RenderHtml(levels), error)) {
        err << "balance_report: " << error << "\n";
        return 1;
    }
    out << std::filesystem::absolute(options.out).lexically_normal().string() << "\n";
    return allRan ? 0 : 1;
}

}  // namespace balance
