#include "HtmlReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "GoalCheck.h"
#include "Measures.h"
#include "MinuteColumns.h"
#include "SvgPlot.h"

namespace balance {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr const char* kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;max-width:1100px}
table{border-collapse:collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}
th{background:#f3f3f3}td.l,th.l{text-align:left}.met{background:#e3f5e1}.missed{background:#fbe0e0}
.nb{color:#999;font-style:italic}svg{display:block;margin:8px 0 18px}pre{background:#f7f7f7;padding:8px;font-size:12px}
details{margin:4px 0}summary{cursor:pointer})";

std::string Esc(const std::string& text) { return EscapeXml(text); }

std::string Count(std::optional<double> v) {
    if (!v) return "-";
    std::ostringstream s;
    s << std::llround(*v);
    return s.str();
}

std::string Value(GoalUnit unit, std::optional<double> v) {
    return unit == GoalUnit::Share ? FormatShare(v) : FormatTime(v);
}

// The median, lowest and highest value over seeds at each sample index.
struct Spread {
    std::vector<double> x, low, median, high;
};

template <class F>
Spread PerSample(const std::vector<const SeedRecord*>& records, F value) {
    Spread s;
    size_t samples = 0;
    for (const SeedRecord* r : records) samples = std::max(samples, r->minutes.size());
    for (size_t i = 0; i < samples; ++i) {
        std::vector<double> values;
        double t = kNaN;
        for (const SeedRecord* r : records) {
            if (i >= r->minutes.size()) continue;
            t = r->minutes[i].gameSeconds / 60.0;
            const std::optional<double> v = value(*r, i);
            if (v) values.push_back(*v);
        }
        s.x.push_back(t);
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
    if (c < 0 || i >= r.minutes.size() || static_cast<size_t>(c) >= r.minutes[i].values.size()) return std::nullopt;
    return r.minutes[i].values[static_cast<size_t>(c)];
}

std::optional<double> Lost(const SeedRecord& r, size_t i) {
    const auto angry = At(r, i, "angry"), unserved = At(r, i, "unserved");
    if (!angry || !unserved) return std::nullopt;
    return *angry + *unserved;
}

// The change of a value since the sample before (from zero at the first).
template <class F>
auto PerMinute(F value) {
    return [value](const SeedRecord& r, size_t i) -> std::optional<double> {
        const auto now = value(r, i);
        if (!now) return std::nullopt;
        if (i == 0) return now;
        const auto before = value(r, i - 1);
        return before ? std::optional<double>(*now - *before) : std::nullopt;
    };
}

void AddSpread(Chart& chart, const Spread& s, const std::string& label, const std::string& color) {
    chart.series.push_back({Series::Kind::Band, "", color, s.x, s.low, s.high, 3.0, 0.18});
    chart.series.push_back({Series::Kind::Line, label, color, s.x, s.median, {}, 3.0, 1.0});
}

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
    std::sort(order.begin(), order.end());
    Chart chart;
    chart.title = "Unlocks: when each was bought (small dots: seeds, large dot: median)";
    chart.xLabel = "game minutes";
    chart.height = std::max(200, 60 + 22 * static_cast<int>(order.size()));
    Series seeds{Series::Kind::Points, "a seed", "#1f77b4", {}, {}, {}, 3.0, 0.45};
    Series medians{Series::Kind::Points, "median", "#d62728", {}, {}, {}, 5.0, 0.9};
    for (size_t i = 0; i < order.size(); ++i) {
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

std::string GapChart(const std::vector<SeedMeasures>& measures, const barkeep::LevelBalanceGoals& goals) {
    size_t purchases = 0;
    for (const SeedMeasures& m : measures) purchases = std::max(purchases, m.purchaseGaps.size());
    Spread s;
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
    chart.guides = {{goals.PurchaseGapMinSeconds / 60.0, "goal: at least " + FormatTime(goals.PurchaseGapMinSeconds), "#2ca02c"},
                    {goals.PurchaseGapMaxSeconds / 60.0, "goal: at most " + FormatTime(goals.PurchaseGapMaxSeconds), "#2ca02c"},
                    {goals.LongestStretchWithoutPurchaseSeconds / 60.0,
                     "longest allowed " + FormatTime(goals.LongestStretchWithoutPurchaseSeconds), "#d62728"}};
    return RenderSvg(chart);
}

std::string LostChart(const std::vector<const SeedRecord*>& ok) {
    Chart chart;
    chart.title = "Customers per minute: lost (angry or unserved) and served";
    chart.xLabel = "game minutes";
    chart.yLabel = "customers";
    AddSpread(chart, PerSample(ok, PerMinute([](const SeedRecord& r, size_t i) { return At(r, i, "served"); })),
              "served", "#7f7f7f");
    AddSpread(chart, PerSample(ok, PerMinute(Lost)), "lost", "#d62728");
    return RenderSvg(chart);
}

void GoalTable(std::ostringstream& h, const std::vector<GoalRow>& rows, size_t seeds) {
    h << "<table><tr><th class=l>goal</th><th class=l>target</th><th>median</th><th>range over seeds</th>"
         "<th>seeds missing it</th><th class=l>result</th></tr>\n";
    for (const GoalRow& row : rows) {
        std::optional<double> low, high;
        bool never = false;
        for (const auto& v : row.perSeed) {
            if (!v) {
                never = true;
                continue;
            }
            low = low ? std::min(*low, *v) : *v;
            high = high ? std::max(*high, *v) : *v;
        }
        std::string range = low ? Value(row.unit, low) + " to " + Value(row.unit, high) : "-";
        if (never) range += low ? " (and never)" : "never";
        h << "<tr class=" << (row.met ? "met" : "missed") << "><td class=l>" << Esc(row.goal) << "</td><td class=l>"
          << Esc(row.target) << "</td><td>" << (row.median ? Value(row.unit, row.median) : "never") << "</td><td>"
          << Esc(range) << "</td><td>" << row.seedsMissed << " of " << seeds << "</td><td class=l>"
          << Esc(row.verdict) << "</td></tr>\n";
    }
    h << "</table>\n";
}

// The log line of the game's summary ("log: N warnings, M errors").
std::string LogLine(const std::string& summary) {
    const size_t at = summary.find("log: ");
    if (at == std::string::npos) return "-";
    const size_t end = summary.find('\n', at);
    return summary.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
}

void SeedTable(std::ostringstream& h, const std::vector<const SeedRecord*>& ok, const std::vector<SeedMeasures>& m) {
    h << "<table><tr><th>seed</th><th>first drink</th><th>first purchase</th><th>bought</th><th>all bought</th>"
         "<th>median gap</th><th>longest stretch</th><th>served</th><th>lost</th><th>lost share</th>"
         "<th>earned</th><th>wallet at the end</th><th class=l>log</th></tr>\n";
    for (size_t i = 0; i < ok.size(); ++i) {
        const SeedRecord& r = *ok[i];
        const std::optional<double> lost =
            r.minutes.empty() ? std::nullopt : Lost(r, r.minutes.size() - 1);
        h << "<tr><td>" << r.seed << "</td><td>" << FormatTime(m[i].firstDrink) << "</td><td>"
          << FormatTime(m[i].firstPurchase) << "</td><td>" << m[i].purchaseTimes.size() << " of " << r.zones
          << "</td><td>" << FormatTime(m[i].allBought) << "</td><td>" << FormatTime(m[i].medianPurchaseGap)
          << "</td><td>" << FormatTime(m[i].longestStretch) << "</td><td>" << Count(r.Final("served")) << "</td><td>"
          << Count(lost) << "</td><td>" << FormatShare(m[i].lostShare) << "</td><td>" << Count(r.Final("earned"))
          << "</td><td>" << Count(r.Final("wallet")) << "</td><td class=l>" << Esc(LogLine(r.summary))
          << "</td></tr>\n";
    }
    h << "</table>\n";
}

void MinuteTables(std::ostringstream& h, const std::vector<const SeedRecord*>& ok) {
    const auto& columns = MinuteColumns();
    std::string notBuilt;
    for (const EventKind& kind : EventKinds())
        if (!kind.read) notBuilt += (notBuilt.empty() ? "" : ", ") + kind.title;
    h << "<p>Events listed: ";
    bool first = true;
    for (const EventKind& kind : EventKinds()) {
        if (!kind.read) continue;
        h << (first ? "" : ", ") << Esc(kind.title);
        first = false;
    }
    if (!notBuilt.empty()) h << ". <span class=nb>" << Esc(notBuilt) << ": not built yet.</span>";
    h << "</p>\n";
    for (const SeedRecord* r : ok) {
        h << "<details><summary>seed " << r->seed << ": every game minute</summary>\n<table><tr><th>time</th>";
        for (const MinuteColumn& c : columns) h << "<th>" << Esc(c.title) << "</th>";
        h << "<th class=l>events since the row before</th></tr>\n";
        double previous = 0.0;
        for (const MinuteSample& sample : r->minutes) {
            h << "<tr><td>" << FormatTime(sample.gameSeconds) << "</td>";
            for (size_t c = 0; c < columns.size(); ++c) {
                if (!columns[c].read) h << "<td class=nb>not built yet</td>";
                else h << "<td>" << Count(c < sample.values.size() ? sample.values[c] : std::nullopt) << "</td>";
            }
            std::string events;
            for (const TimedEvent& e : r->events)
                if (e.gameSeconds > previous && e.gameSeconds <= sample.gameSeconds)
                    events += (events.empty() ? "" : ", ") + e.kind + " " + e.id + " at " + FormatTime(e.gameSeconds);
            h << "<td class=l>" << Esc(events) << "</td></tr>\n";
            previous = sample.gameSeconds;
        }
        h << "</table>\n<pre>" << Esc(r->summary) << "</pre></details>\n";
    }
}

void Level(std::ostringstream& h, const LevelReport& level) {
    std::vector<const SeedRecord*> ok;
    std::vector<SeedMeasures> measures;
    for (const SeedRecord& r : level.records) {
        if (!r.Ok()) continue;
        ok.push_back(&r);
        measures.push_back(Measure(r));
    }
    h << "<h2>Level " << level.goals.Level << "</h2>\n<p>" << level.records.size() << " seed"
      << (level.records.size() == 1 ? "" : "s") << " (";
    for (size_t i = 0; i < level.records.size(); ++i) h << (i ? ", " : "") << level.records[i].seed;
    h << "), each playing " << FormatTime(level.seconds)
      << " of game time from an empty save with the autoplay player.</p>\n";
    for (const SeedRecord& r : level.records)
        if (!r.Ok()) h << "<p class=missed>seed " << r.seed << " failed: " << Esc(r.failure) << "</p>\n";
    h << "<h3>Design goals</h3>\n";
    GoalTable(h, CheckGoals(level.goals, measures), measures.size());
    h << "<h3>Seeds</h3>\n";
    SeedTable(h, ok, measures);
    h << "<h3>Plots</h3>\n" << MoneyChart(ok) << UnlockChart(ok) << GapChart(measures, level.goals) << LostChart(ok);
    h << "<h3>Records</h3>\n";
    MinuteTables(h, ok);
}

}  // namespace

std::string RenderHtml(const std::vector<LevelReport>& levels) {
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=en><head><meta charset=utf-8><title>Barkeep balance report</title>\n<style>"
      << kStyle << "</style></head><body>\n<h1>Balance report</h1>\n"
      << "<p>The levels played from an empty save by the autoplay player, over several seeds, judged against "
         "the design goals in the content (balance/BalanceGoals.json).</p>\n";
    for (const LevelReport& level : levels) Level(h, level);
    h << "</body></html>\n";
    return h.str();
}

}  // namespace balance
