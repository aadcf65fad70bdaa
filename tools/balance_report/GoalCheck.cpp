/*
 * Turns the measures of a level's seeds into one row per design goal. CheckGoals lists the goals,
 * each with its bounds and a small function that picks its value; Row collects the values, takes
 * the median and counts the seeds that miss, and Verdict puts the distance to the bounds into
 * words. A value that never happened goes into the median as infinity, and an infinite median
 * leaves the row's median empty. The format functions also serve the console table and the page.
 */
#include "GoalCheck.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace balance {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// A goal's bounds: [low, high], `strict` making the high bound exclusive.
struct Bounds {
    // Both ends are open by default. A goal with only an upper bound leaves `low` infinite, and
    // Verdict tells a limit from a range by that.
    double low = -kNever;
    double high = kNever;
    bool strict = false;
    bool Holds(double v) const { return v >= low && (strict ? v < high : v <= high); }
};

// The amount between two values in the goal's unit: m:ss, or percentage points for shares.
std::string Amount(GoalUnit unit, double amount) {
    if (unit == GoalUnit::Seconds) return FormatTime(amount);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f points", amount * 100.0);
    return text;
}

// The never case comes first, as no useful distance can be taken from infinity. With a limit of
// 60, a median of 50 gives "met (0:10 to spare)" and 75 gives "missed by 0:15"; with a range of 30
// to 90, 20 gives "missed: 0:10 under the range".
std::string Verdict(GoalUnit unit, const Bounds& b, double median, const std::string& never) {
    if (std::isinf(median)) return "missed: " + never;
    const bool ranged = !std::isinf(b.low);
    if (b.Holds(median)) {
        if (ranged) return "met";
        return "met (" + Amount(unit, b.high - median) + " to spare)";
    }
    if (median < b.low) return "missed: " + Amount(unit, b.low - median) + " under the range";
    if (ranged) return "missed: " + Amount(unit, median - b.high) + " over the range";
    return "missed by " + Amount(unit, median - b.high);
}

GoalRow Row(std::string goal, std::string target, GoalUnit unit, Bounds bounds, const std::string& never,
            const std::vector<SeedMeasures>& seeds, std::function<std::optional<double>(const SeedMeasures&)> pick) {
    GoalRow row;
    row.goal = std::move(goal);
    row.target = std::move(target);
    row.unit = unit;
    std::vector<double> values;
    for (const SeedMeasures& s : seeds) {
        const std::optional<double> v = pick(s);
        row.perSeed.push_back(v);
        // Infinity sorts after every real value, so a missing one pulls the median towards a miss.
        // For a limit of 20, seeds at 12, 18 and never have the median 18: the goal is met though
        // one seed missed it.
        values.push_back(v.value_or(kNever));
        if (!v || !bounds.Holds(*v)) ++row.seedsMissed;
    }
    const double median = Median(values);
    if (!std::isnan(median) && !std::isinf(median)) row.median = median;
    row.met = !seeds.empty() && !std::isinf(median) && bounds.Holds(median);
    row.verdict = seeds.empty() ? "missed: no seed finished" : Verdict(unit, bounds, median, never);
    return row;
}

}  // namespace

std::string FormatTime(std::optional<double> seconds) {
    if (!seconds || !std::isfinite(*seconds)) return "-";
    // Rounding comes before the split, so 59.6 becomes 1:00 and not 0:60. The sign is taken off
    // first because / and % would leave it in both parts: -75 prints as -1:15.
    const long total = std::lround(*seconds);
    const long s = total < 0 ? -total : total;
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld:%02ld", total < 0 ? "-" : "", s / 60, s % 60);
    return text;
}

std::string FormatShare(std::optional<double> share) {
    if (!share || !std::isfinite(*share)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", *share * 100.0);
    return text;
}

std::vector<GoalRow> CheckGoals(const barkeep::LevelBalanceGoals& g, const std::vector<SeedMeasures>& seeds) {
    using U = GoalUnit;
    std::vector<GoalRow> rows;
    rows.push_back(Row("first drink served", "within " + FormatTime(g.FirstDrinkWithinSeconds), U::Seconds,
                       {.high = g.FirstDrinkWithinSeconds}, "no drink was served", seeds,
                       [](const SeedMeasures& s) { return s.firstDrink; }));
    rows.push_back(Row("first purchase", "within " + FormatTime(g.FirstPurchaseWithinSeconds), U::Seconds,
                       {.high = g.FirstPurchaseWithinSeconds}, "nothing was bought", seeds,
                       [](const SeedMeasures& s) { return s.firstPurchase; }));
    rows.push_back(Row("median time between purchases",
                       FormatTime(g.PurchaseGapMinSeconds) + " to " + FormatTime(g.PurchaseGapMaxSeconds), U::Seconds,
                       {.low = g.PurchaseGapMinSeconds, .high = g.PurchaseGapMaxSeconds},
                       "fewer than two purchases", seeds, [](const SeedMeasures& s) { return s.medianPurchaseGap; }));
    rows.push_back(Row("every zone of the level bought",
                       FormatTime(g.AllBoughtMinSeconds) + " to " + FormatTime(g.AllBoughtMaxSeconds), U::Seconds,
                       {.low = g.AllBoughtMinSeconds, .high = g.AllBoughtMaxSeconds},
                       "not every zone was bought in the time played", seeds,
                       [](const SeedMeasures& s) { return s.allBought; }));
    rows.push_back(Row("longest stretch without a purchase",
                       "at most " + FormatTime(g.LongestStretchWithoutPurchaseSeconds), U::Seconds,
                       {.high = g.LongestStretchWithoutPurchaseSeconds}, "nothing was measured", seeds,
                       [](const SeedMeasures& s) { return s.longestStretch; }));
    // The one strict bound: a share exactly at the limit misses, as "under" says.
    rows.push_back(Row("customers lost (angry or unserved)", "under " + FormatShare(g.LostCustomersBelowShare),
                       U::Share, {.high = g.LostCustomersBelowShare, .strict = true}, "nothing was measured", seeds,
                       [](const SeedMeasures& s) { return s.lostShare; }));
    return rows;
}

}  // namespace balance
