#include <gtest/gtest.h>

#include "CommandLine.h"

namespace {

TEST(CommandLineTest, AcceptsEveryOption) {
    auto r = app::ParseCommandLine({"--headless", "--seconds", "2.5", "--scene", "demo/x.json", "--data-dir",
                                    "/tmp/d", "--seed", "42", "--content", "c"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.scene, "demo/x.json");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.contentRoot, "c");
    EXPECT_EQ(*app::ParseCommandLine({"--frames", "0"}).options.frames, 0);
    auto w = app::ParseCommandLine({"--portrait", "--screenshot", "out.png", "--frames", "120"});
    ASSERT_EQ(w.error, "");
    EXPECT_TRUE(w.options.portrait);
    EXPECT_FALSE(w.options.headless);
    EXPECT_EQ(w.options.screenshot, "out.png");
}

TEST(CommandLineTest, RejectsBadArgumentsWithAClearReason) {
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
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
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

}  // namespace
