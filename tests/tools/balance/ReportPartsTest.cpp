// The parts of the report around the runs: a record handed from the child process back to the
// report, the plotter's handling of gaps and of text, and the command line.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ReportOptions.h"
#include "SeedRecord.h"
#include "SvgPlot.h"

namespace {

// The search moves on by one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ReportPartsTest, ARecordSurvivesTheTripThroughJson) {
    balance::SeedRecord r;
    // Above 2147483647, so a seed read back through a signed 32-bit integer would not survive.
    r.seed = 4000000000u;
    r.level = 2;
    r.playedSeconds = 90.5;
    r.zones = 13;
    r.firstDrinkSeconds = 14.25;
    // The gap in the middle checks that a missing value keeps its place: dropping it would move
    // 3.0 into the second column.
    r.minutes.push_back({60.0, {1.0, std::nullopt, 3.0}});
    r.events.push_back({"unlock", "table_2", 58.5});
    // Quotes and a line break must be escaped on the way out and restored on the way back.
    r.summary = "bar: \"quoted\"\n";
    const balance::SeedRecord back = balance::SeedRecordFromJson(balance::ToJson(r));
    ASSERT_TRUE(back.Ok()) << back.failure;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.level, 2);
    // Exact comparison works because 90.5, like the other fractions used here, has an exact binary
    // form.
    EXPECT_EQ(back.playedSeconds, 90.5);
    EXPECT_EQ(back.zones, 13);
    EXPECT_EQ(back.firstDrinkSeconds, 14.25);
    ASSERT_EQ(back.minutes.size(), 1u);
    EXPECT_EQ(back.minutes[0].values, r.minutes[0].values);
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].id, "table_2");
    EXPECT_EQ(back.events[0].gameSeconds, 58.5);
    EXPECT_EQ(back.summary, r.summary);

    // A run without a first drink must come back as no value, not as a drink at 0 s.
    balance::SeedRecord none;
    none.firstDrinkSeconds.reset();
    EXPECT_FALSE(balance::SeedRecordFromJson(balance::ToJson(none)).firstDrinkSeconds.has_value());
    // Text cut off halfway and valid JSON that is not an object both give a record whose Ok() is
    // false.
    EXPECT_FALSE(balance::SeedRecordFromJson("{\"seed\": [").Ok());
    EXPECT_FALSE(balance::SeedRecordFromJson("[1, 2]").Ok());
}

// The NaN at x = 2 splits the line into the pieces 0 to 1 and 3 to 4, hence two polylines. Of the
// two points one is infinite and is left out, hence one circle.
TEST(ReportPartsTest, APlotBreaksItsLineWhereValuesAreMissingAndEscapesText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    balance::Chart chart;
    chart.title = "a <b> & \"c\"";
    chart.series.push_back({balance::Series::Kind::Line, "line", "#123456", {0, 1, 2, 3, 4}, {1, 2, nan, 4, 5}, {}});
    chart.series.push_back({balance::Series::Kind::Points, "", "#654321", {0, 1}, {1, std::numeric_limits<double>::infinity()}, {}});
    const std::string svg = balance::RenderSvg(chart);
    EXPECT_EQ(Occurrences(svg, "<polyline"), 2u);
    EXPECT_EQ(Occurrences(svg, "<circle"), 1u);
    EXPECT_NE(svg.find("a &lt;b&gt; &amp; &quot;c&quot;"), std::string::npos);
    // Searches the whole picture, coordinates and axis text included, so the chart's own title and
    // names must not contain these letters.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
}

TEST(ReportPartsTest, CommandLine) {
    const balance::ReportArguments good =
        balance::ParseReportArguments({"--seeds", "3", "--first-seed", "9", "--seconds", "90", "--jobs", "2", "--out", "x.html"});
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.options.seeds, 3);
    EXPECT_EQ(good.options.firstSeed, 9u);
    EXPECT_EQ(good.options.seconds, 90.0);
    EXPECT_EQ(good.options.jobs, 2);
    EXPECT_EQ(good.options.out, "x.html");
    // Each list must give an error. The nan case matters because every ordered comparison with NaN
    // is false, so a test for values of zero or less would let it through. Two seeds from
    // 4294967295 would need 4294967296, which no longer fits in 32 bits. "--jobs" lacks its value,
    // and "--fast" is not a known option.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--seeds", "0"},
                                                                  {"--seeds", "ten"},
                                                                  {"--seconds", "-1"},
                                                                  {"--seconds", "nan"},
                                                                  {"--jobs"},
                                                                  {"--out", ""},
                                                                  {"--first-seed", "4294967295", "--seeds", "2"},
                                                                  {"--fast"}})
        EXPECT_NE(balance::ParseReportArguments(bad).error, "") << bad[0];
}

}  // namespace
