#pragma once
// What the design goals are judged on, measured from one seed's record: when the first drink and
// the first purchase came, the median time between purchases, when the last zone was bought, the
// longest stretch without a purchase and the share of customers lost. A measure is empty when
// what it measures never happened (no drink, no purchase, the level not fully bought).

#include <optional>
#include <vector>

#include "SeedRecord.h"

namespace balance {

struct SeedMeasures {
    std::optional<double> firstDrink;
    std::optional<double> firstPurchase;
    std::optional<double> medianPurchaseGap;   // between consecutive purchases; needs two
    std::optional<double> allBought;           // the last zone's purchase, once all are bought
    std::optional<double> longestStretch;      // from the start, between purchases, and to the end
                                               // of the run while zones are left
    std::optional<double> lostShare;           // angry and unserved over all who left (0 when nobody left)
    std::vector<double> purchaseTimes;
    std::vector<double> purchaseGaps;          // [0]: from the start to the first purchase
};

SeedMeasures Measure(const SeedRecord& record);

// The median of the values (the mean of the middle two for an even count); NaN when empty.
double Median(std::vector<double> values);

}  // namespace balance
