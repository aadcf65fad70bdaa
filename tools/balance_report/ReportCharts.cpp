/*
 * Builds the charts of one level from the records and measures of several seeds. Values are first
 * gathered across seeds, per sample or per purchase number, into a Spread, which AddSpread turns
 * into a band and a median line. The unlock chart goes its own way and places dots on one row per
 * id. Each chart function fills a Chart and hands it to RenderSvg, and nothing is kept between
 * calls.
 */
#include "ReportCharts.h"

#include <algorithm>
#include <limits>
#include <map>

#include "GoalCheck.h"
#include "MinuteColumns.h"
#include "SvgPlot.h"

namespace balance {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The median, lowest and highest value over seeds at each sample index.
struct Spread {
    // The four lists run in parallel, one entry per x. NaN in low, median and high marks an x
    // without values, so the lists stay the same length.
    std::vector<double> x, low, median, high;
};

template <class F>
Spread PerSample(const std::vector<const SeedRecord*>& records, F value) {
    Spread s;
    size_t samples = 0;
    // The longest record sets the number of samples, and shorter ones drop out of the later
    // spreads: with records of 10, 10 and 8 samples, the last two spreads cover two seeds.
    for (const SeedRecord* r : records) samples = std::max(samples, r->minutes.size());
    for (size_t i = 0; i < samples; ++i) {
        std::vector<double> values;
        double t = kNaN;
        for (const SeedRecord* r : records) {
            if (i >= r->minutes.size()) continue;
            // The x comes from the last record that has this sample, so the seeds are expected to
            // be sampled at the same game times.
            t = r->minutes[i].gameSeconds / 60.0;
            const std::optional<double> v = value(*r, i);
            if (v) values.push_back(*v);
        }
        s.x.push_back(t);
        // No seed had a value here, for example because the column has no reading. The branch must
        // come before min_element and max_element, whose result on an empty list may not be
        // dereferenced.
        if (values.empty()) {
            s.low.push_back(kNaN);
            s.median.push_back(kNaN);
            s.high.push_back(kNaN);
            continue;
        }
        s.low.push_back(*std::min_element(values.begin(), values.end()));
        s.high.push_back(*std::max_element(values.begin(), values.end()));
        s.median.push_back(Median(values));
    }
    return s;
}

// A column's value at sample `i`; none when the column is unknown or not built.
std::optional<double> At(const SeedRecord& r, size_t i, const std::string& key) {
    const int c = ColumnIndex(key);
    // The index is checked against each sample's own length, because a record read back from JSON
    // may hold fewer values than there are columns.
    if (c < 0 || i >= r.minutes.size() || static_cast<size_t>(c) >= r.minutes[i].values.size()) return std::nullopt;
    return r.minutes[i].values[static_cast<size_t>(c)];
}

// Both counts are needed: with one of them missing the sum would pass for a full count, so the
// result is empty instead.
std::optional<double> Lost(const SeedRecord& r, size_t i) {
    const auto angry = At(r, i, "angry"), unserved = At(r, i, "unserved");
    if (!angry || !unserved) return std::nullopt;
    return *angry + *unserved;
}

// The change of a value since the sample before (from zero at the first).
template <class F>
auto PerMinute(F value) {
    // Turns a running total into a change per sample: totals of 4, 9 and 9 give 4, 5 and 0. The
    // value function is copied into the lambda, which outlives this call. A missing value on
    // either side gives an empty result rather than a jump.
    return [value](const SeedRecord& r, size_t i) -> std::optional<double> {
        const auto now = value(r, i);
        if (!now) return std::nullopt;
        if (i == 0) return now;
        const auto before = value(r, i - 1);
        return before ? std::optional<double>(*now - *before) : std::nullopt;
    };
}

// The band goes in before its line and has no label, so the median line alone names the pair.
void AddSpread(Chart& chart, const Spread& s, const std::string& label, const std::string& color) {
    chart.series.push_back({Series::Kind::Band, "", color, s.x, s.low, s.high, 3.0, 0.18});
    chart.series.push_back({Series::Kind::Line, label, color, s.x, s.median, {}, 3.0, 1.0});
}

}  // namespace

std::string MoneyChart(const std::vector<const SeedRecord*>& ok) {
    Chart chart;
    chart.title = "Money over time (median, band: lowest to highest seed)";
    chart.xLabel = "game minutes";
    chart.yLabel = "money";
    AddSpread(chart, PerSample(ok, [](const SeedRecord& r, size_t i) { return At(r, i, "earned"); }), "earned",
              "#2ca02c");
    AddSpread(chart, PerSample(ok, [](const SeedRecord& r, size_t i) { return At(r, i, "paid"); }), "paid",
              "#ff7f0e");
    AddSpread(chart, PerSample(ok, [](const SeedRecord& r, size_t i) { return At(r, i, "wallet"); }), "wallet",
              "#1f77b4");
    return RenderSvg(chart);
}

std::string UnlockChart(const std::vector<const SeedRecord*>& ok) {
    // Ids in the order of their median purchase time over the seeds that bought them.
    std::map<std::string, std::vector<double>> times;
    for (const SeedRecord* r : ok)
        for (const TimedEvent& e : r->EventsOf("unlock")) times[e.id].push_back(e.gameSeconds / 60.0);
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [id, t] : times) order.emplace_back(Median(t), id);
    // Pairs compare by median and then by id, so unlocks with equal medians keep a fixed order and
    // the page stays repeatable.
    std::sort(order.begin(), order.end());
    Chart chart;
    chart.title = "Unlocks: when each was bought (small dots: seeds, large dot: median)";
    chart.xLabel = "game minutes";
    // The height grows by 22 for each row but never falls below 200: six unlocks would need 192
    // and get 200, ten get 280.
    chart.height = std::max(200, 60 + 22 * static_cast<int>(order.size()));
    Series seeds{Series::Kind::Points, "a seed", "#1f77b4", {}, {}, {}, 3.0, 0.45};
    Series medians{Series::Kind::Points, "median", "#d62728", {}, {}, {}, 5.0, 0.9};
    for (size_t i = 0; i < order.size(); ++i) {
        // The row's position in yCategories is the y value of its dots, so both must be filled in
        // the same order.
        chart.yCategories.push_back(order[i].second);
        for (double t : times[order[i].second]) {
            seeds.x.push_back(t);
            seeds.y.push_back(static_cast<double>(i));
        }
        medians.x.push_back(order[i].first);
        medians.y.push_back(static_cast<double>(i));
    }
    chart.series = {seeds, medians};
    // A level with nothing bought still shows its axes.
    if (order.empty()) chart.yCategories.push_back("nothing bought");
    return RenderSvg(chart);
}

std::string PurchaseGapChart(const std::vector<SeedMeasures>& measures, const barkeep::LevelBalanceGoals& goals) {
    size_t purchases = 0;
    // The seed with the most purchases sets the length, so each purchase number below has at least
    // one gap and the minimum and maximum are never taken of an empty list.
    for (const SeedMeasures& m : measures) purchases = std::max(purchases, m.purchaseGaps.size());
    Spread s;
    // Seeds are compared by purchase number, whatever each of them bought: the third gap of one
    // seed is set beside the third gap of another.
    for (size_t i = 0; i < purchases; ++i) {
        std::vector<double> gaps;
        for (const SeedMeasures& m : measures)
            if (i < m.purchaseGaps.size()) gaps.push_back(m.purchaseGaps[i] / 60.0);
        s.x.push_back(static_cast<double>(i + 1));
        s.low.push_back(*std::min_element(gaps.begin(), gaps.end()));
        s.high.push_back(*std::max_element(gaps.begin(), gaps.end()));
        s.median.push_back(Median(gaps));
    }
    Chart chart;
    chart.title = "Time between purchases (the first: from the start)";
    chart.xLabel = "purchase number";
    chart.yLabel = "game minutes";
    AddSpread(chart, s, "median", "#9467bd");
    // The goals are kept in seconds while the axis is in minutes, so the position is divided by 60
    // and the label formats the seconds themselves.
    chart.guides = {{goals.PurchaseGapMinSeconds / 60.0, "goal: at least " + FormatTime(goals.PurchaseGapMinSeconds), "#2ca02c"},
                    {goals.PurchaseGapMaxSeconds / 60.0, "goal: at most " + FormatTime(goals.PurchaseGapMaxSeconds), "#2ca02c"},
                    {goals.LongestStretchWithoutPurchaseSeconds / 60.0,
                     "longest allowed " + FormatTime(goals.LongestStretchWithoutPurchaseSeconds), "#d62728"}};
    return RenderSvg(chart);
}

std::string CustomersChart(const std::vector<const SeedRecord*>& ok) {
    Chart chart;
    chart.title = "Customers per minute: lost (angry or unserved) and served";
    chart.xLabel = "game minutes";
    chart.yLabel = "customers";
    // The columns hold totals since the start, so PerMinute is needed to show what each sample
    // added.
    AddSpread(chart, PerSample(ok, PerMinute([](const SeedRecord& r, size_t i) { return At(r, i, "served"); })),
              "served", "#7f7f7f");
    AddSpread(chart, PerSample(ok, PerMinute(Lost)), "lost", "#d62728");
    return RenderSvg(chart);
}

}  // namespace balance
