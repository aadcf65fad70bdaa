/*
 * Checks both directions of the JSON text used for saves: printing a value in a fixed layout and
 * parsing text that must hold an object. Printing never fails; it substitutes what JSON cannot
 * express and logs one summary. Parsing returns a result with a success flag, an error phrase and
 * the paths of repeated members, and it limits nesting before the real parser runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"

namespace {

using engine::LogLevel;
using engine::platform::PrintSaveLayout;
using Json = nlohmann::ordered_json;

TEST(JsonTextTest, PrintsTheSaveLayout) {
    engine::ScopedLogCapture log{true};
    Json save = Json::object();
    save["version"] = 3;
    save["bar"] = {{"name",
                    "Zo\xC3\xAB's \xE2\x80\x9C"
                    "Caf\xC3\xA9\xE2\x80\x9D"},
                   {"escapes", "quote \" slash \\ tab \t nl \n bell \x07 del \x7F"},
                   {"open", true},
                   {"owner", nullptr}};
    // Whole floats keep ".0" and negative zero keeps its sign. Very large and very small values
    // use an exponent of at least two digits, so 1.5e-7 prints as 1.5e-07, while 0.000001 is still
    // written out in full.
    save["floats"] = Json::array({0.1, 2.0, -0.0, 100000.0, 1e21, 1.5e-7, 0.000001, 3.14159, -2.5e-300});
    // The extremes of both 64-bit types must print digit for digit; the largest unsigned value
    // would be rounded if it passed through a double.
    save["ints"] = Json::array(
        {0, -42, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()});
    save["empty_object"] = Json::object();
    save["empty_array"] = Json::array();
    // "z" is put before "a" because members must keep their insertion order and not be sorted.
    save["nested"] = Json::array({Json::object({{"z", 1}, {"a", Json::array({Json::array()})}})});

    const std::string expected = R"({
  "version": 3,
  "bar": {
    "name": "Zoë's “Café”",
    "escapes": "quote \" slash \\ tab \t nl \n bell \u0007 del )"
                                 "\x7F"
                                 R"(",
    "open": true,
    "owner": null
  },
  "floats": [
    0.1,
    2.0,
    -0.0,
    100000.0,
    1e+21,
    1.5e-07,
    0.000001,
    3.14159,
    -2.5e-300
  ],
  "ints": [
    0,
    -42,
    -9223372036854775808,
    18446744073709551615
  ],
  "empty_object": {},
  "empty_array": [],
  "nested": [
    {
      "z": 1,
      "a": [
        []
      ]
    }
  ]
}
)";
    const std::string printed = PrintSaveLayout(save);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The text reads back to the same values, floats staying floats.
    EXPECT_EQ(Json::parse(printed), save);
    // The comparison above treats the integer 2 and the float 2.0 as equal, so the type of the
    // second float is checked separately.
    EXPECT_TRUE(Json::parse(printed)["floats"][1].is_number_float());
}

TEST(JsonTextTest, ScalarsAndEmptyContainersAtTopLevel) {
    EXPECT_EQ(PrintSaveLayout(Json::object()), "{}\n");
    EXPECT_EQ(PrintSaveLayout(Json::array()), "[]\n");
    EXPECT_EQ(PrintSaveLayout(Json("x")), "\"x\"\n");
}

TEST(JsonTextTest, ValuesJsonCannotHoldArePrintedAsNullAndLogged) {
    engine::ScopedLogCapture log{true};
    // Four problems: NaN, infinity, a C3 lead byte with no continuation byte after it, and FF,
    // which never occurs in UTF-8. The literal is split so that the "b" is not read as part of the
    // hex escape.
    Json save = {{"nan", std::nan("")},
                 {"inf", std::numeric_limits<double>::infinity()},
                 {"bad",
                  "a\xC3"
                  "b\xFF"}};
    EXPECT_EQ(PrintSaveLayout(save),
              "{\n  \"nan\": null,\n  \"inf\": null,\n  \"bad\": \"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"\n}\n");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // one summary line per print
    EXPECT_TRUE(log.Contains(LogLevel::Error, "4 problem(s)"));
}

}  // namespace

namespace {

TEST(JsonParseTest, NestingPastTheLimitIsRefusedBeforeParsing) {
    // The outer object counts as a level, so depth 256 is one object around 255 arrays.
    const auto nested = [](int depth) {
        return "{\"a\": " + std::string(static_cast<size_t>(depth - 1), '[') +
               std::string(static_cast<size_t>(depth - 1), ']') + "}";
    };
    Json out;
    EXPECT_TRUE(engine::platform::ParseJsonObject(nested(256), out).ok);
    const auto refused = engine::platform::ParseJsonObject(nested(257), out);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "it is nested deeper than 256 levels");
    // A hundred thousand levels are refused just the same, without deep recursion anywhere.
    EXPECT_FALSE(engine::platform::ParseJsonObject(nested(100000), out).ok);
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    EXPECT_TRUE(engine::platform::ParseJsonObject("{\"a\": \"" + std::string(1000, '[') + "\\\"[[\"}", out).ok);

    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c : {Case{"", "it is empty"}, Case{"{\"a\": ", "it is not valid JSON"}, Case{"[1]", "it holds JSON that is not an object"}}) {
        EXPECT_EQ(engine::platform::ParseJsonObject(c.text, out).error, c.error) << c.text;
    }
}

TEST(JsonParseTest, MembersGivenTwiceAreReportedWithTheirPath) {
    Json out;
    // Array positions are left out of the path, giving "list.y", and the paths come in the order
    // the repeats are met. The last value given wins.
    const auto parsed = engine::platform::ParseJsonObject(
        "{\"a\": 1, \"b\": {\"x\": 1, \"x\": 2}, \"list\": [{\"y\": 1, \"y\": 2}, {\"y\": 3}], \"a\": 3}", out);
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.duplicateKeys, (std::vector<std::string>{"b.x", "list.y", "a"}));
    EXPECT_EQ(out["a"], 3);
    EXPECT_EQ(out["b"]["x"], 2);
    // The same name in a nested object or in sibling objects is not a repeat.
    EXPECT_TRUE(engine::platform::ParseJsonObject("{\"a\": {\"a\": 1}, \"b\": [{\"a\": 1}, {\"a\": 2}]}", out)
                    .duplicateKeys.empty());
}

}  // namespace
