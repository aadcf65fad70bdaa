/*
 * Makes the balance goals loadable as an asset, with a field list for one level's entry and
 * another for the asset that holds the entries.
 */
#include "game/bar/stats/BalanceGoals.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

struct BalanceGoalsFields {
    static void DescribeLevel(engine::ClassBuilder<LevelBalanceGoals>& c) {
        c.Field("Level", &LevelBalanceGoals::Level, 1);
        // The defaults here repeat the initializers in the header, so change both together. The
        // 2700 s of play equal the default AllBoughtMaxSeconds, so a default run ends just as the
        // window for buying everything closes.
        c.Field("PlaySeconds", &LevelBalanceGoals::PlaySeconds, 2700.0f);
        c.Field("FirstDrinkWithinSeconds", &LevelBalanceGoals::FirstDrinkWithinSeconds, 20.0f);
        c.Field("FirstPurchaseWithinSeconds", &LevelBalanceGoals::FirstPurchaseWithinSeconds, 90.0f);
        c.Field("PurchaseGapMinSeconds", &LevelBalanceGoals::PurchaseGapMinSeconds, 60.0f);
        c.Field("PurchaseGapMaxSeconds", &LevelBalanceGoals::PurchaseGapMaxSeconds, 180.0f);
        c.Field("AllBoughtMinSeconds", &LevelBalanceGoals::AllBoughtMinSeconds, 1800.0f);
        c.Field("AllBoughtMaxSeconds", &LevelBalanceGoals::AllBoughtMaxSeconds, 2700.0f);
        c.Field("LongestStretchWithoutPurchaseSeconds", &LevelBalanceGoals::LongestStretchWithoutPurchaseSeconds,
                300.0f);
        c.Field("LostCustomersBelowShare", &LevelBalanceGoals::LostCustomersBelowShare, 0.10f);
    }
    static void Describe(engine::ClassBuilder<BalanceGoals>& c) { c.Field("_levels", &BalanceGoals::_levels); }
};

namespace {
// The entry type is registered first, ahead of the asset whose _levels is made of it.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<LevelBalanceGoals>("LevelBalanceGoals", &BalanceGoalsFields::DescribeLevel),
     engine::Register<BalanceGoals, engine::Asset>("BalanceGoals", &BalanceGoalsFields::Describe), true);
}  // namespace

}  // namespace barkeep
