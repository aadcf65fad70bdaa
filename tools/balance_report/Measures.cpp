/*
 * Turns one seed's record into the numbers the goals are judged on. Unlock events give sorted
 * purchase times, the times give gaps, and the gaps give the median and the longest stretch, while
 * the lost share comes from the final column values.
 */
#include "Measures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace balance {

double Median(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n % 2 == 1) return values[n / 2];
    const double a = values[n / 2 - 1], b = values[n / 2];
    return std::isinf(a) || std::isinf(b) ? std::max(a, b) : (a + b) / 2.0;
}

SeedMeasures Measure(const SeedRecord& record) {
    SeedMeasures m;
    m.firstDrink = record.firstDrinkSeconds;
    for (const TimedEvent& e : record.EventsOf("unlock")) m.purchaseTimes.push_back(e.gameSeconds);
    std::sort(m.purchaseTimes.begin(), m.purchaseTimes.end());
    double previous = 0.0;
    for (double t : m.purchaseTimes) {
        m.purchaseGaps.push_back(t - previous);
        previous = t;
    }
    if (!m.purchaseTimes.empty()) m.firstPurchase = m.purchaseTimes.front();
    // The gap from the start is left out: purchases at 30, 100 and 180 give gaps 30, 70 and 80,
    // and a median of 75.
    if (m.purchaseGaps.size() >= 2)
        m.medianPurchaseGap = Median(std::vector<double>(m.purchaseGaps.begin() + 1, m.purchaseGaps.end()));
    const bool allBought = record.zones > 0 && static_cast<int>(m.purchaseTimes.size()) >= record.zones;
    if (allBought) m.allBought = m.purchaseTimes.back();
    double longest = 0.0;
    for (double gap : m.purchaseGaps) longest = std::max(longest, gap);
    // With zones left, the tail counts too: a last purchase at 180 in 600 played seconds gives
    // 420.
    if (!allBought) longest = std::max(longest, record.playedSeconds - previous);
    m.longestStretch = longest;

    const double served = record.Final("served").value_or(0.0);
    const double lost = record.Final("angry").value_or(0.0) + record.Final("unserved").value_or(0.0);
    m.lostShare = served + lost > 0.0 ? lost / (served + lost) : 0.0;
    return m;
}

}  // namespace balance
