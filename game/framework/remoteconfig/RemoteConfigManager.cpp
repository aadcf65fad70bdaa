/*
 * Reads numeric overrides from the installed remote configuration provider. A lookup sends the
 * default along as text, takes back the provider's text and parses it with the current culture. It
 * reports success only if both steps work, and the caller's template then picks between the parsed
 * value and the default.
 */
#include "game/framework/remoteconfig/RemoteConfigManager.h"

#include <string>

#include "engine/serialize/ClassRegistry.h"
#include "game/framework/boot/CultureInfo.h"
#include "game/framework/remoteconfig/IRemoteConfigProvider.h"

namespace barkeep {
namespace {

// A function-local static is built on first use, so installing a provider during static
// initialization does not depend on file order.
std::shared_ptr<IRemoteConfigProvider>& ProviderSlot() {
    static std::shared_ptr<IRemoteConfigProvider> provider;
    return provider;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

// The provider's text for `id`, or nothing when no remote value can apply.
bool RemoteText(std::string_view id, const std::string& fallback, std::string& text) {
    if (IsBlank(id)) return false;
    // The copied pointer keeps the provider alive through both calls, even if another is installed
    // meanwhile.
    const std::shared_ptr<IRemoteConfigProvider> provider = ProviderSlot();
    if (!provider || !provider->IsRemoteConfigsReady()) return false;
    text = provider->GetRemoteConfigValue(id, fallback);
    return true;
}

}  // namespace

void SetRemoteConfigProvider(std::shared_ptr<IRemoteConfigProvider> provider) { ProviderSlot() = std::move(provider); }
std::shared_ptr<IRemoteConfigProvider> GetRemoteConfigProvider() { return ProviderSlot(); }

bool RemoteConfigManager::Lookup(std::string_view id, int defaultValue, int& out) {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    std::string text;
    // Parsing is skipped when no text was obtained.
    return RemoteText(id, culture.ToString(defaultValue), text) && culture.TryParseInt(text, out);
}

bool RemoteConfigManager::Lookup(std::string_view id, float defaultValue, float& out) {
    const CultureInfo& culture = CultureInfo::CurrentCulture();
    std::string text;
    return RemoteText(id, culture.ToString(defaultValue), text) && culture.TryParseFloat(text, out);
}

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<RemoteConfigManager, engine::Component>("RemoteConfigManager"), true);
}  // namespace

}  // namespace barkeep
