// What the goals are judged on, measured from hand-made records, and the verdicts on the median
// over seeds: met with a margin, missed by how much, a range missed on either side, never.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoalCheck.h"
#include "Measures.h"
#include "MinuteColumns.h"

namespace {

// A record of `played` seconds with unlocks at `times`, `zones` zones and the final counts.
balance::SeedRecord Record(std::vector<double> times, int zones, double played, double served = 90, double angry = 10) {
    // Only one minute sample is made, the final one, since the counts are read from the end of the
    // run. The first drink is at 12 s in every record.
    balance::SeedRecord r;
    r.zones = zones;
    r.playedSeconds = played;
    r.firstDrinkSeconds = 12.0;
    for (size_t i = 0; i < times.size(); ++i) r.events.push_back({"unlock", "id_" + std::to_string(i), times[i]});
    balance::MinuteSample last;
    last.gameSeconds = played;
    // The sample needs one slot per column before it is indexed by ColumnIndex.
    last.values.resize(balance::MinuteColumns().size());
    last.values[static_cast<size_t>(balance::ColumnIndex("served"))] = served;
    last.values[static_cast<size_t>(balance::ColumnIndex("angry"))] = angry;
    last.values[static_cast<size_t>(balance::ColumnIndex("unserved"))] = 0.0;
    r.minutes.push_back(last);
    return r;
}

// Unlocks at 50, 170 and 400 s leave gaps of 120 and 230 s, so the median of the two is their
// mean, 175 s. Three unlocks for three zones means all are bought at 400 s, and 10 angry of 100
// customers is a share of 0.1.
TEST(GoalCheckTest, MeasuresOfARecord) {
    const balance::SeedMeasures all = balance::Measure(Record({50, 170, 400}, 3, 600));
    EXPECT_EQ(all.firstPurchase, 50.0);
    EXPECT_EQ(all.medianPurchaseGap, (120.0 + 230.0) / 2) << "gaps after the first purchase only";
    EXPECT_EQ(all.allBought, 400.0);
    EXPECT_EQ(all.longestStretch, 230.0) << "the time after the last zone is not a stretch";
    EXPECT_DOUBLE_EQ(*all.lostShare, 0.1);

    // Three of four zones are bought, so the run's tail counts: 760 - 400 = 360 s, longer than the
    // 230 s gap.
    const balance::SeedMeasures some = balance::Measure(Record({50, 170, 400}, 4, 760));
    EXPECT_FALSE(some.allBought.has_value());
    EXPECT_EQ(some.longestStretch, 360.0) << "zones are left: the wait since the last purchase counts";

    // Without purchases the whole 200 s are one stretch. With no customers at all the share is 0,
    // not a missing value or a division by zero.
    const balance::SeedMeasures none = balance::Measure(Record({}, 4, 200, 0, 0));
    EXPECT_FALSE(none.firstPurchase.has_value());
    EXPECT_FALSE(none.medianPurchaseGap.has_value());
    EXPECT_EQ(none.longestStretch, 200.0);
    EXPECT_EQ(none.lostShare, 0.0) << "nobody left";
}

// The purchase gaps have medians of 50, 38 and 40 s, so the middle seed gives 40 s, 20 s under the
// range. All zones are bought at 150 s, 148 s and never; never ranks last, so the median is 150 s,
// 5:50 short of 500 s. The longest stretches are 50, 72 and 870 s, where 72 s is the wait before
// the first purchase, and 200 - 72 leaves 2:08.
TEST(GoalCheckTest, VerdictsOnTheMedianSeed) {
    barkeep::LevelBalanceGoals goals;
    goals.FirstPurchaseWithinSeconds = 60.0f;
    goals.PurchaseGapMinSeconds = 60.0f;
    goals.PurchaseGapMaxSeconds = 180.0f;
    goals.AllBoughtMinSeconds = 500.0f;
    goals.AllBoughtMaxSeconds = 900.0f;
    goals.LongestStretchWithoutPurchaseSeconds = 200.0f;
    // The lost shares are 5%, 20% and 8%: the median of 8% is 2 points below the limit, and only
    // the second seed misses.
    goals.LostCustomersBelowShare = 0.1f;
    // Three seeds: the median first purchase is 72 s; one seed never buys everything and waits
    // 14:30 after its last purchase.
    const std::vector<balance::SeedMeasures> seeds = {balance::Measure(Record({50, 100, 150}, 3, 1000, 95, 5)),
                                                      balance::Measure(Record({72, 110, 148}, 3, 1000, 80, 20)),
                                                      balance::Measure(Record({90, 130}, 3, 1000, 92, 8))};
    const std::vector<balance::GoalRow> rows = balance::CheckGoals(goals, seeds);
    // Must stop the test on a mismatch, because the loop below indexes the six expected rows by
    // the number of actual ones.
    ASSERT_EQ(rows.size(), 6u);
    struct Expected {
        const char* goal;
        bool met;
        // Counted per seed apart from the median, so a goal can be met while some seeds miss it.
        int seedsMissed;
        const char* verdict;
    };
    const Expected expected[] = {
        {"first drink served", true, 0, "met (0:08 to spare)"},
        {"first purchase", false, 2, "missed by 0:12"},
        {"median time between purchases", false, 3, "missed: 0:20 under the range"},
        {"every zone of the level bought", false, 3, "missed: 5:50 under the range"},
        {"longest stretch without a purchase", true, 1, "met (2:08 to spare)"},
        {"customers lost (angry or unserved)", true, 1, "met (2.0 points to spare)"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].goal);
        EXPECT_EQ(rows[i].goal, expected[i].goal);
        EXPECT_EQ(rows[i].met, expected[i].met);
        EXPECT_EQ(rows[i].seedsMissed, expected[i].seedsMissed);
        EXPECT_EQ(rows[i].verdict, expected[i].verdict);
    }
    EXPECT_FALSE(rows[3].perSeed[2].has_value()) << "the seed that did not buy everything";
}

// A seed that bought nothing ranks after the one that bought at 40 s, so two of three such seeds
// make the median itself missing.
TEST(GoalCheckTest, AMedianSeedThatNeverGotThereMissesAndAGoalWithoutSeedsToo) {
    barkeep::LevelBalanceGoals goals;
    const std::vector<balance::SeedMeasures> seeds = {balance::Measure(Record({}, 3, 100)),
                                                      balance::Measure(Record({}, 3, 100)),
                                                      balance::Measure(Record({40}, 3, 100))};
    const balance::GoalRow first = balance::CheckGoals(goals, seeds)[1];
    EXPECT_FALSE(first.met);
    EXPECT_FALSE(first.median.has_value());
    EXPECT_EQ(first.verdict, "missed: nothing was bought");
    // An empty seed list still gives rows, each goal row here being readable without a median to
    // compare.
    EXPECT_EQ(balance::CheckGoals(goals, {})[0].verdict, "missed: no seed finished");
}

}  // namespace
