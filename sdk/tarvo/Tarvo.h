#pragma once
// The publisher SDK's facade. It knows none of the outside services: each service's adapter
// writes its operations into the static slots and lists below when it is created, the facade
// starts the services in a fixed order (StartSdk) and forwards the game's MEDIATION_, ANALYTICS_
// and REMOTECONFIG_ calls to whatever was registered. A slot nobody filled makes its call do
// nothing (a query's callbacks are then never called) or give the default.
//
// Slots are cleared when a boot starts (TarvoInitializer), so one process can boot more than
// once (tests); within a run they are filled once and never cleared.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/serialize/DesignerEvent.h"
#include "sdk/tarvo/ITarvoThirdPartySdk.h"
#include "sdk/tarvo/TarvoConfigObject.h"
#include "sdk/tarvo/TarvoSingleton.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

using TarvoJson = nlohmann::ordered_json;
using TarvoAction = std::function<void()>;
using TarvoFailAction = std::function<void(const std::string& reason)>;
using TarvoAdQuery = std::function<void(TarvoAction onSuccess, TarvoFailAction onFail)>;
using TarvoInitializerFn = std::function<void(const TarvoPrivacyFunctions&)>;
using TarvoAsyncInitializerFn = std::function<engine::Routine(TarvoPrivacyFunctions)>;
using TarvoLevelAction = std::function<void(int level)>;
using TarvoCustomEventAction = std::function<void(const std::string& key, float value)>;
using TarvoCustomEventMapAction = std::function<void(const std::string& key, const TarvoJson& parameters)>;
using TarvoAdRevenueAction = std::function<void(const std::string& network, double revenue, const std::string& currency)>;

// One paid impression as the mediation reports it (forwarded to the backend client).
struct TarvoMaxAdRevenue {
    std::string platform, adType, adUnitId, placement;
    double revenue = 0.0;
    std::string precision, network, networkPlacement, dspName, creativeId, waterfallName, testName;
    std::int64_t latency = 0;
    std::vector<std::pair<std::string, std::int64_t>> latencyNetwork;  // network -> response latency, ms
};
using TarvoMaxAdRevenueAction = std::function<void(const TarvoMaxAdRevenue&)>;
using TarvoAttributionAction = std::function<void(const std::string& key, const std::string& value, const std::string& type)>;

class Tarvo : public TarvoSingleton<Tarvo> {
public:
    static constexpr const char* kTypeName = "Tarvo";

    // --- registration slots -------------------------------------------------------------
    static inline engine::Handle<Tarvo_::TarvoConfigObject> TarvoConfigObject;  // the configuration asset
    static inline std::function<engine::Routine(engine::Transform*)> FuncPrivacyGdprPopup;
    static inline std::function<engine::Routine(engine::Transform*)> FuncPrivacyAttPopup;
    static inline std::function<bool(std::string_view)> FuncPrivacyGetConsentByDpsTemplateIdOrName;
    static inline std::function<std::string()> FuncPrivacyGetUserId;
    static inline std::function<bool()> FuncPrivacyGetCcpaFlag, FuncPrivacyGetCoppaFlag, FuncPrivacyGetAttFlag;
    static inline TarvoInitializerFn ActionAttributionInit;
    static inline TarvoAdRevenueAction ActionAttributionAdRevenueEventIronSource, ActionAttributionAdRevenueEventMaxSdk;
    static inline std::vector<TarvoInitializerFn> ActionsSocialsInit;
    static inline TarvoInitializerFn ActionMediationInit;
    static inline TarvoAsyncInitializerFn ActionMediationInitAsync;
    static inline TarvoAction ActionMediationShowBanner, ActionMediationDestroyBanner;
    static inline TarvoAdQuery ActionMediationHasInterstitial, ActionMediationShowInterstitial;
    static inline TarvoAdQuery ActionMediationHasRewarded, ActionMediationShowRewarded;
    static inline std::vector<TarvoInitializerFn> ActionsAnalyticsInit;
    static inline std::vector<TarvoAsyncInitializerFn> ActionsAnalyticsInitAsync;
    static inline std::vector<TarvoLevelAction> ActionsAnalyticsLevelStart, ActionsAnalyticsLevelComplete,
        ActionsAnalyticsLevelFail;
    static inline std::vector<TarvoCustomEventAction> ActionsAnalyticsCustomEvent;
    static inline std::vector<TarvoCustomEventMapAction> ActionsAnalyticsCustomEventDictionary;
    static inline std::function<engine::Routine()> FunctionRemoteConfigsRefresh;
    static inline std::function<TarvoJson(const std::string& key, const TarvoJson& defaultValue)> FunctionRemoteConfigsGet;

    // The backend client's slots (the ironSource and Adjust ones are filled; nothing calls them).
    struct Tarvometrics {
        static inline TarvoMaxAdRevenueAction ActionTarvometricsOnAdRevenueEarnedMax;
        static inline TarvoMaxAdRevenueAction ActionTarvometricsOnAdRevenueEarnedIronSource;
        static inline TarvoAttributionAction ActionTarvometricsOnAttributionChangedAppsflyer;
        static inline TarvoAttributionAction ActionTarvometricsOnAttributionChangedAdjust;
    };

    // Empties every slot and list but the configuration (a new boot).
    static void ClearRegistrations();

    // --- events, raised around the start-up steps ---------------------------------------
    engine::DesignerEvent<> onSdkInitializationStart, onPrivacyInitializationStart, onPrivacyGdprPopupStart,
        onPrivacyGdprPopupEnd, onPrivacyAttPopupStart, onPrivacyAttPopupEnd, onPrivacyInitializationEnd,
        onAttributionInitializationStart, onAttributionInitializationEnd, onSocialsInitializationStart,
        onSocialsInitializationEnd, onMediationInitializationStart, onMediationInitializationEnd,
        onRemoteConfigInitializationStart, onRemoteConfigInitializationEnd, onAnalyticsInitializationStart,
        onAnalyticsInitializationEnd, onSdkInitializationEnd;

    // --- operations ---------------------------------------------------------------------
    void MEDIATION_ShowBanner();
    void MEDIATION_DestroyBanner();
    void MEDIATION_HasInterstitial(TarvoAction onSuccess, TarvoFailAction onFail);
    void MEDIATION_ShowInterstitial(TarvoAction onSuccess, TarvoFailAction onFail);
    void MEDIATION_HasRewarded(TarvoAction onSuccess, TarvoFailAction onFail);
    void MEDIATION_ShowRewarded(TarvoAction onSuccess, TarvoFailAction onFail);
    void ANALYTICS_LevelStart(int level);
    void ANALYTICS_LevelComplete(int level);
    void ANALYTICS_LevelFail(int level);
    void ANALYTICS_CustomEvent(const std::string& key, float value);
    void ANALYTICS_CustomEvent(const std::string& key, const TarvoJson& parameters);
    // The registered getter's value converted to T (int, float, double, bool or std::string);
    // the default without a getter or when the value does not convert.
    template <class T>
    static T REMOTECONFIG_Get(const std::string& key, T defaultValue);

    // Starts the start-up routine (the initializer does this on its first frame).
    void StartSdk();
    bool SdkInitializationEnded() const { return ended_; }
    // True once the remote-configuration step has finished in this run.
    static bool RemoteConfigInitialized() { return remoteConfigDone_; }

    TarvoPrivacyFunctions PrivacyFunctions();

protected:
    void AwakeImpl() override;

private:
    engine::Routine Start();
    engine::Routine HandlePrivacy();
    engine::Routine HandlePrivacyGdprPopup();
    engine::Routine HandleAnalytics();
    void HandleSocials();
    void HandleAttribution();
    engine::Routine HandleMediation();
    engine::Routine HandleRemoteConfig();
    void Query(const char* name, const TarvoAdQuery& slot, TarvoAction onSuccess, TarvoFailAction onFail);

    bool started_ = false;
    bool ended_ = false;
    static inline bool remoteConfigDone_ = false;
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
