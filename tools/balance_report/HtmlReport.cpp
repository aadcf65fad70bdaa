/*
 * Renders the report as one HTML page held in a string, with its styles inline. RenderHtml writes
 * the frame and calls Level for each level; Level picks out the seeds that ran, measures them and
 * hands the records and measures to the tables and charts. The parts append to one string stream,
 * so the order of calls is the order on the page. Text from goals, failures and summaries goes
 * through Esc before it enters the markup.
 */
#include "HtmlReport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "GoalCheck.h"
#include "Measures.h"
#include "MinuteColumns.h"
#include "ReportCharts.h"
#include "SvgPlot.h"

namespace balance {
namespace {

// The class names l, met, missed and nb are written by the functions below, so a renamed rule
// needs the same change there.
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

// `seeds` is the number of measured seeds, the same group that seedsMissed is counted from, and
// not the number started.
void GoalTable(std::ostringstream& h, const std::vector<GoalRow>& rows, size_t seeds) {
    h << "<table><tr><th class=l>goal</th><th class=l>target</th><th>median</th><th>range over seeds</th>"
         "<th>seeds missing it</th><th class=l>result</th></tr>\n";
    for (const GoalRow& row : rows) {
        std::optional<double> low, high;
        bool never = false;
        // The range covers just the seeds that have a value. The first one found sets both ends,
        // so seeds at 30, 12 and 20 give 0:12 to 0:30.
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
    // Skips the five characters of "log: " and stops at the line break or the end of the text, so
    // "log: 2 warnings, 0 errors" gives "2 warnings, 0 errors".
    const size_t at = summary.find("log: ");
    if (at == std::string::npos) return "-";
    const size_t end = summary.find('\n', at);
    return summary.substr(at + 5, end == std::string::npos ? std::string::npos : end - at - 5);
}

// ok[i] and m[i] must describe the same seed; Level keeps them in step by appending to both in one
// loop.
void SeedTable(std::ostringstream& h, const std::vector<const SeedRecord*>& ok, const std::vector<SeedMeasures>& m) {
    h << "<table><tr><th>seed</th><th>first drink</th><th>first purchase</th><th>bought</th><th>all bought</th>"
         "<th>median gap</th><th>longest stretch</th><th>served</th><th>lost</th><th>lost share</th>"
         "<th>earned</th><th>wallet at the end</th><th class=l>log</th></tr>\n";
    for (size_t i = 0; i < ok.size(); ++i) {
        const SeedRecord& r = *ok[i];
        // The count of lost customers needs both numbers; with either missing, a dash is shown
        // instead of a sum that is too low.
        const auto angry = r.Final("angry"), unserved = r.Final("unserved");
        const std::string lost = angry && unserved ? std::to_string(std::llround(*angry + *unserved)) : "-";
        h << "<tr><td>" << r.seed << "</td><td>" << FormatTime(m[i].firstDrink) << "</td><td>"
          << FormatTime(m[i].firstPurchase) << "</td><td>" << m[i].purchaseTimes.size() << " of " << r.zones
          << "</td><td>" << FormatTime(m[i].allBought) << "</td><td>" << FormatTime(m[i].medianPurchaseGap)
          << "</td><td>" << FormatTime(m[i].longestStretch) << "</td><td>" << Count(r.Final("served")) << "</td><td>"
          << lost << "</td><td>" << FormatShare(m[i].lostShare) << "</td><td>" << Count(r.Final("earned"))
          << "</td><td>" << Count(r.Final("wallet")) << "</td><td class=l>" << Esc(LogLine(r.summary))
          << "</td></tr>\n";
    }
    h << "</table>\n";
}

void MinuteTables(std::ostringstream& h, const std::vector<const SeedRecord*>& ok) {
    const auto& columns = MinuteColumns();
    // Kinds without `read` are gathered here and named after the listed ones, so an empty event
    // cell is not taken as proof that they never happened.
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
                // Two kinds of gap look different: a column without `read` says so in words, while
                // a missing value, or a sample with fewer values than there are columns, shows a
                // dash.
                if (!columns[c].read) h << "<td class=nb>not built yet</td>";
                else h << "<td>" << Count(c < sample.values.size() ? sample.values[c] : std::nullopt) << "</td>";
            }
            std::string events;
            // An event goes to the first row whose time is at or after its own: with rows at 60
            // and 120, one at 60 belongs to the first row and one at 61 to the second. This needs
            // the samples in time order.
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
    // `ok` points into level.records, which must stay unchanged while the page is built. Failed
    // seeds stay out of the tables, plots and goals but are still counted and named in the text.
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
    // The charts go in as they come, without Esc, since they are markup themselves.
    h << "<h3>Plots</h3>\n"
      << MoneyChart(ok) << UnlockChart(ok) << PurchaseGapChart(measures, level.goals) << CustomersChart(ok);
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
