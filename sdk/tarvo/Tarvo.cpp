/*
 * Starts the service adapters in a fixed order and forwards the game's ad, analytics and
 * remote-config calls to them. Adapters put callbacks into static slots beforehand; StartSdk then
 * launches one routine that works through the stages, awaiting those that can take time, with
 * events raised around each. An empty slot is skipped, so start-up completes even with no adapter
 * present. The game-facing calls do not wait for start-up: they use whatever the slot holds at
 * that moment.
 */
#include "sdk/tarvo/Tarvo.h"

#include <cmath>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "sdk/tarvo/TarvoLog.h"

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

// The slots are static, so their callbacks stay until they are emptied here. A slot added to the
// facade needs a line here too. started_ is left alone, so clearing does not let StartSdk run
// again.
void Tarvo::ClearRegistrations() {
    FuncPrivacyGdprPopup = {};
    FuncPrivacyAttPopup = {};
    FuncPrivacyGetConsentByDpsTemplateIdOrName = {};
    FuncPrivacyGetUserId = {};
    FuncPrivacyGetCcpaFlag = {};
    FuncPrivacyGetCoppaFlag = {};
    FuncPrivacyGetAttFlag = {};
    ActionAttributionInit = {};
    ActionAttributionAdRevenueEventIronSource = {};
    ActionAttributionAdRevenueEventMaxSdk = {};
    ActionsSocialsInit.clear();
    ActionMediationInit = {};
    ActionMediationInitAsync = {};
    ActionMediationShowBanner = {};
    ActionMediationDestroyBanner = {};
    ActionMediationHasInterstitial = {};
    ActionMediationShowInterstitial = {};
    ActionMediationHasRewarded = {};
    ActionMediationShowRewarded = {};
    ActionsAnalyticsInit.clear();
    ActionsAnalyticsInitAsync.clear();
    ActionsAnalyticsLevelStart.clear();
    ActionsAnalyticsLevelComplete.clear();
    ActionsAnalyticsLevelFail.clear();
    ActionsAnalyticsCustomEvent.clear();
    ActionsAnalyticsCustomEventDictionary.clear();
    FunctionRemoteConfigsRefresh = {};
    FunctionRemoteConfigsGet = {};
    Tarvometrics::ActionTarvometricsOnAdRevenueEarnedMax = {};
    Tarvometrics::ActionTarvometricsOnAdRevenueEarnedIronSource = {};
    Tarvometrics::ActionTarvometricsOnAttributionChangedAppsflyer = {};
    Tarvometrics::ActionTarvometricsOnAttributionChangedAdjust = {};
    remoteConfigDone_ = false;
}

void Tarvo::AwakeImpl() { TarvoLog(*this, ".AwakeImpl Initializing Tarvo SDK"); }

TarvoPrivacyFunctions Tarvo::PrivacyFunctions() {
    // The order must match the fields of TarvoPrivacyFunctions: the three flag functions share one
    // type there, so a swap would compile unnoticed. The functions are copied, so a consent slot
    // filled later does not reach a struct already handed out.
    return {FuncPrivacyGetConsentByDpsTemplateIdOrName, FuncPrivacyGetUserId, FuncPrivacyGetCcpaFlag,
            FuncPrivacyGetCoppaFlag, FuncPrivacyGetAttFlag, &GetTransform()};
}

void Tarvo::StartSdk() {
    // The flag is set before the routine begins, so a second call does nothing, even one made from
    // a handler during start-up.
    if (started_) return;
    started_ = true;
    StartRoutine(Start());
}

engine::Routine Tarvo::Start() {
    TarvoLog(*this, ".Start start");
    onSdkInitializationStart.Invoke();
    // Privacy comes first because the adapters started afterwards receive the consent functions.
    // Socials and attribution are plain calls, so they are finished before mediation begins.
    co_await HandlePrivacy();
    co_await HandleAnalytics();
    HandleSocials();
    HandleAttribution();
    co_await HandleMediation();
    co_await HandleRemoteConfig();
    // Set before the event, so its handlers already see start-up as ended.
    ended_ = true;
    onSdkInitializationEnd.Invoke();
    TarvoLog(*this, ".Start end");
}

engine::Routine Tarvo::HandlePrivacy() {
    TarvoLog(*this, ".HandlePrivacy start");
    onPrivacyInitializationStart.Invoke();
    co_await HandlePrivacyGdprPopup();
    onPrivacyInitializationEnd.Invoke();
    TarvoLog(*this, ".HandlePrivacy end");
}

engine::Routine Tarvo::HandlePrivacyGdprPopup() {
    TarvoLog(*this, ".HandlePrivacyGdprPopup start");
    onPrivacyGdprPopupStart.Invoke();
    // Without a popup adapter there is nothing to await, yet both popup events still fire.
    if (FuncPrivacyGdprPopup) co_await FuncPrivacyGdprPopup(&GetTransform());
    onPrivacyGdprPopupEnd.Invoke();
    TarvoLog(*this, ".HandlePrivacyGdprPopup end");
}

engine::Routine Tarvo::HandleAnalytics() {
    TarvoLog(*this, ".HandleAnalytics start");
    onAnalyticsInitializationStart.Invoke();
    const TarvoPrivacyFunctions privacy = PrivacyFunctions();
    // The loop runs over a copy, so an initializer may register another without invalidating the
    // iteration; the newcomer is not run in this pass.
    for (const auto& init : std::vector<TarvoInitializerFn>(ActionsAnalyticsInit))
        if (init) init(privacy);
    // Copied after the synchronous pass, so an entry added during that pass is still run. The
    // entries are awaited one by one, so a slow one delays those behind it.
    for (const auto& init : std::vector<TarvoAsyncInitializerFn>(ActionsAnalyticsInitAsync))
        if (init) co_await init(privacy);
    onAnalyticsInitializationEnd.Invoke();
    TarvoLog(*this, ".HandleAnalytics end");
}

void Tarvo::HandleSocials() {
    TarvoLog(*this, ".HandleSocials start");
    onSocialsInitializationStart.Invoke();
    const TarvoPrivacyFunctions privacy = PrivacyFunctions();
    for (const auto& init : std::vector<TarvoInitializerFn>(ActionsSocialsInit))
        if (init) init(privacy);
    onSocialsInitializationEnd.Invoke();
    TarvoLog(*this, ".HandleSocials end");
}

void Tarvo::HandleAttribution() {
    TarvoLog(*this, ".HandleAttribution start");
    onAttributionInitializationStart.Invoke();
    if (ActionAttributionInit) ActionAttributionInit(PrivacyFunctions());
    onAttributionInitializationEnd.Invoke();
    TarvoLog(*this, ".HandleAttribution end");
}

engine::Routine Tarvo::HandleMediation() {
    TarvoLog(*this, ".HandleMediation start");
    onMediationInitializationStart.Invoke();
    // The synchronous slot takes precedence: if both are filled, the awaited one is not started.
    if (ActionMediationInit) {
        ActionMediationInit(PrivacyFunctions());
    } else if (ActionMediationInitAsync) {
        co_await ActionMediationInitAsync(PrivacyFunctions());
    }
    onMediationInitializationEnd.Invoke();
    TarvoLog(*this, ".HandleMediation end");
}

engine::Routine Tarvo::HandleRemoteConfig() {
    TarvoLog(*this, ".HandleRemoteConfig start");
    onRemoteConfigInitializationStart.Invoke();
    if (FunctionRemoteConfigsRefresh) co_await FunctionRemoteConfigsRefresh();
    // Set before the end event so its handlers can see it. It marks the stage as over and is also
    // set when no refresh function is registered.
    remoteConfigDone_ = true;
    onRemoteConfigInitializationEnd.Invoke();
    TarvoLog(*this, ".HandleRemoteConfig end");
}

void Tarvo::MEDIATION_ShowBanner() {
    TarvoLog(*this, ".MEDIATION_ShowBanner start");
    if (ActionMediationShowBanner) ActionMediationShowBanner();
    TarvoLog(*this, ".MEDIATION_ShowBanner end");
}

void Tarvo::MEDIATION_DestroyBanner() {
    TarvoLog(*this, ".MEDIATION_DestroyBanner start");
    if (ActionMediationDestroyBanner) ActionMediationDestroyBanner();
    TarvoLog(*this, ".MEDIATION_DestroyBanner end");
}

// The callbacks move on to the slot, which decides when to answer, so the "end" log means the
// request was passed on, not that an answer came. With an empty slot neither callback runs.
void Tarvo::Query(const char* name, const TarvoAdQuery& slot, TarvoAction onSuccess, TarvoFailAction onFail) {
    TarvoLog(*this, std::string(".") + name + " start");
    if (slot) slot(std::move(onSuccess), std::move(onFail));
    TarvoLog(*this, std::string(".") + name + " end");
}

void Tarvo::MEDIATION_HasInterstitial(TarvoAction s, TarvoFailAction f) {
    Query("MEDIATION_HasInterstitial", ActionMediationHasInterstitial, std::move(s), std::move(f));
}
void Tarvo::MEDIATION_ShowInterstitial(TarvoAction s, TarvoFailAction f) {
    Query("MEDIATION_ShowInterstitial", ActionMediationShowInterstitial, std::move(s), std::move(f));
}
void Tarvo::MEDIATION_HasRewarded(TarvoAction s, TarvoFailAction f) {
    Query("MEDIATION_HasRewarded", ActionMediationHasRewarded, std::move(s), std::move(f));
}
void Tarvo::MEDIATION_ShowRewarded(TarvoAction s, TarvoFailAction f) {
    Query("MEDIATION_ShowRewarded", ActionMediationShowRewarded, std::move(s), std::move(f));
}

namespace {
// Handlers run in registration order; an exception stops the rest and reaches the caller.
template <class List, class... Args>
void CallAll(const List& list, const Args&... args) {
    // Iterates over a copy: if the first of two handlers registers a third, the second still runs
    // and the third waits for the next call.
    for (const auto& action : List(list))
        if (action) action(args...);
}

// Floats print as the shortest text that reads back the same ("2.5", "300").
std::string FloatText(float value) {
    std::ostringstream s;
    // The classic locale keeps "." as the decimal point and adds no digit grouping, whatever the
    // global locale is. Nine significant digits are enough for a float to read back the same; 0.1f
    // prints as 0.100000001.
    s.imbue(std::locale::classic());
    s.precision(9);
    s << value;
    return s.str();
}
}  // namespace

void Tarvo::ANALYTICS_LevelStart(int level) {
    TarvoLog(*this, ".ANALYTICS_LevelStart start level: " + std::to_string(level));
    CallAll(ActionsAnalyticsLevelStart, level);
    TarvoLog(*this, ".ANALYTICS_LevelStart end");
}

void Tarvo::ANALYTICS_LevelComplete(int level) {
    TarvoLog(*this, ".ANALYTICS_LevelComplete start level: " + std::to_string(level));
    CallAll(ActionsAnalyticsLevelComplete, level);
    TarvoLog(*this, ".ANALYTICS_LevelComplete end");
}

void Tarvo::ANALYTICS_LevelFail(int level) {
    TarvoLog(*this, ".ANALYTICS_LevelFail start level: " + std::to_string(level));
    CallAll(ActionsAnalyticsLevelFail, level);
    TarvoLog(*this, ".ANALYTICS_LevelFail end");
}

void Tarvo::ANALYTICS_CustomEvent(const std::string& key, float value) {
    TarvoLog(*this, ".ANALYTICS_CustomEvent start key: " + key + " , value: " + FloatText(value));
    CallAll(ActionsAnalyticsCustomEvent, key, value);
    TarvoLog(*this, ".ANALYTICS_CustomEvent end");
}

void Tarvo::ANALYTICS_CustomEvent(const std::string& key, const TarvoJson& parameters) {
    // Indent -1 keeps the JSON on one line. The replace handler substitutes invalid UTF-8; the
    // default one would throw here, before any handler had run.
    TarvoLog(*this, ".ANALYTICS_CustomEvent start key: " + key + " , parameters: " +
                        parameters.dump(-1, ' ', false, TarvoJson::error_handler_t::replace));
    CallAll(ActionsAnalyticsCustomEventDictionary, key, parameters);
    TarvoLog(*this, ".ANALYTICS_CustomEvent end");
}

namespace {
// Numbers and booleans become their JSON text, so 5 gives "5" and true gives "true". Null, arrays
// and objects are refused and leave out untouched.
bool Convert(const TarvoJson& v, std::string& out) {
    if (v.is_string()) out = v.get<std::string>();
    else if (v.is_number() || v.is_boolean()) out = v.dump();
    else return false;
    return true;
}
// Text must match exactly: "true" is accepted, while "True" and the number 1 are refused.
bool Convert(const TarvoJson& v, bool& out) {
    if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_string() && (v == "true" || v == "false")) out = v == "true";
    else return false;
    return true;
}
template <class N>
bool ConvertNumber(const TarvoJson& v, N& out) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // NaN would pass both range comparisons below, since comparisons with it are false, so it
        // has to be stopped here.
        if (!std::isfinite(d)) return false;
        if constexpr (std::is_integral_v<N>) {
            // Casting an out-of-range double to an integer is undefined, so the range is checked
            // first: 3e9 is refused for a 32-bit int. Within range the cast drops the fraction,
            // 3.9 becoming 3.
            if (d < static_cast<double>(std::numeric_limits<N>::min()) || d > static_cast<double>(std::numeric_limits<N>::max()))
                return false;
        }
        out = static_cast<N>(d);
        return true;
    }
    return false;
}
bool Convert(const TarvoJson& v, int& out) { return ConvertNumber(v, out); }
bool Convert(const TarvoJson& v, float& out) { return ConvertNumber(v, out); }
bool Convert(const TarvoJson& v, double& out) { return ConvertNumber(v, out); }
}  // namespace

template <class T>
T Tarvo::REMOTECONFIG_Get(const std::string& key, T defaultValue) {
    // The default is returned when no getter is registered or its value does not convert. With
    // default 10, a fetched 7.8 gives 7 and the text "abc" gives 10.
    if (!FunctionRemoteConfigsGet) return defaultValue;
    T out = defaultValue;
    return Convert(FunctionRemoteConfigsGet(key, TarvoJson(defaultValue)), out) ? out : defaultValue;
}

// The template body is in this file alone, so other files can link only against the types listed
// here. A new type needs a line here and a Convert overload.
template int Tarvo::REMOTECONFIG_Get<int>(const std::string&, int);
template float Tarvo::REMOTECONFIG_Get<float>(const std::string&, float);
template double Tarvo::REMOTECONFIG_Get<double>(const std::string&, double);
template bool Tarvo::REMOTECONFIG_Get<bool>(const std::string&, bool);
template std::string Tarvo::REMOTECONFIG_Get<std::string>(const std::string&, std::string);

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
