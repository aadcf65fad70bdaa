/*
 * Feeds argument lists to the command line parser and checks the options or the error text that
 * come back. An empty error means success, so tests of accepted input check it before they read
 * the options. Rejected input is matched by a fragment of its message. The run length tests go one
 * step further and hand the parsed options to a GameSession, whose FrameBudget turns seconds or
 * frames into a frame count without the session being started.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "GameSession.h"

namespace {

TEST(CommandLineTest, AcceptsEveryOption) {
    auto r = app::ParseCommandLine({"--headless", "--seconds", "2.5", "--scene", "demo/x.json", "--data-dir",
                                    "/tmp/d", "--seed", "42", "--content", "c"});
    // Stops here on a parse error, because the lines below dereference values that are set only
    // when their option was read.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.scene, "demo/x.json");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.contentRoot, "c");
    // Zero is a value that was given, not the same as leaving the option out.
    EXPECT_EQ(*app::ParseCommandLine({"--frames", "0"}).options.frames, 0);
    auto w = app::ParseCommandLine({"--portrait", "--screenshot", "out.png", "--frames", "120"});
    ASSERT_EQ(w.error, "");
    EXPECT_TRUE(w.options.portrait);
    // Flags that were not passed stay off; the same holds for headless below.
    EXPECT_FALSE(w.options.debug);
    EXPECT_TRUE(app::ParseCommandLine({"--debug", "--headless"}).options.debug);
    EXPECT_FALSE(w.options.headless);
    EXPECT_EQ(w.options.screenshot, "out.png");
    auto b = app::ParseCommandLine({"--backend", "https://127.0.0.1:8443", "--backend-ca", "ca.pem"});
    ASSERT_EQ(b.error, "");
    EXPECT_EQ(b.options.backend, "https://127.0.0.1:8443");
    EXPECT_EQ(b.options.backendCa, "ca.pem");
}

TEST(CommandLineTest, RejectsBadArgumentsWithAClearReason) {
    struct Case {
        std::vector<std::string> args;
        // Part of the expected message, enough to tell which rule refused the arguments.
        std::string fragment;
    };
    // The limit on seconds follows from the frame limit at 60 frames a second: 35791394 * 60 =
    // 2147483640 still fits under 2147483647, while 35791395 * 60 = 2147483700 does not. The
    // seed's limit, 4294967295, is the largest 32-bit unsigned value.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--seconds", "1e999"}, "number of seconds"},
        {{"--seconds", "nan"}, "number of seconds"},
        {{"--seed", "-1"}, "4294967295"},
        {{"--seed", "99999999999"}, "4294967295"},
        {{"--scene", "--headless"}, "needs a value"},
        {{"--frames", "1", "--seconds", "1"}, "not both"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--screenshot"}, "needs a value"},
        {{"--headless", "--screenshot", "a.png"}, "needs the window"},
        // Run lengths the frame counter cannot hold.
        {{"--seconds", "4e7"}, "at most 35791394"},
        {{"--seconds", "35791395"}, "at most 35791394"},
        {{"--frames", "2147483648"}, "at most 2147483647"},
        {{"--frames", "99999999999999999999"}, "whole number"},
        // Empty values never mean the default (an empty --data-dir was the player's own folder).
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--scene", ""}, "--scene needs a value, not an empty one"},
        {{"--content", ""}, "--content needs a value, not an empty one"},
        {{"--screenshot", ""}, "--screenshot needs a value, not an empty one"},
        {{"--seed", ""}, "--seed needs a value, not an empty one"},
        // Scenes come from inside the content folder.
        {{"--scene", "../x.scene.json"}, "is outside"},
        {{"--scene", "levels/../../x.scene.json"}, "is outside"},
        {{"--scene", "/etc/passwd"}, "is outside"},
        // The backend is spoken to over HTTPS only.
        {{"--backend", "http://127.0.0.1:8443"}, "needs an https:// address"},
        {{"--backend", "https://"}, "needs an https:// address"},
        {{"--backend-ca"}, "--backend-ca needs a value"},
        // Log levels by name only.
        {{"--log-level"}, "--log-level needs a value"},
        {{"--log-level", "verbose"}, "debug, message, warning or error, not 'verbose'"},
        {{"--log-level", "Debug"}, "not 'Debug'"},
        {{"--log-level", "2"}, "not '2'"},
        {{"--log-level", ""}, "not an empty one"},
        {{"--quiet", "--log-level", "error"}, "not both"},
        {{"--log-level", "debug", "--quiet"}, "not both"},
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        // Arguments that are wrongly accepted fail here too, since an empty error contains no
        // fragment. Every case has at least one argument, so args[0] exists.
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

TEST(CommandLineTest, LogLevelFlagsSetTheLowestLevelShown) {
    using engine::LogLevel;
    struct Case {
        std::vector<std::string> args;
        LogLevel level;
    };
    // Repeating --log-level is allowed, but mixing it with --quiet is refused, as the rejection
    // cases above show. --quiet alone gives the same level as "warning".
    const Case cases[] = {
        {{}, LogLevel::Message},  // what matters to a player or a designer
        {{"--log-level", "debug"}, LogLevel::Debug},
        {{"--log-level", "message"}, LogLevel::Message},
        {{"--log-level", "warning"}, LogLevel::Warning},
        {{"--log-level", "error"}, LogLevel::Error},
        {{"--quiet"}, LogLevel::Warning},
        {{"--log-level", "debug", "--log-level", "error"}, LogLevel::Error},  // the last one wins
        {{"--headless", "--quiet", "--frames", "3"}, LogLevel::Warning},
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        // The first case has no arguments, so args[0] must not be read for it.
        ASSERT_EQ(r.error, "") << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.options.logLevel, c.level) << (c.args.empty() ? "(none)" : c.args.back());
    }
    EXPECT_NE(app::Usage().find("--log-level"), std::string::npos);
    EXPECT_NE(app::Usage().find("--quiet"), std::string::npos);
}

TEST(CommandLineTest, RunLengthsUpToTheLimitsAreAccepted) {
    struct Case {
        std::vector<std::string> args;
        // Seconds are divided by the step, so 1.5 s gives 90 frames. With neither --frames nor
        // --seconds the budget is the fallback of 600 passed to FrameBudget, whereas an explicit 0
        // stays 0.
        int frames;  // the frame budget at 1/60 s
    };
    const Case cases[] = {
        {{"--frames", "2147483647"}, 2147483647},
        {{"--seconds", "0"}, 0},
        {{"--seconds", "1.5"}, 90},
        {{"--scene", "levels/./a/../S_Level_1.scene.json"}, 600},  // stays inside: fine
        {{}, 600},
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        ASSERT_EQ(r.error, "") << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(app::GameSession(r.options).FrameBudget(1.0f / 60.0f, 600), c.frames) << r.error;
    }
    // The longest accepted run is checked as a range because the float 1/60 is not exact, so the
    // division need not give exactly 2147483640.
    const int longest = app::GameSession(app::ParseCommandLine({"--seconds", "35791394"}).options).FrameBudget(1.0f / 60.0f, 600);
    EXPECT_GT(longest, 2147480000);
    EXPECT_LE(longest, app::kMaxFrames);
    // Filling the options directly skips the parser, which would refuse 4e7 seconds. That is 2.4
    // billion frames, more than the counter holds, so FrameBudget has to apply the limit itself.
    app::Options huge;
    huge.seconds = 4e7;  // options made in code are clamped, never wrapped round
    EXPECT_EQ(app::GameSession(huge).FrameBudget(1.0f / 60.0f, 600), app::kMaxFrames);
}

}  // namespace
