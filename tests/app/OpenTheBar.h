#pragma once
// Starts an in-process session and plays it until level 1's bar is open (its manager exists).

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "SessionOptions.h"
#include "game/bar/manager/BarManager.h"

namespace session_test {

// A gtest assertion result: the reason when the session did not start or the bar did not open.
inline testing::AssertionResult StartAndOpenTheBar(app::GameSession& session) {
    std::ostringstream err;
    if (session.Start(err) != 0) return testing::AssertionFailure() << "the session did not start: " << err.str();
    for (int i = 0; i < 600 && !barkeep::BarManager::Instance(); ++i) session.World().StepFrames(1, kFrameStep);
    if (!barkeep::BarManager::Instance()) return testing::AssertionFailure() << "level 1's bar did not open";
    return testing::AssertionSuccess();
}

}  // namespace session_test
