#pragma once
// The run summary's line of hires: every purchase that hired an assistant, with its game time
// ("  hired: assistant_1 at 23:16, assistant_2 at 25:58", or "  hired: nobody").

#include <ostream>
#include <vector>

#include "game/bar/stats/BarTally.h"

namespace barkeep {

void WriteHiresLine(std::ostream& out, const std::vector<BarPurchase>& purchases);

}  // namespace barkeep
