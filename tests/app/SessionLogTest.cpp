// The log level of a session: --log-level decides what stderr shows while the session runs,
// the summary counts every warning and error whatever is shown, and the level before comes back.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CommandLine.h"
#include "GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TempDataFolder.h"

namespace {

TEST(SessionLogTest, HiddenWarningsStillCountInTheSummary) {
    testing_support::TempDataFolder folder("barkeep-session-log");
    ASSERT_FALSE(folder.Path().empty());
    app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--log-level", "error", "--data-dir", folder.Path()});
    ASSERT_EQ(parsed.error, "");
    const engine::LogLevel before = engine::Log::Stderr().Minimum();
    ASSERT_NE(before, engine::LogLevel::Error);
    {
        app::GameSession session(parsed.options);
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        EXPECT_EQ(engine::Log::Stderr().Minimum(), engine::LogLevel::Error);
        engine::Log::Warning("SessionLogTest: a warning stderr does not show");
        engine::Log::Warning("SessionLogTest: another one");
        engine::Log::Debug("SessionLogTest: a trace, counted as neither");
        session.World().StepFrames(5, 1.0f / 60.0f);
        std::ostringstream out;
        session.Finish(out);
        EXPECT_NE(out.str().find("log: 2 warnings, 0 errors"), std::string::npos) << out.str();
    }
    EXPECT_EQ(engine::Log::Stderr().Minimum(), before);
}

}  // namespace
