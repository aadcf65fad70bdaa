// The bar's tally of a run.

#include <gtest/gtest.h>

#include <limits>

#include "game/bar/stats/BarTally.h"
#include "game/framework/pickup/CollectableResourceObjectPicker.h"
#include "game/framework/resources/Resource.h"

namespace {

TEST(BarTallyTest, MoneyEarnedCountsOnlyMoneyAndStopsAtTheIntMaximum) {
    barkeep::Resource money;
    money.SetId("money");
    barkeep::Resource gems;
    gems.SetId("gems");
    barkeep::BarTally tally;
    // The tally is fed only through this event, so it must exist before the first raise.
    auto& collected = barkeep::CollectableResourceObjectPicker::Collected();

    collected.Raise(&money, 40);
    collected.Raise(&gems, 7);
    EXPECT_EQ(tally.Counts().moneyEarned, 40);
    // 40 plus the int maximum does not fit an int, so this raise must stop at the limit, and the
    // next must stay there.
    collected.Raise(&money, std::numeric_limits<int>::max());
    collected.Raise(&money, std::numeric_limits<int>::max());
    EXPECT_EQ(tally.Counts().moneyEarned, std::numeric_limits<int>::max());
}

}  // namespace
