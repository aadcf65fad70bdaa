/*
 * Reads the command line in one pass into a ReportOptions, leaving the defaults where an argument
 * is absent. Apart from the help flag, each name takes the argument after it as its value. The
 * first problem inside the loop ends the parse with a message in the error field, and the options
 * are meant for use only when that field is empty. The range of seeds is checked last, once both
 * of its numbers are known.
 */
#include "ReportOptions.h"

#include <charconv>
#include <cmath>

#include "CommandLine.h"

namespace balance {
namespace {

constexpr int kMaxSeeds = 1024;
constexpr int kMaxJobs = 256;

// The number must fill the whole text, so "12x" and " 12" fail, as does one too large for long
// long. A number outside low to high may still be left in out, so only the return value tells
// whether to use it.
bool ReadInt(const std::string& text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

bool ReadSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out > 0.0 && out <= app::kMaxSeconds;
}

}  // namespace

ReportArguments ParseReportArguments(const std::vector<std::string>& args) {
    ReportArguments result;
    ReportOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // Names are checked before a value is looked for, so an unknown last argument is reported
        // as unknown, not as lacking a value. It also means the final else below can only be
        // --content.
        if (a != "--seeds" && a != "--first-seed" && a != "--seconds" && a != "--jobs" && a != "--out" &&
            a != "--goals" && a != "--content") {
            result.error = "unknown argument '" + a + "'";
            return result;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            result.error = a + " needs a value";
            return result;
        }
        const std::string& v = args[++i];
        long long n = 0;
        if (a == "--seeds") {
            if (!ReadInt(v, 1, kMaxSeeds, n)) result.error = "--seeds must be a whole number from 1 to " + std::to_string(kMaxSeeds);
            o.seeds = static_cast<int>(n);
        } else if (a == "--first-seed") {
            if (!ReadInt(v, 0, 4294967295LL, n)) result.error = "--first-seed must be a whole number from 0 to 4294967295";
            o.firstSeed = static_cast<std::uint32_t>(n);
        } else if (a == "--jobs") {
            if (!ReadInt(v, 1, kMaxJobs, n)) result.error = "--jobs must be a whole number from 1 to " + std::to_string(kMaxJobs);
            o.jobs = static_cast<int>(n);
        } else if (a == "--seconds") {
            double s = 0.0;
            if (!ReadSeconds(v, s)) result.error = "--seconds must be a number of game seconds above 0";
            o.seconds = s;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--goals") {
            o.goals = v;
        } else {
            o.contentRoot = v;
        }
        if (!result.error.empty()) return result;
    }
    // Checked after the loop because the two options may come in either order. The sum is made in
    // 64 bits, as 32 would wrap round: from 4294967290, 6 seeds end exactly on the last seed and 7
    // go past it.
    if (static_cast<unsigned long long>(o.firstSeed) + static_cast<unsigned long long>(o.seeds) - 1 > 4294967295ULL)
        result.error = "--first-seed plus --seeds goes past the last seed 4294967295";
    return result;
}

std::string ReportUsage() {
    return "usage: balance_report [--seeds N] [--first-seed S] [--seconds T] [--jobs J] [--out FILE]\n"
           "                      [--goals FILE] [--content DIR] [--help]\n"
           "Plays each level of the design goals file (default balance/BalanceGoals.json in the content folder)\n"
           "from an empty save with the autoplay player, over N seeds (default 8, from seed 1) side by side,\n"
           "for T game seconds (default: the level's PlaySeconds), and writes one HTML page (default\n"
           "balance_report.html) judging the runs against the goals. Prints the goals table and the page's path.\n";
}

}  // namespace balance
