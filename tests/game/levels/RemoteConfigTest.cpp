// Remote configuration values: every failure gives the designer default.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/framework/remoteconfig/IRemoteConfigProvider.h"
#include "game/framework/remoteconfig/RemoteConfigManager.h"

namespace levels_tests {
namespace {

// Checks the integer and float lookups of RemoteConfigManager against an in-memory provider: a
// stored text that parses as a whole wins, and the other cases give the caller's default. The
// fixture installs the provider globally before a test and removes it afterwards, so a test just
// edits the map or the ready flag and the next lookup sees it. The lookup count and the last
// fallback show whether the provider was asked, and with what.
class TestProvider : public barkeep::IRemoteConfigProvider {
public:
    bool ready = true;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    // Mutable because the lookup that updates it is const.
    mutable int lookups = 0;
    mutable std::string lastFallback;

    bool IsRemoteConfigsReady() const override { return ready; }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view fallback) const override {
        ++lookups;
        lastFallback = fallback;
        const auto it = values.find(key);
        return it != values.end() ? it->second : std::string(fallback);
    }
};

class RemoteConfigTest : public ::testing::Test {
protected:
    std::shared_ptr<TestProvider> provider = std::make_shared<TestProvider>();
    void SetUp() override { barkeep::SetRemoteConfigProvider(provider); }
    void TearDown() override { barkeep::SetRemoteConfigProvider(nullptr); }
};

TEST_F(RemoteConfigTest, IntegerTextsThatDoNotParseGiveTheDefault) {
    struct Case {
        const char* text;
        int expected;
    };
    // Outer spaces and a leading plus are accepted, but leading digits are not enough: "12.5" and
    // "4x" fail, and 99999999999 exceeds the int range.
    const Case cases[] = {{"42", 42},   {" -7 ", -7},  {"+3", 3},   {"abc", 10},       {"", 10},
                          {"12.5", 10}, {"1,000", 10}, {"4x", 10},  {"99999999999", 10}, {"--1", 10}};
    for (const Case& c : cases) {
        provider->values["price"] = c.text;
        EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("price", 10), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(RemoteConfigTest, FloatTextsThatDoNotParseGiveTheDefault) {
    struct Case {
        const char* text;
        float expected;
    };
    // Only a point separates decimals, and "nan" and "inf" are refused although C's own float
    // parsing accepts them.
    const Case cases[] = {{"2.5", 2.5f}, {"-0.25", -0.25f}, {"1e3", 1000.0f}, {"7", 7.0f},
                          {"2,5", 1.5f}, {"nan", 1.5f},     {"inf", 1.5f},    {"1.2.3", 1.5f}, {"", 1.5f}};
    for (const Case& c : cases) {
        provider->values["delay"] = c.text;
        EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("delay", 1.5f), c.expected) << '"' << c.text << '"';
    }
}

TEST_F(RemoteConfigTest, BlankKeysMissingValuesAndANotReadyServiceGiveTheDefault) {
    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("  ", 5), 5);
    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("", 5), 5);
    EXPECT_EQ(provider->lookups, 0);  // a blank key never asks

    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("no_such_key", 5), 5);
    EXPECT_EQ(provider->lastFallback, "5");
    // The default goes out as text and the provider hands "0.1" back, yet the result must equal
    // 0.1f exactly.
    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("no_such_key", 0.1f), 0.1f);
    EXPECT_EQ(provider->lastFallback, "0.1");

    provider->values["price"] = "99";
    provider->ready = false;
    // "price" now has a usable value, so an unchanged count proves that readiness is checked
    // before the provider is asked.
    const int before = provider->lookups;
    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("price", 5), 5);
    EXPECT_EQ(provider->lookups, before);

    barkeep::SetRemoteConfigProvider(nullptr);  // no service at all: the case until the SDK is in
    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("price", 5), 5);
}

}  // namespace
}  // namespace levels_tests
