#pragma once
// Remote overrides of designer numbers (prices, upgrade values, the first-interstitial delay).
//
// GetRomoteConfigValue<T>(id, defaultValue), T int or float, never fails:
//   a blank id gives the default without asking the provider; so does a provider that is
//   missing or not ready; otherwise the provider's text for `id` (with the default's text as its
//   fallback) is parsed as an en-US decimal integer / floating-point number, and any text that
//   does not parse gives the default.

#include <string_view>
#include <type_traits>

#include "game/framework/singleton/Singleton.h"

namespace barkeep {

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
public:
    template <class T>
        requires(std::is_same_v<T, int> || std::is_same_v<T, float>)
    static T GetRomoteConfigValue(std::string_view id, T defaultValue) {
        T value = defaultValue;
        return Lookup(id, defaultValue, value) ? value : defaultValue;
    }

private:
    // True with `out` set when a remote value applied.
    static bool Lookup(std::string_view id, int defaultValue, int& out);
    static bool Lookup(std::string_view id, float defaultValue, float& out);
};

}  // namespace barkeep
