/*
 * Picks the hires out of a list of purchases by asking the enabled HiredWorkersCounters, so it
 * must run before they are disabled.
 */
#include "game/bar/assistants/HireSummary.h"

#include <cmath>

#include "game/bar/assistants/HiredWorkersCounter.h"

namespace barkeep {

void WriteHiresLine(std::ostream& out, const std::vector<BarPurchase>& purchases) {
    out << "  hired:";
    bool any = false;
    for (const BarPurchase& purchase : purchases) {
        if (!HiredWorkersCounter::IsHiringId(purchase.id)) continue;
        // Rounded before the split into minutes, so 59.6 prints as 1:00 and not 0:60.
        const long seconds = std::lround(purchase.gameTime);
        out << (any ? ", " : " ") << purchase.id << " at " << seconds / 60 << ':' << (seconds % 60 < 10 ? "0" : "")
            << seconds % 60;
        any = true;
    }
    out << (any ? "\n" : " nobody\n");
}

}  // namespace barkeep
