/*
 * Supplies the advertising id through a replaceable source. The default one reads the id from its
 * file at each call, and makes and stores a new one when the file gives no well-formed id.
 */
#include "sdk/tarvometrics/AdvertisingId.h"

#include <random>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/File.h"
#include "engine/platform/Path.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {
namespace {

// Accepts 36 characters: dashes at 8, 13, 18 and 23, lowercase hex digits elsewhere. An uppercase
// digit makes the id count as damaged.
bool LooksLikeId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

class DesktopAdvertisingId final : public IAdvertisingIdSource {
public:
    bool IsLimitAdTrackingEnabled() override { return false; }
    std::optional<std::string> AdvertisingId() override {
        const std::string path = engine::platform::Path::Combine(engine::platform::PersistentDataPath(), "advertising_id");
        std::string id;
        if (engine::platform::File::ReadTextFile(path, id, 256) == engine::platform::File::ReadStatus::Ok) {
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
            if (LooksLikeId(id)) return id;
            engine::Log::Warning("Tarvometrics: the advertising id in " + path + " is damaged; a new one is made");
        }
        std::random_device device;
        static constexpr char kHex[] = "0123456789abcdef";
        id.clear();
        for (int i = 0; i < 32; ++i) {
            // Here i counts hex digits, not text positions: dashes before digits 8, 12, 16 and 20
            // land at positions 8, 13, 18 and 23, where LooksLikeId expects them, and 32 digits
            // plus 4 dashes give its 36.
            if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
            id += kHex[device() % 16];
        }
        // The id is returned even if this write fails.
        if (!engine::platform::File::AtomicWrite(path, id + "\n"))
            engine::Log::Warning("Tarvometrics: the advertising id could not be kept; the next run makes another");
        return id;
    }
};

std::shared_ptr<IAdvertisingIdSource>& Installed() {
    static std::shared_ptr<IAdvertisingIdSource> source = std::make_shared<DesktopAdvertisingId>();
    return source;
}

}  // namespace

void SetAdvertisingIdSource(std::shared_ptr<IAdvertisingIdSource> source) {
    Installed() = source ? std::move(source) : std::make_shared<DesktopAdvertisingId>();
}

// The reference does not keep the source alive: installing another may destroy it, so fetch it
// again instead of storing it.
IAdvertisingIdSource& GetAdvertisingIdSource() { return *Installed(); }

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
