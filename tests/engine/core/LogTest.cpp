// The engine log's levels: what the stderr sink shows and how it writes a line, and that every
// sink still receives every record whatever stderr shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
using engine::LogRecord;
using engine::StderrLogSink;

TEST(LogTest, LevelNamesReadBackAndOthersAreRefused) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Message, LogLevel::Warning, LogLevel::Error}) {
        LogLevel read = LogLevel::Error;
        ASSERT_TRUE(engine::ParseLogLevel(engine::ToString(level), read)) << engine::ToString(level);
        EXPECT_EQ(read, level);
    }
    EXPECT_LT(LogLevel::Debug, LogLevel::Message);  // debug is below message: hidden by default
    for (const char* bad : {"", "Debug", "info", "warn", "errors", "0"}) {
        LogLevel read = LogLevel::Warning;
        EXPECT_FALSE(engine::ParseLogLevel(bad, read)) << bad;
        EXPECT_EQ(read, LogLevel::Warning) << bad;  // untouched
    }
}

TEST(LogTest, EveryLineOfARecordCarriesItsPrefix) {
    struct Case {
        LogRecord record;
        std::string lines;
    };
    const Case cases[] = {
        {{LogLevel::Message, "Scene loaded", ""}, "[message] Scene loaded\n"},
        {{LogLevel::Debug, "sound glass_take", "Player"}, "[debug] Player: sound glass_take\n"},
        // A two-line text is two log lines, neither of them bare.
        {{LogLevel::Warning, "Tray is full!\nDeliver some glasses first.", "Player"},
         "[warning] Player: Tray is full!\n[warning] Player: Deliver some glasses first.\n"},
        {{LogLevel::Error, "ends with a newline\n", ""}, "[error] ends with a newline\n"},
        {{LogLevel::Error, "a\n\nb", ""}, "[error] a\n[error] \n[error] b\n"},
        {{LogLevel::Message, "", ""}, "[message] \n"},
    };
    for (const auto& c : cases) EXPECT_EQ(StderrLogSink::Format(c.record), c.lines) << c.record.text;
}

TEST(LogTest, TheStderrMinimumHidesLinesButEverySinkGetsThemAndCaptureRestoresIt) {
    StderrLogSink& out = engine::Log::Stderr();
    const LogLevel before = out.Minimum();
    out.SetMinimum(LogLevel::Warning);
    {
        engine::ScopedLogCapture log;  // quiet: raises stderr to errors for its life
        EXPECT_EQ(out.Minimum(), LogLevel::Error);
        engine::Log::Debug("a trace");
        engine::Log::Message("a message");
        engine::Log::Warning("a warning");
        EXPECT_TRUE(log.Contains(LogLevel::Debug, "a trace"));
        EXPECT_EQ(log.Count(LogLevel::Message), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
    EXPECT_EQ(out.Minimum(), LogLevel::Warning);  // the level set before, not the default
    out.SetMinimum(before);
}

}  // namespace
