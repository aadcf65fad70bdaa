// Number formatting and parsing under a process locale that writes a comma as decimal separator.

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <sstream>
#include <string>

#include "game/framework/boot/CultureInfo.h"
#include "game/framework/boot/CultureManager.h"
#include "game/framework/formatting/NumberFormatter.h"
#include "game/framework/remoteconfig/IRemoteConfigProvider.h"
#include "game/framework/remoteconfig/RemoteConfigManager.h"
#include "support/TestWorld.h"

namespace levels_tests {
namespace {

// Numeric conventions of a comma-decimal language, as a machine set to one would have them.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class TextProvider : public barkeep::IRemoteConfigProvider {
public:
    bool IsRemoteConfigsReady() const override { return true; }
    std::string GetRemoteConfigValue(std::string_view, std::string_view) const override { return "2.5"; }
};

std::string Streamed(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

class CultureTest : public testing_support::WorldTest {
protected:
    std::locale saved = std::locale();
    // The locale takes ownership of the facet (reference counted by the standard library).
    void SetUp() override { std::locale::global(std::locale(std::locale::classic(), new CommaDecimal)); }
    void TearDown() override {
        std::locale::global(saved);
        barkeep::SetRemoteConfigProvider(nullptr);
    }
};

TEST_F(CultureTest, NumbersUseAPointWhateverTheMachinesLocale) {
    ASSERT_EQ(Streamed(2.5), "2,5");  // the simulated machine locale is in force

    EXPECT_EQ(barkeep::NumberFormatter::Format(1500), "1.5K");
    EXPECT_EQ(barkeep::NumberFormatter::Format(1234567), "1.23M");
    barkeep::SetRemoteConfigProvider(std::make_shared<TextProvider>());
    EXPECT_EQ(barkeep::RemoteConfigManager::GetRomoteConfigValue("delay", 1.0f), 2.5f);
    EXPECT_EQ(barkeep::CultureInfo::EnUs().ToString(0.5f), "0.5");

    auto& manager = world.CreateObject("Culture").AddComponent<barkeep::CultureManager>();
    ASSERT_TRUE(manager.Culture().has_value());
    EXPECT_EQ(manager.Culture()->Name(), "en-US");
    EXPECT_EQ(barkeep::CultureInfo::CurrentCulture().NumberDecimalSeparator(), '.');
    EXPECT_EQ(Streamed(2.5), "2.5");  // streams made from now on, on any thread

    // The initializer does the same when it starts.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    world.CreateObject("Culture Initializer").AddComponent<barkeep::CultureInfoInitializer>();
    EXPECT_EQ(Streamed(2.5), "2,5");
    Frames(1);
    EXPECT_EQ(Streamed(2.5), "2.5");
}

}  // namespace
}  // namespace levels_tests
