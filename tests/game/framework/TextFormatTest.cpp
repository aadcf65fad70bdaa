// Composite formats, fixed decimals, zero padding and time spans.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/framework/formatting/TextFormat.h"

namespace {

namespace TextFormat = barkeep::TextFormat;
using engine::LogLevel;

// Checks text formatting by comparing complete output strings, mostly in tables of input and
// expected text. Malformed formats, a negative decimal count and a not-a-number time do not throw:
// each logs one error and still returns text. The failure checks therefore pair the returned text
// with an error count, using a log capture opened just before the calls it has to count.
TEST(TextFormatTest, CompositeFormatsAsTheDesignWritesThem) {
    struct Case {
        std::string got, expected;
    };
    // Rounding works on the value as stored: 1.005f lies slightly below 1.005 and gives 1.00,
    // while 12.345f lies slightly above and gives 12.35. Zero padding counts digits and not the
    // sign, so -5 under "00" is -05, and 7.6 is rounded to 8 before it is padded. A '#' drops a
    // digit that is not needed, even the zero before the point.
    const Case cases[] = {
        {TextFormat::Format("Not Enough {0}", "Money"), "Not Enough Money"},
        {TextFormat::Format("{0}/{1}", 3, 10), "3/10"},
        {TextFormat::Format("{1} before {0}, {0} again", "a", "b"), "b before a, a again"},
        {TextFormat::Format("x{0}", 12), "x12"},
        {TextFormat::Format("{0:F2}", 3.14159), "3.14"},
        {TextFormat::Format("{0:F2}", 0.0f), "0.00"},
        {TextFormat::Format("{0:F}", 2.5), "2.50"},
        {TextFormat::Format("{0:F0}", 2.4), "2"},
        {TextFormat::Format("{0:0.00}s", 1.005f), "1.00s"},
        {TextFormat::Format("{0:0.0}", 2.26), "2.3"},
        {TextFormat::Format("{0:0.0}", 7), "7.0"},
        {TextFormat::Format("{0:00}", 7), "07"},
        {TextFormat::Format("{0:00}", 123), "123"},
        {TextFormat::Format("{0:00}", -5), "-05"},
        {TextFormat::Format("{0:00}", 7.6), "08"},
        {TextFormat::Format("{0:D2}", 7), "07"},
        {TextFormat::Format("{0:D3}", -7), "-007"},
        {TextFormat::Format("{0:0.##}", 2.5), "2.5"},
        {TextFormat::Format("{0:0.##}", 2.0), "2"},
        {TextFormat::Format("{0:#.##}", 0.25), ".25"},
        {TextFormat::Format("{0}", 0.1), "0.1"},
        {TextFormat::Format("{0}", 2.0f), "2"},
        {TextFormat::Format("{0}.{1}.({2})", "Ads", "OnAppPause", true), "Ads.OnAppPause.(True)"},
        {TextFormat::Format("Disabled:{0}", false), "Disabled:False"},
        {TextFormat::Format("[{0,4}][{1,-4}]", 7, "ab"), "[   7][ab  ]"},
        {TextFormat::Format("{{{0}}}", 5), "{5}"},
        {TextFormat::Format("{0:F2}", "text"), "text"},
        {TextFormat::Format("no placeholders"), "no placeholders"},
        {TextFormat::Format("Interstitial Triggered Timer:{0:0.00}s Disabled:{1} , Locked:{2}", 12.345f, true, false),
         "Interstitial Triggered Timer:12.35s Disabled:True , Locked:False"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextFormatTest, MalformedFormatsLogAndComeBackUnchanged) {
    // "{1}" asks for a second argument when one is passed, and "{0:D2}", which pads an integer
    // above, is refused here because the argument is 2.5.
    const std::string bad[] = {"{0",      "a}b",   "{x}",    "{0:Q3}", "{1}",   "{0:D2}",
                               "{0,abc}", "{0:0.#0}", "{-1}", "{0:F999}", "{0,-999}"};
    for (const std::string& format : bad) {
        // A new capture for each format makes the count below apply to that format alone.
        engine::ScopedLogCapture log{true};
        EXPECT_EQ(TextFormat::Format(format, 2.5), format);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << format;
    }
    engine::ScopedLogCapture log{true};
    // One character over the limit and no braces, so length is the only thing wrong with it.
    EXPECT_EQ(TextFormat::Format(std::string(TextFormat::kMaxFormatLength + 1, 'a'), 1).size(),
              TextFormat::kMaxFormatLength + 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(TextFormatTest, FixedDecimalsAndZeroPadding) {
    EXPECT_EQ(TextFormat::Fixed(2.5, 2), "2.50");
    EXPECT_EQ(TextFormat::Fixed(-0.125, 1), "-0.1");
    EXPECT_EQ(TextFormat::Fixed(1234.5678, 0), "1235");
    EXPECT_EQ(TextFormat::ZeroPadded(5, 3), "005");
    EXPECT_EQ(TextFormat::ZeroPadded(-5, 2), "-05");
    // The width is a minimum: longer numbers are not cut.
    EXPECT_EQ(TextFormat::ZeroPadded(12345, 2), "12345");
    engine::ScopedLogCapture log{true};
    EXPECT_EQ(TextFormat::Fixed(1.0, -1), "1");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(TextFormatTest, TimeSpansAndDurations) {
    struct Case {
        double seconds;
        const char* pattern;
        const char* expected;
    };
    // The largest unit in the pattern is not wrapped: 3725 seconds is 62:05 without hours and
    // 01:02:05 with them, and 90061 seconds shows 25 hours. Fractions are cut, so 59.99 stays at
    // 59, and negative times show as zero. Quoted or backslash-escaped characters are copied as
    // they are.
    for (Case c : {Case{75, "mm:ss", "01:15"}, Case{3725, "hh:mm:ss", "01:02:05"}, Case{3725, "mm:ss", "62:05"},
                   Case{59.99, "mm:ss", "00:59"}, Case{-3, "mm:ss", "00:00"}, Case{9, "m:ss", "0:09"},
                   Case{90061, "h:mm:ss", "25:01:01"}, Case{61, "m' min 's", "1 min 1"}, Case{61, "mm\\:ss", "01:01"}})
        EXPECT_EQ(TextFormat::Time(c.seconds, c.pattern), c.expected) << c.seconds << " " << c.pattern;
    // 7509 seconds is 2h 5m 9s, and the seconds are dropped once a larger unit is shown. In the
    // same way 125 seconds becomes 2m.
    EXPECT_EQ(TextFormat::Duration(2 * 3600 + 5 * 60 + 9), "2h 5m");
    EXPECT_EQ(TextFormat::Duration(3600), "1h 0m");
    EXPECT_EQ(TextFormat::Duration(125), "2m");
    EXPECT_EQ(TextFormat::Duration(59.9), "59s");
    EXPECT_EQ(TextFormat::Duration(-1), "0s");
    engine::ScopedLogCapture log{true};
    EXPECT_EQ(TextFormat::Time(std::numeric_limits<double>::quiet_NaN(), "mm:ss"), "00:00");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
