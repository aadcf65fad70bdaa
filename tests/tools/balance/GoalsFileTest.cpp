// The design goals file: the shipped one loads; unknown keys, wrong types and bounds that make no
// sense are clear errors naming the file, the JSON path and the key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "BalanceReport.h"
#include "support/TempDataFolder.h"

namespace {

// Reads the goals from the source tree, so changing these values in the content file means
// changing them here as well. BARKEEP_SOURCE_DIR has to be a string literal, since it is joined to
// the next literal at compile time.
TEST(GoalsFileTest, TheShippedGoalsLoad) {
    std::vector<barkeep::LevelBalanceGoals> levels;
    std::string error;
    ASSERT_TRUE(balance::LoadGoals(BARKEEP_SOURCE_DIR "/content", "balance/BalanceGoals.json", levels, error)) << error;
    // Stops here on an empty list, before `levels[0]` is read.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Level, 1);
    EXPECT_FLOAT_EQ(levels[0].PlaySeconds, 2700.0f);
    EXPECT_FLOAT_EQ(levels[0].FirstDrinkWithinSeconds, 20.0f);
    EXPECT_FLOAT_EQ(levels[0].LostCustomersBelowShare, 0.1f);
}

struct BadGoals {
    const char* name;
    const char* levels;            // the "_levels" value, or a whole file when it starts with "!"
    std::vector<const char*> says; // every fragment the error must contain
    // GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const BadGoals& goals, std::ostream* os) { *os << goals.name; }
};

class GoalsFileErrors : public testing::TestWithParam<BadGoals> {};

// Writes one faulty file into a folder of its own, so no case can read the file of another, and
// expects a refusal that leaves the output list empty.
TEST_P(GoalsFileErrors, AreClearAndLoadNothing) {
    testing_support::TempDataFolder root("barkeep-goals");
    ASSERT_FALSE(root.Path().empty());
    // A plain value is wrapped into a valid file: "[]" becomes {"$class": "BalanceGoals",
    // "fields": {"_levels": []}}. A leading "!" is dropped and the rest is written as it stands,
    // for faults outside the level list.
    const std::string text = GetParam().levels[0] == '!'
                                 ? std::string(GetParam().levels + 1)
                                 : std::string(R"({"$class": "BalanceGoals", "fields": {"_levels": )") +
                                       GetParam().levels + "}}";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadGoals opens it.
    std::ofstream(root.Path() + "/goals.json") << text;
    std::vector<barkeep::LevelBalanceGoals> levels;
    std::string error;
    EXPECT_FALSE(balance::LoadGoals(root.Path(), "goals.json", levels, error));
    EXPECT_TRUE(levels.empty());
    for (const char* fragment : GetParam().says) EXPECT_NE(error.find(fragment), std::string::npos) << error;
}

// Indexes in the expected paths count from zero, so the second entry of LevelTwice is reported at
// /_levels/1. The Malformed case gets the closing braces of the wrapper but no closing bracket, so
// its array never ends. The last argument turns each name into part of the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalsFileErrors,
    testing::Values(
        BadGoals{"UnknownKeyInALevel", R"([{"Level": 1, "FirstDrinkWithin": 20}])",
                 {"goals.json: /fields/_levels/0/FirstDrinkWithin: unknown field 'FirstDrinkWithin'"}},
        BadGoals{"UnknownKeyAtTheTop", R"(!{"$class": "BalanceGoals", "fields": {"_levels": [{}], "_speed": 2}})",
                 {"goals.json: /fields/_speed: unknown field '_speed'"}},
        BadGoals{"WrongType", R"([{"Level": 1, "PlaySeconds": "long"}])", {"/fields/_levels/0/PlaySeconds"}},
        BadGoals{"RangeTheWrongWayRound", R"([{"PurchaseGapMinSeconds": 200, "PurchaseGapMaxSeconds": 100}])",
                 {"/fields/_levels/0/PurchaseGapMaxSeconds: is below PurchaseGapMinSeconds"}},
        BadGoals{"ShareAboveOne", R"([{"LostCustomersBelowShare": 10}])", {"LostCustomersBelowShare: a share"}},
        BadGoals{"LevelTwice", R"([{"Level": 1}, {"Level": 1}])", {"/fields/_levels/1/Level: level 1 is listed twice"}},
        BadGoals{"NoLevel", "[]", {"/fields/_levels: lists no level"}},
        BadGoals{"AnotherClass", R"(!{"$class": "Resource", "fields": {}})", {"goals.json: /: not a BalanceGoals file"}},
        BadGoals{"Malformed", "[{", {"goals.json"}}),
    [](const testing::TestParamInfo<BadGoals>& param) { return std::string(param.param.name); });

// The error has to carry the relative path as it was passed in.
TEST(GoalsFileTest, AMissingFileIsAnError) {
    std::vector<barkeep::LevelBalanceGoals> levels;
    std::string error;
    EXPECT_FALSE(balance::LoadGoals(BARKEEP_SOURCE_DIR "/content", "balance/none.json", levels, error));
    EXPECT_NE(error.find("balance/none.json"), std::string::npos) << error;
}

}  // namespace
