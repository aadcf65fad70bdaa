/*
 * Fills one DeviceDescription from the platform layer, uname, sysconf and the cpufreq entry in
 * sysfs. When one of the system calls or the cpufreq file gives nothing, its members keep their
 * defaults or get "Unknown", and the rest is still gathered. The build version and GUID come from
 * macros the build can define, with fallbacks here.
 */
#include "sdk/tarvometrics/DeviceDescription.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <climits>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/File.h"

#ifndef BARKEEP_VERSION
#define BARKEEP_VERSION "0.0.0"
#endif
#ifndef BARKEEP_BUILD_GUID
#define BARKEEP_BUILD_GUID ""
#endif

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {
namespace {

int ProcessorMhz() {
    std::string text;
    if (engine::platform::File::ReadTextFile("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", text, 64) !=
        engine::platform::File::ReadStatus::Ok)
        return 0;
    long kHz = 0;  // the file holds kHz
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), kHz);
    (void)end;
    // Whole MHz, rounded down: 3600000 kHz gives 3600. from_chars stops at the line break after
    // the number without an error.
    return ec == std::errc() && kHz > 0 ? static_cast<int>(kHz / 1000) : 0;
}

}  // namespace

DeviceDescription GatherDeviceDescription() {
    namespace Device = engine::platform::Device;
    DeviceDescription d;
    d.platform = Device::PlatformName();
    d.buildVersion = BARKEEP_VERSION;
    d.companyName = "Barkeep";
    d.productName = "Barkeep";
    d.identifier = "com.barkeep.barkeep";
    d.buildGuid = BARKEEP_BUILD_GUID;
    d.engineVersion = std::string("barkeep-engine ") + BARKEEP_VERSION;
    d.deviceUniqueIdentifier = Device::UniqueDeviceId();
    d.installerName = "Unknown";
    d.systemLanguage = Device::SystemLanguage();
    utsname u{};
    if (uname(&u) == 0) {
        d.deviceModel = u.machine;
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
        d.processorType = u.machine;
    }
    // Zeroed and one byte longer than the size passed on, so a cut-off name still ends in a zero.
    char host[HOST_NAME_MAX + 1] = {};
    d.deviceName = gethostname(host, sizeof host - 1) == 0 ? host : "Unknown";
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
    // give 16384 MB.
    if (pages > 0 && pageSize > 0) d.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    d.processorCount = Device::ProcessorCount();
    d.processorFrequency = ProcessorMhz();
    d.graphicsDeviceName = d.graphicsDeviceType = d.graphicsDeviceVendor = d.graphicsDeviceVersion = "Unknown";
    return d;
}

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
