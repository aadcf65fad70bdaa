/*
 * Checks the facts reported about the machine: language, platform, processor count, a lasting
 * device id and the opening of web addresses. The id is stored in the persistent data folder, so
 * its tests steer it by switching that folder, and the fixture resets the switch afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/File.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace Device = engine::platform::Device;
namespace File = engine::platform::File;
using engine::LogLevel;

class DeviceInfoTest : public platform_tests::TempFolderTest {
protected:
    void TearDown() override {
        engine::platform::SetPersistentDataPath("");
        TempFolderTest::TearDown();
    }
};

TEST_F(DeviceInfoTest, LanguageComesFromTheLocaleCode) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Only the language part counts, in either letter case: "de_DE.UTF-8" is read as "de" and
    // "JA_JP" as "ja". "C", "POSIX" and an empty locale mean English, while a code that is not
    // recognised gives "Unknown" and not a default language.
    const Case cases[] = {
        {"en_US.UTF-8", "English"}, {"de_DE.UTF-8", "German"}, {"fr", "French"},     {"pt_BR", "Portuguese"},
        {"sr@latin", "Unknown"},    {"C", "English"},          {"POSIX", "English"}, {"", "English"},
        {"JA_JP", "Japanese"},      {"xx_YY", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(DeviceInfoTest, PlatformFacts) {
    EXPECT_EQ(Device::PlatformName(), "Linux");
    EXPECT_GE(Device::ProcessorCount(), 1);
}

TEST_F(DeviceInfoTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    engine::platform::SetPersistentDataPath(In("one"));
    const std::string id = Device::UniqueDeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Device::UniqueDeviceId(), id);
    EXPECT_TRUE(File::Exists(In("one/device_id")));

    engine::platform::SetPersistentDataPath(In("two"));
    EXPECT_NE(Device::UniqueDeviceId(), id);  // another install, another id

    // Content that is not a valid id is replaced with a warning, and the new id must be stored, or
    // the second call below would return yet another one.
    ASSERT_TRUE(File::WriteAllText(In("two/device_id"), "garbage"));
    const std::string replaced = Device::UniqueDeviceId();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "device_id"));
    EXPECT_EQ(Device::UniqueDeviceId(), replaced);
}

TEST_F(DeviceInfoTest, OpenUrlOnlyLogsAndRefusesNonWebUrls) {
    EXPECT_TRUE(Device::OpenUrl("https://example.org/?q=a;b"));
    EXPECT_TRUE(log.Contains(LogLevel::Message, "https://example.org/?q=a;b"));
    // The refused inputs are an empty string, a scheme with nothing after it, two schemes other
    // than http and https, and an address containing a line break. Each one logs a single error,
    // which gives the five counted below.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "http://a\nb"}) {
        EXPECT_FALSE(Device::OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
}

}  // namespace
