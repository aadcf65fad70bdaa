#pragma once
// The SDK's configuration asset: the publisher's keys and ids of every outside service, one
// asset per game. Keys and tokens are the publisher's secrets: they live only here and are
// never logged.
//
// Every field `_name` has the property pair name() / set_name(value); TarvoConfig is the same
// set of fields as a plain record (booleans optional; an absent one copies over as false).

#include <optional>
#include <string>

#include "engine/core/Asset.h"

// Every field of the asset in its order: S(name) for a string, B(name) for a bool.
#define TARVO_CONFIG_FIELDS(S, B)                                                                   \
    S(tarvometrics_gameId) B(tarvometrics_isEnabled)                                                \
    S(usercentrics_settingsId) B(usercentrics_isGeoRuleset) B(usercentrics_debugMode)               \
    S(adjust_appToken) S(adjust_firstLaunchEventToken) B(adjust_debugMode)                          \
    S(appsflyer_devKey) S(appsflyer_iosAppId) B(appsflyer_getConversionData) B(appsflyer_debugMode) \
    S(ironsource_appKeyAndroid) S(ironsource_appKeyIos) B(ironsource_enableAdmob)                   \
    S(ironsource_admobAppIdAndroid) S(ironsource_admobAppIdIos)                                     \
    S(firebase_googleServicesJson) S(firebase_googleServicesPlist)                                  \
    S(gameanalytics_androidSecretKey) S(gameanalytics_androidGameKey)                               \
    S(gameanalytics_iosSecretKey) S(gameanalytics_iosGameKey)                                       \
    S(maxsdk_adUnitIosRewarded) S(maxsdk_adUnitIosInterstitial) S(maxsdk_adUnitIosBanner)           \
    S(maxsdk_adUnitAndroidRewarded) S(maxsdk_adUnitAndroidInterstitial)                             \
    S(maxsdk_adUnitAndroidBanner) S(maxsdk_applovinSdkKey) B(maxsdk_enableAdmob)                    \
    S(maxsdk_admobAppIdAndroid) S(maxsdk_admobAppIdIos)                                             \
    S(facebook_appName) S(facebook_clientToken) S(facebook_appId)

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

struct TarvoConfig {
#define TARVO_S(n) std::string n;
#define TARVO_B(n) std::optional<bool> n;
    TARVO_CONFIG_FIELDS(TARVO_S, TARVO_B)
#undef TARVO_S
#undef TARVO_B
};

class TarvoConfigObject : public engine::Asset {
public:
#define TARVO_S(n)                                   \
    const std::string& n() const { return _##n; }    \
    void set_##n(std::string value) { _##n = std::move(value); }
#define TARVO_B(n)                       \
    bool n() const { return _##n; }      \
    void set_##n(bool value) { _##n = value; }
    TARVO_CONFIG_FIELDS(TARVO_S, TARVO_B)
#undef TARVO_S
#undef TARVO_B

    void SetTarvometricsGameId(std::string id) { _tarvometrics_gameId = std::move(id); }
    TarvoConfig ToTarvoConfig() const;
    void FromTarvoConfig(const TarvoConfig& config);
    void Clear();

private:
    friend struct TarvoConfigObjectFields;
#define TARVO_S(n) std::string _##n;
#define TARVO_B(n) bool _##n = false;
    TARVO_CONFIG_FIELDS(TARVO_S, TARVO_B)
#undef TARVO_S
#undef TARVO_B
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
