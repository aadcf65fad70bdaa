// One seed played in process by the report against the game's own summary of the same seed and
// time, played again in a fresh session; and a level that is not in the build.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "GameSession.h"
#include "SeedRun.h"
#include "engine/core/World.h"
#include "support/TempDataFolder.h"

namespace {

constexpr float kFrameStep = 1.0f / 60.0f;

// Rounds to the nearest whole number, so 12.6 gives "13"; a missing value gives "none", which
// makes the text search fail visibly rather than dereferencing nothing.
std::string Whole(std::optional<double> v) { return v ? std::to_string(std::llround(*v)) : "none"; }

// Plays seed 3 for 100 s twice, once through PlaySeed and once through a GameSession of its own,
// then rebuilds lines of the session's summary from the record's numbers and looks for them in the
// text. This holds only while a seed and a frame step fix the whole run.
TEST(SeedRunTest, TheRecordMatchesTheGamesOwnSummaryOfTheSameSeedAndTime) {
    balance::SeedRunOptions run;
    run.seed = 3;
    run.seconds = 100.0;
    const balance::SeedRecord record = balance::PlaySeed(run);
    ASSERT_TRUE(record.Ok()) << record.failure;
    ASSERT_EQ(record.minutes.size(), 2u) << "one sample at the minute, one at the end";
    EXPECT_DOUBLE_EQ(record.minutes[0].gameSeconds, 60.0);
    EXPECT_NEAR(record.minutes[1].gameSeconds, 100.0, 1e-6);
    EXPECT_GT(record.zones, 1);

    std::string summary;
    {
        // Declared before the session, so it is destroyed after it and the data folder exists for
        // the session's whole life.
        testing_support::TempDataFolder folder("barkeep-balance-summary");
        ASSERT_FALSE(folder.Path().empty());
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = 3;
        options.dataDir = folder.Path();
        app::GameSession session(options);
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        // As a float the step is slightly more than 1/60, so the division gives about 5999.9997;
        // rounding makes it 6000 frames where a plain cast would play 5999.
        session.World().StepFrames(static_cast<int>(std::lround(100.0 / kFrameStep)), kFrameStep);
        std::ostringstream out;
        session.Finish(out);
        summary = out.str();
    }
    // The comma at the end closes the last number, so 12 drinks cannot match a summary that says
    // 120.
    const std::string bar = "bar: customers served " + Whole(record.Final("served")) + ", left angry " +
                            Whole(record.Final("angry")) + ", left unserved " + Whole(record.Final("unserved")) +
                            ", drinks delivered " + Whole(record.Final("drinks")) + ",";
    EXPECT_NE(summary.find(bar), std::string::npos) << bar << "\n" << summary;
    const std::string money = "money: earned " + Whole(record.Final("earned")) + ", paid " +
                              Whole(record.Final("paid")) + ", in the wallet " + Whole(record.Final("wallet")) + "\n";
    EXPECT_NE(summary.find(money), std::string::npos) << money << "\n" << summary;
    ASSERT_TRUE(record.firstDrinkSeconds.has_value());
    EXPECT_NE(summary.find("first drink at " + Whole(record.firstDrinkSeconds) + " s"), std::string::npos) << summary;
    const auto unlocks = record.EventsOf("unlock");
    ASSERT_FALSE(unlocks.empty()) << summary;
    // Times are rounded to whole seconds and written as minutes and padded seconds: 65.2 s becomes
    // "1:05".
    std::string bought = "bought:";
    for (size_t i = 0; i < unlocks.size(); ++i) {
        const long s = std::lround(unlocks[i].gameSeconds);
        bought += (i ? ", " : " ") + unlocks[i].id + " at " + std::to_string(s / 60) + (s % 60 < 10 ? ":0" : ":") +
                  std::to_string(s % 60);
    }
    // The line break after the last item makes the match fail if the summary lists a purchase that
    // the record lacks.
    EXPECT_NE(summary.find(bought + "\n"), std::string::npos) << bought << "\n" << summary;
    // The record carries the game's own summary of its run, and it is the same run.
    EXPECT_EQ(record.summary, summary);
    EXPECT_GT(*record.Final("earned"), 0.0);
    // Quests and player levels read as the summary's progress line says.
    const auto claims = record.EventsOf("quest_claim");
    // Needed before `claims[0]` is read below. The text compared covers the number of claims and
    // the first quest's id, not its time.
    ASSERT_FALSE(claims.empty()) << summary;
    EXPECT_NE(summary.find("quests: " + std::to_string(claims.size()) + " claimed (" + claims[0].id + " at "),
              std::string::npos)
        << summary;
    ASSERT_TRUE(record.Final("player_level").has_value());
    EXPECT_GT(*record.Final("player_level"), 1.0) << summary;
    EXPECT_NE(summary.find("player level " + Whole(record.Final("player_level")) + " ("), std::string::npos)
        << summary;
}

// PlaySeed hands back the load failure in the record, with no minute sampled. The test relies on
// level 2 being absent from the build.
TEST(SeedRunTest, ALevelThatIsNotInTheBuildIsAFailedRunThatSaysSo) {
    balance::SeedRunOptions run;
    run.level = 2;
    run.seconds = 30.0;
    const balance::SeedRecord record = balance::PlaySeed(run);
    EXPECT_FALSE(record.Ok());
    EXPECT_NE(record.failure.find("level 2 did not load"), std::string::npos) << record.failure;
    EXPECT_TRUE(record.minutes.empty());
}

}  // namespace
