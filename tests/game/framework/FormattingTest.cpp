// Number formatting and the small utilities.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "game/framework/formatting/NumberFormatter.h"
#include "game/framework/utilities/NumberExtensions.h"
#include "game/framework/utilities/SceneExtensions.h"
#include "game/framework/utilities/StringExtensions.h"
#include "game/framework/utilities/VectorExtensions.h"

namespace {

using barkeep::NumberFormatter;

// Checks the formatting and utility functions as plain calls with known results, with no world or
// fixture. Most tests walk a table of inputs and expected outputs and print the input on failure,
// so a new case is just another row. Two rounding rules live side by side: the number formatter
// rounds halves away from zero, while RoundToInt rounds them to the even neighbour.
TEST(NumberFormatterTest, AbbreviatesWithExactDecimalRounding) {
    struct Case {
        int number;
        const char* format;
        const char* expected;
    };
    // Numbers below 1000, negative ones included, get no suffix. The suffix is chosen before
    // rounding: 999999 becomes 999.999, which rounds to 1000 and keeps its K instead of turning
    // into 1M. Literal characters in the format surround the digits, and the suffix follows them,
    // as in ~1.5~K.
    const Case cases[] = {
        {999, "#.##", "999"},
        {0, "#.##", "0"},
        {-1500, "#.##", "-1500"},
        {-2000000000, "#.##", "-2000000000"},
        {1000, "#.##", "1K"},
        {1500, "#.##", "1.5K"},
        {1234, "#.##", "1.23K"},
        {1235, "#.##", "1.24K"},   // half away from zero, exact (no binary 1.2349999)
        {1005, "#.##", "1.01K"},
        {1004, "#.##", "1K"},
        {999999, "#.##", "1000K"},
        {1000000, "#.##", "1M"},
        {2000000, "#.##", "2M"},
        {999999999, "#.##", "1000M"},
        {1230000000, "#.##", "1.23B"},
        {2147483647, "#.##", "2.15B"},
        {1500, "0.00", "1.50K"},
        {1500, "#", "2K"},
        {2500, "0", "3K"},  // away from zero, not to even
        {1234567, "#,##0.0", "1.2M"},
        {1500, "~#.#~", "~1.5~K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatter::Format(c.number, c.format), c.expected) << c.number << " with " << c.format;
    }
    EXPECT_EQ(NumberFormatter::Format(1500), "1.5K");
    // The quotient form adds no suffix: 123456789 divided by 1 is printed in full, with group
    // separators.
    EXPECT_EQ(NumberFormatter::FormatQuotient(123456789, 1, "#,##0"), "123,456,789");
}

TEST(UtilitiesTest, RoundingAndLimits) {
    // 2.5 goes down to 2 and 3.5 up to 4, as both halves go to the even number.
    const std::vector<std::pair<float, int>> rounds = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.49f, 0}, {1.51f, 2}};
    for (auto [value, expected] : rounds) EXPECT_EQ(barkeep::RoundToInt(value), expected) << value;
    // Floor goes towards negative infinity; a plain cast to int would give 0.
    EXPECT_EQ(barkeep::FloorToInt(-0.5f), -1);
    EXPECT_EQ(barkeep::CeilToInt(0.1f), 1);
    EXPECT_EQ(barkeep::Clamp(5, 0, 3), 3);
    EXPECT_EQ(barkeep::AtLeast(2.0f, 3.0f), 3.0f);
    EXPECT_EQ(barkeep::Clamp01(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(barkeep::PortionOf(1, 4), 0.25f);
    EXPECT_TRUE(barkeep::IsDivisibleBy(9, 3));
    EXPECT_FALSE(barkeep::IsDivisibleBy(10, 3));
    EXPECT_EQ(barkeep::To(true, std::string("yes"), std::string("no")), "yes");
    EXPECT_EQ(barkeep::ToFloat01(false), 0.0f);
}

TEST(UtilitiesTest, IsDivisibleByZeroIsLoggedNotACrash) {
    engine::ScopedLogCapture log{true};
    EXPECT_FALSE(barkeep::IsDivisibleBy(4, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // The lowest int divided by -1 overflows, and so does the remainder in C++, so this pair needs
    // handling of its own. It is written as a subtraction because the literal 2147483648 does not
    // fit an int.
    EXPECT_TRUE(barkeep::IsDivisibleBy(-2147483647 - 1, -1));
}

TEST(UtilitiesTest, ToSnakeCase) {
    // A capital gets an underscore before it unless it starts the text or already follows one. A
    // space turns into an underscore without doubling it, and digits and punctuation pass through.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"PlayerMoveSpeed", "player_move_speed"},
        {"moveSpeed", "move_speed"},
        {"Already_Snake", "already_snake"},
        {"Some Text Here", "some_text_here"},
        {"level2Done!", "level2_done!"},
        {"_Private", "_private"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(barkeep::ToSnakeCase(in), out) << in;
    EXPECT_TRUE(barkeep::IsNullOrWhiteSpace(" \t\n"));
    EXPECT_FALSE(barkeep::IsNullOrWhiteSpace(" a "));
    // A single space counts as content here, unlike in the whitespace check above.
    EXPECT_TRUE(barkeep::IsNotNullOrEmpty(" "));
}

TEST(UtilitiesTest, VectorsColoursAndArrays) {
    const glm::vec3 v{1, 2, 3};
    EXPECT_EQ(barkeep::IgnoreAxis(v, barkeep::AxisX | barkeep::AxisZ), glm::vec3(0, 2, 0));
    // With a third argument, the selected axis takes its value from there, 8 for Y, instead of
    // zero.
    EXPECT_EQ(barkeep::IgnoreAxis(v, barkeep::AxisY, glm::vec3(7, 8, 9)), glm::vec3(1, 8, 3));
    // The second component moves to Z, and the extra argument becomes the height Y.
    EXPECT_EQ(barkeep::XyToXz(glm::vec2(4, 5), 1), glm::vec3(4, 1, 5));
    EXPECT_EQ(barkeep::WithY(v, 0), glm::vec3(1, 0, 3));
    EXPECT_TRUE(barkeep::Includes(engine::LayerMask::Of(31), 31));
    EXPECT_FALSE(barkeep::Includes(engine::LayerMask::Of(3), 4));
    EXPECT_EQ(barkeep::Contrast(engine::Color(1, 1, 0.2f, 0.3f)), engine::Color::Black());
    EXPECT_EQ(barkeep::Contrast(engine::Color(0.2f, 0.3f, 1)), engine::Color::White());
    // The results are random, so only properties that hold for every draw are checked: a flat Y
    // and a length within the radius.
    const glm::vec3 r = barkeep::RandomXZ(-1, 1);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_LE(glm::length(barkeep::RandomInsideSphere(2)), 2.0f);
    std::vector<int> items{1, 2, 3};
    barkeep::Swap(items, 0, 2);
    EXPECT_EQ(items, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(barkeep::LastIndex(items), 2);
}

}  // namespace
