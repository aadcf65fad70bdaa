#pragma once
// The design goals the balance report checks a level against: when the first drink and the first
// purchase should come, how often purchases should follow, when the level should be fully bought,
// the longest stretch without a purchase and the share of customers who may leave unserved.
// Designer data (content/balance/BalanceGoals.json), one entry per level; the report plays each
// listed level for `PlaySeconds` unless told otherwise.

#include <vector>

#include "engine/core/Asset.h"

namespace barkeep {

struct LevelBalanceGoals {
    int Level = 1;
    float PlaySeconds = 2700.0f;                 // game seconds each seed plays
    float FirstDrinkWithinSeconds = 20.0f;       // the first drink reaches a customer by then
    float FirstPurchaseWithinSeconds = 90.0f;    // the first zone is bought by then
    float PurchaseGapMinSeconds = 60.0f;         // the median time between two purchases lies in
    float PurchaseGapMaxSeconds = 180.0f;        //   [min, max]
    float AllBoughtMinSeconds = 1800.0f;         // the last zone of the level is bought in
    float AllBoughtMaxSeconds = 2700.0f;         //   [min, max]
    float LongestStretchWithoutPurchaseSeconds = 300.0f;  // until the level is fully bought
    float LostCustomersBelowShare = 0.10f;       // angry and unserved over all who left
};

class BalanceGoals : public engine::Asset {
public:
    const std::vector<LevelBalanceGoals>& Levels() const { return _levels; }
    void SetLevels(std::vector<LevelBalanceGoals> levels) { _levels = std::move(levels); }

private:
    friend struct BalanceGoalsFields;
    std::vector<LevelBalanceGoals> _levels;
};

}  // namespace barkeep
